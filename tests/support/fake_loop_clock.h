#pragma once

#include "services/loop_timer.h"

#include <memory>
#include <vector>

// A clock that only moves when the test says so, for the timed steps of the question loop.
class FakeLoopClock {
public:
    LoopTimerFactory factory();
    // Moves time forward, firing every timer that falls due in order.
    void advance(int milliseconds);
    int now() const { return now_; }

private:
    struct Entry;
    class Timer;

    int now_ = 0;
    std::vector<std::shared_ptr<Entry>> entries_;
};
