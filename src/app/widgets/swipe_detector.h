#pragma once

#include <QList>
#include <QObject>
#include <QPointF>

class QMouseEvent;
class QWidget;

// Notices horizontal swipes over a widget and everything inside it, made with the mouse or a
// finger (touch arrives as mouse events). It only watches: the events still reach the widgets
// they are meant for. A drag counts once it has moved sideways further than the drag distance and
// more sideways than up or down; when it ends, swipeEnded() reports its horizontal velocity in
// pixels per second over the last moments of the movement (positive: towards the right), zero when
// the pointer came to rest before it was let go.
class SwipeDetector : public QObject {
    Q_OBJECT

public:
    // Watches `area` and its descendants (those there now and those added later).
    explicit SwipeDetector(QWidget* area);

    // The velocity of a drag ending at the last of `samples` (x positions with their times).
    struct Sample {
        qreal x;
        quint64 timeMs;
    };
    static qreal velocityOf(const QList<Sample>& samples);

Q_SIGNALS:
    void swipeEnded(qreal velocityX);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QWidget* widget);
    void track(const QMouseEvent* event);

    QList<Sample> samples_;
    QPointF pressPosition_;
    bool pressed_ = false;
};
