#pragma once

#include <QLabel>

// The remaining exam time at the right of a title bar, as minutes and seconds ("02:05"). It
// follows the running exam and hides itself when none runs, or (for the lesson screen) until
// the exam's timer has started.
class ExamClockLabel : public QLabel {
    Q_OBJECT

public:
    enum class ShowWhen { ExamRunning, TimerStarted };

    explicit ExamClockLabel(ShowWhen when, QWidget* parent = nullptr);

private:
    void refresh();

    ShowWhen when_;
};
