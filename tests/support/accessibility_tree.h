#pragma once

#include <QAccessible>
#include <QApplication>
#include <QList>
#include <QPointer>
#include <QStackedWidget>
#include <QString>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWidget>
#include <string>

// What a screen reader sees of a window: the accessibility tree and the Tab order. Header only:
// it needs Qt Widgets, which only the widget tests link.
//
//   const QList<AccessibilityTree::Node> hidden = AccessibilityTree::hiddenWithText(&window);
//   EXPECT_TRUE(hidden.isEmpty()) << AccessibilityTree::describe(hidden);
//   for (QWidget* stop : AccessibilityTree::tabStops(firstControl))
//       EXPECT_FALSE(AccessibilityTree::nameOf(stop).isEmpty());
class AccessibilityTree {
public:
    struct Node {
        QPointer<QObject> object;
        QAccessible::Role role = QAccessible::NoRole;
        QAccessible::State state;
        QString name;
        QString description;
        QString value;
    };

    // Every node under `root` (itself included), depth first.
    static QList<Node> of(QWidget* root);
    // The widgets marked invisible that still give a screen reader something to read: a name, a
    // description, or the text of a text field. Left out, as screen readers expect them: rows of
    // lists (no widgets: a list marks the rows scrolled out of its view invisible, and those of a
    // closed drop-down), the pages of a tab widget other than the current one (its tab bar names
    // them), and the buttons a tab bar keeps hidden until its tabs overflow.
    static QList<Node> hiddenWithText(QWidget* root);
    // The widgets that real Tab presses visit, starting with the one that has the focus, until the
    // focus comes back to it (at most `limit` presses). The window must be active.
    static QList<QWidget*> tabStops(int limit = 200);
    // The accessible name a screen reader announces for a widget.
    static QString nameOf(QWidget* widget);
    // One line per node, for failure messages.
    static std::string describe(const QList<Node>& nodes);
};

namespace accessibility_tree_detail {
inline void collect(QAccessibleInterface* node, QList<AccessibilityTree::Node>& nodes, int depth)
{
    if (!node || !node->isValid() || depth > 64)
        return;
    nodes.append({node->object(), node->role(), node->state(), node->text(QAccessible::Name),
                  node->text(QAccessible::Description), node->text(QAccessible::Value)});
    for (int i = 0; i < node->childCount(); ++i)
        collect(node->child(i), nodes, depth + 1);
}

// A tab page that is not the current one, or a button of a tab bar, or anything inside them.
inline bool hiddenByDesign(const QWidget* widget)
{
    for (const QWidget* inner = widget; inner && inner->parentWidget(); inner = inner->parentWidget()) {
        const QWidget* outer = inner->parentWidget();
        if (qobject_cast<const QTabBar*>(outer))
            return true;
        const auto* pages = qobject_cast<const QStackedWidget*>(outer);
        if (pages && qobject_cast<const QTabWidget*>(pages->parentWidget()) && pages->currentWidget() != inner)
            return true;
    }
    return false;
}
}  // namespace accessibility_tree_detail

inline QList<AccessibilityTree::Node> AccessibilityTree::of(QWidget* root)
{
    QList<Node> nodes;
    accessibility_tree_detail::collect(QAccessible::queryAccessibleInterface(root), nodes, 0);
    return nodes;
}

inline QList<AccessibilityTree::Node> AccessibilityTree::hiddenWithText(QWidget* root)
{
    QList<Node> hidden;
    for (const Node& node : of(root)) {
        auto* widget = qobject_cast<QWidget*>(node.object.data());
        if (!widget || !node.state.invisible || accessibility_tree_detail::hiddenByDesign(widget))
            continue;
        const bool fieldText = node.role == QAccessible::EditableText && !node.value.isEmpty();
        if (!node.name.isEmpty() || !node.description.isEmpty() || fieldText)
            hidden.append(node);
    }
    return hidden;
}

inline QList<QWidget*> AccessibilityTree::tabStops(int limit)
{
    QList<QWidget*> stops;
    QWidget* first = QApplication::focusWidget();
    if (!first)
        return stops;
    stops.append(first);
    for (int press = 0; press < limit; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (!now || now == first)
            break;
        stops.append(now);
    }
    return stops;
}

inline QString AccessibilityTree::nameOf(QWidget* widget)
{
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
    return node ? node->text(QAccessible::Name) : QString();
}

inline std::string AccessibilityTree::describe(const QList<Node>& nodes)
{
    QStringList lines;
    for (const Node& node : nodes) {
        lines.append(QStringLiteral("%1 (%2, role %3): name \"%4\", description \"%5\", value \"%6\"")
                         .arg(node.object ? node.object->objectName() : QStringLiteral("?"),
                              node.object ? QString::fromLatin1(node.object->metaObject()->className())
                                          : QStringLiteral("?"))
                         .arg(int(node.role))
                         .arg(node.name, node.description, node.value));
    }
    return lines.join(QLatin1Char('\n')).toStdString();
}
