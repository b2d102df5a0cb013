/*
 * Installs itself as an event filter on the area, on all its current descendants and on any widget
 * added later. It feeds left-button presses, held moves and releases to HorizontalSwipe, and emits
 * swiped when a release yields a direction. It returns the base filter's result, false, so no
 * event is consumed.
 */
#include "widgets/swipe_detector.h"

#include <QChildEvent>
#include <QMouseEvent>
#include <QWidget>

SwipeDetector::SwipeDetector(QWidget* area) : QObject(area)
{
    watch(area);
}

void SwipeDetector::watch(QWidget* widget)
{
    widget->installEventFilter(this);
    // Later children of these widgets arrive as ChildAdded on a watched parent and are watched in
    // turn.
    for (QWidget* child : widget->findChildren<QWidget*>())
        child->installEventFilter(this);
}

// A press that a child ignores reaches its parent too; the gesture then simply starts again at
// the same point, and a second release finds it ended already.
bool SwipeDetector::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
            watch(child);
        break;
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            swipe_.press(mouse->globalPosition(), qint64(mouse->timestamp()));
        break;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // buttons() reports the held buttons; a move event carries no button of its own.
        if (mouse->buttons() & Qt::LeftButton)
            swipe_.move(mouse->globalPosition(), qint64(mouse->timestamp()));
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !swipe_.isTracking())
            break;
        const HorizontalSwipe::Direction direction = swipe_.release(mouse->globalPosition(), qint64(mouse->timestamp()));
        if (direction != HorizontalSwipe::Direction::None)
            Q_EMIT swiped(direction);
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
