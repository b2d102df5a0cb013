#pragma once

#include <functional>
#include <memory>

// A single-shot timer for the timed steps of an exercise (autoplay, the pause after an answer,
// the reveal). The question loop asks a factory for its timers so that tests can drive time.
class LoopTimer {
public:
    virtual ~LoopTimer() = default;
    // Calls `callback` once after `milliseconds`; starting again replaces a pending call.
    virtual void start(int milliseconds, std::function<void()> callback) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

using LoopTimerFactory = std::function<std::unique_ptr<LoopTimer>()>;
