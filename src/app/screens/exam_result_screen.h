#pragma once

#include "providers/exam_outcome.h"
#include "services/exam_result_sender.h"

#include <QWidget>

class AppBar;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

// The end of an exam: the student, pass or fail, the score, the time taken and, after a fail,
// the wrong answers. When the lesson names an address, the result goes to the lesson server
// once, the first time the screen is shown; the outcome appears as a message bar.
class ExamResultScreen : public QWidget {
    Q_OBJECT

public:
    explicit ExamResultScreen(ExamOutcome outcome, QWidget* parent = nullptr);

    // Shows the result above the home screen of the navigator that holds `callingScreen`,
    // closing everything else; does nothing when that screen is gone or not in a navigator.
    static void presentFrom(QObject* callingScreen, const ExamOutcome& outcome);

    const ExamOutcome& outcome() const { return outcome_; }
    // Passed when the score reaches the lesson's pass mark (0 when the lesson has none).
    bool isPassed() const;
    bool isSending() const { return sending_; }
    ExamResultSender* resultSender() const { return sender_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildSummary(QVBoxLayout* column);
    void addVerdict(QVBoxLayout* column);
    void addMistakes(QVBoxLayout* column);
    QPushButton* makeBackButton();
    void startSending();
    void showSendOutcome(ExamResultSender::Outcome kind, const QString& detail);
    void setSending(bool sending);

    ExamOutcome outcome_;
    AppBar* appBar_;
    QProgressBar* sendingIndicator_;
    ExamResultSender* sender_;
    bool sending_ = false;
    bool shownBefore_ = false;
};
