/*
 * Classifies a pointer gesture as a swipe. press starts tracking with one sample, and move appends
 * samples and drops those older than the speed window. release ends tracking and answers None if
 * no press came first; otherwise it needs enough mostly horizontal travel from the press point,
 * then enough speed across the samples left.
 */
#include "services/horizontal_swipe.h"

#include <QtMath>

void HorizontalSwipe::press(QPointF position, qint64 milliseconds)
{
    tracking_ = true;
    start_ = position;
    recent_ = {{position, milliseconds}};
}

void HorizontalSwipe::move(QPointF position, qint64 milliseconds)
{
    if (!tracking_)
        return;
    recent_.append({position, milliseconds});
    dropOldSamples(milliseconds);
}

void HorizontalSwipe::dropOldSamples(qint64 now)
{
    while (!recent_.isEmpty() && now - recent_.first().milliseconds > kSpeedWindowMilliseconds)
        recent_.removeFirst();
}

HorizontalSwipe::Direction HorizontalSwipe::release(QPointF position, qint64 milliseconds)
{
    if (!tracking_)
        return Direction::None;
    tracking_ = false;
    dropOldSamples(milliseconds);
    const QPointF travel = position - start_;
    if (qAbs(travel.x()) < kMinimumDistance || qAbs(travel.x()) <= qAbs(travel.y()))
        return Direction::None;
    // No movement within the window: the pointer came to rest before it was let go.
    if (recent_.isEmpty())
        return Direction::None;
    const Sample& first = recent_.first();
    // At least one millisecond, so a release at the same time as the oldest sample divides by one,
    // not zero.
    const qint64 elapsed = qMax<qint64>(milliseconds - first.milliseconds, 1);
    // For example, 40 pixels rightward over 80 ms gives 500 pixels per second, which is fast
    // enough for Rightward.
    const double speed = (position.x() - first.position.x()) * 1000.0 / double(elapsed);
    if (qAbs(speed) < kMinimumSpeed)
        return Direction::None;
    return speed > 0 ? Direction::Rightward : Direction::Leftward;
}
