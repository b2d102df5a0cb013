#include "widgets/horizontal_scroll_area.h"

#include <QEvent>
#include <QScrollBar>

HorizontalScrollArea::HorizontalScrollArea(QWidget* content, QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    // The content is sized here (fitContent) rather than by QScrollArea, which would stretch it to
    // the area's height and squeeze rows that depend on their width.
    setWidgetResizable(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // No Tab stop of its own: the keyboard scrolls it by moving through the words inside.
    setFocusPolicy(Qt::NoFocus);
    setWidget(content);
    // The card it sits on shows through.
    viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
}

int HorizontalScrollArea::contentWidthFor(int width) const
{
    return qMax(width, widget()->minimumSizeHint().width());
}

int HorizontalScrollArea::contentHeightFor(int contentWidth) const
{
    const QWidget* content = widget();
    return content->hasHeightForWidth() ? content->heightForWidth(contentWidth)
                                        : content->sizeHint().height();
}

int HorizontalScrollArea::heightForWidth(int width) const
{
    const int contentWidth = contentWidthFor(width);
    const int scrollBar = contentWidth > width ? horizontalScrollBar()->sizeHint().height() : 0;
    return contentHeightFor(contentWidth) + scrollBar;
}

QSize HorizontalScrollArea::sizeHint() const
{
    const int width = widget()->sizeHint().width();
    return {width, heightForWidth(width)};
}

QSize HorizontalScrollArea::minimumSizeHint() const
{
    // Narrow as anything: whatever does not fit scrolls.
    return {0, 0};
}

void HorizontalScrollArea::fitContent()
{
    const int contentWidth = contentWidthFor(viewport()->width());
    widget()->resize(contentWidth, contentHeightFor(contentWidth));
}

void HorizontalScrollArea::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    fitContent();
}

// QScrollArea watches its content already; when the content's size hints change, so do this
// area's height and the content's own size.
bool HorizontalScrollArea::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == widget() && event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        fitContent();
    }
    return QScrollArea::eventFilter(watched, event);
}
