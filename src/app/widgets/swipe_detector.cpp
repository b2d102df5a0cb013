#include "widgets/swipe_detector.h"

#include <QApplication>
#include <QChildEvent>
#include <QMouseEvent>
#include <QWidget>

#include <cmath>

namespace {
// Only the movement of the last moments counts, so that a drag that stopped before it was let
// go has no velocity.
constexpr quint64 kVelocityWindowMs = 100;
} // namespace

SwipeDetector::SwipeDetector(QWidget* area) : QObject(area)
{
    watch(area);
}

void SwipeDetector::watch(QWidget* widget)
{
    widget->installEventFilter(this);
    for (QWidget* child : widget->findChildren<QWidget*>())
        child->installEventFilter(this);
}

qreal SwipeDetector::velocityOf(const QList<Sample>& samples)
{
    if (samples.size() < 2)
        return 0;
    const Sample& last = samples.last();
    const Sample* first = &samples.last();
    for (auto it = samples.rbegin(); it != samples.rend() && last.timeMs - it->timeMs <= kVelocityWindowMs; ++it)
        first = &*it;
    if (first->timeMs >= last.timeMs)
        return 0;
    return (last.x - first->x) * 1000.0 / static_cast<qreal>(last.timeMs - first->timeMs);
}

void SwipeDetector::track(const QMouseEvent* event)
{
    samples_.append({event->globalPosition().x(), event->timestamp()});
    // Keep what the velocity needs and a little more.
    while (samples_.size() > 2 && event->timestamp() - samples_.first().timeMs > 4 * kVelocityWindowMs)
        samples_.removeFirst();
}

bool SwipeDetector::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
            watch(child);
        break;
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            pressed_ = true;
            pressPosition_ = mouse->globalPosition();
            samples_.clear();
            track(mouse);
        }
        break;
    }
    case QEvent::MouseMove:
        if (pressed_)
            track(static_cast<QMouseEvent*>(event));
        break;
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!pressed_ || mouse->button() != Qt::LeftButton)
            break;
        pressed_ = false;
        track(mouse);
        const QPointF moved = mouse->globalPosition() - pressPosition_;
        const bool sideways = std::abs(moved.x()) >= QApplication::startDragDistance() &&
                              std::abs(moved.x()) > std::abs(moved.y());
        if (sideways)
            Q_EMIT swipeEnded(velocityOf(samples_));
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
