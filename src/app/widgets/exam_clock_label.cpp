#include "widgets/exam_clock_label.h"

#include "providers/exam_provider.h"
#include "services/duration_text.h"

ExamClockLabel::ExamClockLabel(ShowWhen when, QWidget* parent) : QLabel(parent), when_(when)
{
    setObjectName(QStringLiteral("examClock"));
    setStyleSheet(QStringLiteral("color: white; font-size: 18px; font-weight: 500; padding-right: 8px;"));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(&ExamProvider::instance(), &ExamProvider::changed, this, &ExamClockLabel::refresh);
    refresh();
}

void ExamClockLabel::refresh()
{
    const ExamProvider& exam = ExamProvider::instance();
    const bool shown = exam.isRunning() && (when_ == ShowWhen::ExamRunning || exam.isTimerStarted());
    // A hidden clock keeps no text: hidden labels stay in the accessibility tree.
    const QString text = shown ? DurationText::minutesSeconds(exam.remainingSeconds()) : QString();
    setText(text);
    setAccessibleName(shown ? QStringLiteral("Time left ") + text : QString());
    // Showing a label without a parent would open it as a window of its own.
    if (parentWidget() || !shown)
        setVisible(shown);
}
