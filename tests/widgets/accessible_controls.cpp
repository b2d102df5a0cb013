/*
 * Collects focusable, visible buttons, text fields, combo boxes and item views under a screen
 * whose accessible name is blank, for tests to assert that every control is named.
 */
#include "accessible_controls.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

namespace {
bool isControl(QWidget* widget)
{
    return qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
           qobject_cast<QPlainTextEdit*>(widget) || qobject_cast<QComboBox*>(widget) ||
           qobject_cast<QAbstractItemView*>(widget);
}
}  // namespace

QStringList unnamedControls(const QWidget* screen)
{
    QStringList unnamed;
    for (QWidget* widget : screen->findChildren<QWidget*>()) {
        // Controls that cannot take focus, or are hidden relative to the screen, are skipped
        // because keyboard and screen reader users do not reach them.
        if (widget->focusPolicy() == Qt::NoFocus || !widget->isVisibleTo(screen) || !isControl(widget))
            continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        // A widget with no accessible interface counts as unnamed. The name is trimmed, so a name
        // of only spaces also counts.
        if (!accessible || accessible->text(QAccessible::Name).trimmed().isEmpty())
            unnamed.append(widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                          : widget->objectName());
    }
    return unnamed;
}
