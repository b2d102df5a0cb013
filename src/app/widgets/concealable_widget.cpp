#include "widgets/concealable_widget.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {
// The node of a ConcealableWidget in the accessibility tree: empty while the widget is hidden.
class ConcealableWidgetNode : public QAccessibleWidget {
public:
    explicit ConcealableWidgetNode(QWidget* widget) : QAccessibleWidget(widget) {}

    int childCount() const override { return concealed() ? 0 : QAccessibleWidget::childCount(); }
    QAccessibleInterface* child(int index) const override
    {
        return concealed() ? nullptr : QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return concealed() ? -1 : QAccessibleWidget::indexOfChild(child);
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        return concealed() ? nullptr : QAccessibleWidget::childAt(x, y);
    }
    QString text(QAccessible::Text kind) const override
    {
        return concealed() ? QString() : QAccessibleWidget::text(kind);
    }

private:
    bool concealed() const { return !widget()->isVisible(); }
};

// Asked for every class of a widget's hierarchy, so subclasses of ConcealableWidget get the node too.
QAccessibleInterface* nodeFor(const QString& className, QObject* object)
{
    if (className == QLatin1String(ConcealableWidget::staticMetaObject.className()) && object->isWidgetType())
        return new ConcealableWidgetNode(static_cast<QWidget*>(object));
    return nullptr;
}
}  // namespace

ConcealableWidget::ConcealableWidget(QWidget* parent) : QWidget(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(&nodeFor);
        return true;
    }();
    Q_UNUSED(installed);
}
