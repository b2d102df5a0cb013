#pragma once

#include <QList>
#include <QPointF>
#include <QtGlobal>

// Tells a horizontal swipe from a drag that comes to rest: fed with the pointer's positions and
// times from press to release, it reports the direction of the speed the pointer had when it
// was let go. Only the last kSpeedWindowMilliseconds count, so a drag that stops before the
// release is no swipe, and a drag that travels mostly up or down is none either.
class HorizontalSwipe {
public:
    enum class Direction { None, Rightward, Leftward };

    // Below this speed (pixels per second) at release the drag ended without speed.
    static constexpr double kMinimumSpeed = 250.0;
    // Shorter drags are taps, whatever their speed.
    static constexpr double kMinimumDistance = 24.0;
    static constexpr qint64 kSpeedWindowMilliseconds = 100;

    void press(QPointF position, qint64 milliseconds);
    void move(QPointF position, qint64 milliseconds);
    // Ends the gesture; None when it was no swipe or no press was seen.
    Direction release(QPointF position, qint64 milliseconds);
    bool isTracking() const { return tracking_; }

private:
    struct Sample {
        QPointF position;
        qint64 milliseconds = 0;
    };

    void dropOldSamples(qint64 now);

    bool tracking_ = false;
    QPointF start_;
    QList<Sample> recent_;
};
