#pragma once

#include "services/loop_timer.h"

#include <QTimer>

// The loop timer of the running application: a single-shot QTimer on the interface thread.
class QtLoopTimer : public LoopTimer {
public:
    QtLoopTimer();

    void start(int milliseconds, std::function<void()> callback) override;
    void stop() override;
    bool isActive() const override { return timer_.isActive(); }

    static std::unique_ptr<LoopTimer> create() { return std::make_unique<QtLoopTimer>(); }

private:
    QTimer timer_;
    std::function<void()> callback_;
};
