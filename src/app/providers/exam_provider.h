#pragma once

#include "providers/exam_outcome.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

struct Lesson;

// The state of the running exam, shared by the lesson screen, the exercise screens and their
// title bars. Every operation ends with changed(), and the countdown notifies once a second.
class ExamProvider : public QObject {
    Q_OBJECT

public:
    // Opens the result screen for an ended exam. The result screen lives with the widgets, so the
    // application installs this at start; `callingScreen` is null when that screen is gone.
    using ResultPresenter = std::function<void(QObject* callingScreen, const ExamOutcome& outcome)>;

    static ExamProvider& instance();
    static QString completionKey(const QString& lessonId, int exerciseIndex);

    void setResultPresenter(ResultPresenter presenter) { presenter_ = std::move(presenter); }

    const std::shared_ptr<Lesson>& examLesson() const { return examLesson_; }
    const std::optional<QString>& studentName() const { return studentName_; }
    int score() const { return score_; }
    int remainingSeconds() const { return remainingSeconds_; }
    const QStringList& mistakes() const { return mistakes_; }
    bool isRunning() const { return running_; }
    bool isTimerStarted() const { return timerStarted_; }
    bool isCountingDown() const { return timer_.isActive(); }
    const QSet<QString>& completedExercises() const { return completedExercises_; }
    bool isCompleted(const QString& lessonId, int exerciseIndex) const;

    void startExam(std::shared_ptr<Lesson> lesson, const QString& studentName);
    void startTimer(QObject* callingScreen);
    void incrementScore();
    void addMistake(const QString& text);
    void completeExercise(const QString& lessonId, int exerciseIndex, QObject* callingScreen);
    void endExam(QObject* callingScreen);
    void resetExam();

    // One step of the countdown; the timer calls it every second.
    void tick();

    void setTickIntervalForTests(int milliseconds) { timer_.setInterval(milliseconds); }
    void resetForTests();

Q_SIGNALS:
    void changed();

private:
    ExamProvider();

    std::shared_ptr<Lesson> examLesson_;
    std::optional<QString> studentName_;
    int score_ = 0;
    QTimer timer_;
    int remainingSeconds_ = 0;
    QStringList mistakes_;
    bool running_ = false;
    bool timerStarted_ = false;
    QSet<QString> completedExercises_;
    QPointer<QObject> timerCaller_;
    ResultPresenter presenter_;
};
