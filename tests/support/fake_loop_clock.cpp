/*
 * Hands the code under test timers that fire only when advance() moves the fake time forward. Each
 * timer shares an Entry with the clock's list, and that list keeps every entry ever made; a
 * destroyed timer only marks its entry inactive. The factory captures the clock, so the clock must
 * outlive the factory and its timers.
 */
#include "fake_loop_clock.h"

#include <algorithm>
#include <limits>

struct FakeLoopClock::Entry {
    bool active = false;
    int due = 0;
    std::function<void()> callback;
};

class FakeLoopClock::Timer : public LoopTimer {
public:
    Timer(FakeLoopClock& clock, std::shared_ptr<Entry> entry) : clock_(clock), entry_(std::move(entry)) {}
    ~Timer() override { entry_->active = false; }

    void start(int milliseconds, std::function<void()> callback) override
    {
        entry_->active = true;
        entry_->due = clock_.now_ + std::max(0, milliseconds);
        entry_->callback = std::move(callback);
    }
    void stop() override { entry_->active = false; }
    bool isActive() const override { return entry_->active; }

private:
    FakeLoopClock& clock_;
    std::shared_ptr<Entry> entry_;
};

LoopTimerFactory FakeLoopClock::factory()
{
    return [this]() -> std::unique_ptr<LoopTimer> {
        auto entry = std::make_shared<Entry>();
        entries_.push_back(entry);
        return std::make_unique<Timer>(*this, entry);
    };
}

void FakeLoopClock::advance(int milliseconds)
{
    const int until = now_ + milliseconds;
    for (;;) {
        std::shared_ptr<Entry> next;
        for (const auto& entry : entries_) {
            if (entry->active && entry->due <= until && (!next || entry->due < next->due))
                next = entry;
        }
        if (!next)
            break;
        now_ = next->due;
        next->active = false;
        // The entry is deactivated and its callback copied before the call, because the callback
        // may restart the timer and replace that callback. A restart that falls due by `until`
        // fires in the same advance: a 100 ms repeat advanced by 250 fires at 100 and at 200.
        const std::function<void()> callback = next->callback;
        callback();
    }
    now_ = until;
}
