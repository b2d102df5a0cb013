#include "services/qt_loop_timer.h"

QtLoopTimer::QtLoopTimer()
{
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
        // The callback may start this timer again, so it runs from a copy.
        const std::function<void()> callback = callback_;
        if (callback)
            callback();
    });
}

void QtLoopTimer::start(int milliseconds, std::function<void()> callback)
{
    callback_ = std::move(callback);
    timer_.start(qMax(0, milliseconds));
}

void QtLoopTimer::stop()
{
    timer_.stop();
    callback_ = nullptr;
}
