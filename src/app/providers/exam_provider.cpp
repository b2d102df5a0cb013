/*
 * Keeps one process-wide exam. startExam resets the score, mistakes and completed set and loads
 * the lesson's duration; startTimer starts a one-second countdown only once; the exercise screens
 * then report scores, mistakes and finished exercises. The exam ends when the countdown runs out
 * or when the completed set holds as many keys as the lesson has exercises. endExam then hands an
 * ExamOutcome to the installed presenter.
 */
#include "providers/exam_provider.h"

#include "models/lesson.h"

#include <QCoreApplication>

namespace {
constexpr int kTickMilliseconds = 1000;

// A lesson with no exam duration counts as 0 seconds, which means no countdown.
int durationOf(const Lesson& lesson) { return lesson.examDuration.value_or(0); }
}  // namespace

ExamProvider& ExamProvider::instance()
{
    static ExamProvider provider;
    return provider;
}

ExamProvider::ExamProvider()
{
    timer_.setInterval(kTickMilliseconds);
    connect(&timer_, &QTimer::timeout, this, &ExamProvider::tick);
    // The provider outlives the application object; its countdown ends with the application.
    if (QCoreApplication* application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, &timer_, &QTimer::stop);
}

QString ExamProvider::completionKey(const QString& lessonId, int exerciseIndex)
{
    return lessonId + QLatin1Char('_') + QString::number(exerciseIndex);
}

bool ExamProvider::isCompleted(const QString& lessonId, int exerciseIndex) const
{
    return completedExercises_.contains(completionKey(lessonId, exerciseIndex));
}

void ExamProvider::startExam(std::shared_ptr<Lesson> lesson, const QString& studentName)
{
    timer_.stop();
    // A null lesson gives no countdown, and because completeExercise needs a lesson, only endExam
    // or resetExam can end such an exam.
    remainingSeconds_ = lesson ? durationOf(*lesson) : 0;
    examLesson_ = std::move(lesson);
    studentName_ = studentName;
    score_ = 0;
    mistakes_.clear();
    running_ = true;
    timerStarted_ = false;
    completedExercises_.clear();
    Q_EMIT changed();
}

void ExamProvider::startTimer(QObject* callingScreen)
{
    if (timerStarted_)
        return;
    timerStarted_ = true;
    timerCaller_ = callingScreen;
    // An exam without a time limit has no countdown; it ends when every exercise is done.
    if (remainingSeconds_ > 0)
        timer_.start();
    Q_EMIT changed();
}

void ExamProvider::incrementScore()
{
    ++score_;
    Q_EMIT changed();
}

void ExamProvider::addMistake(const QString& text)
{
    mistakes_.append(text);
    Q_EMIT changed();
}

void ExamProvider::completeExercise(const QString& lessonId, int exerciseIndex, QObject* callingScreen)
{
    // A set, so completing the same exercise twice counts once; a lesson with 4 exercises ends on
    // the fourth distinct key.
    completedExercises_.insert(completionKey(lessonId, exerciseIndex));
    Q_EMIT changed();
    if (examLesson_ && completedExercises_.size() == examLesson_->exercises.size())
        endExam(callingScreen);
}

void ExamProvider::tick()
{
    // With 2 seconds left, two ticks count down to 0 and the third tick ends the exam.
    if (remainingSeconds_ < 1) {
        endExam(timerCaller_);
        return;
    }
    --remainingSeconds_;
    Q_EMIT changed();
}

void ExamProvider::endExam(QObject* callingScreen)
{
    // Stopping first means a tick already queued cannot end the exam a second time.
    timer_.stop();
    // Guarded before changed() fires, because a listener may destroy the screen; the presenter
    // then receives null.
    const QPointer<QObject> caller = callingScreen;
    running_ = false;
    timerStarted_ = false;
    Q_EMIT changed();
    if (!presenter_ || !examLesson_)
        return;
    // Time taken is the duration minus what is left, e.g. 300 - 120 = 180; with no limit it is 0 -
    // 0 = 0.
    ExamOutcome outcome{examLesson_, score_, durationOf(*examLesson_) - remainingSeconds_, mistakes_,
                        studentName_.value_or(QString())};
    presenter_(caller.data(), outcome);
}

void ExamProvider::resetExam()
{
    timer_.stop();
    running_ = false;
    timerStarted_ = false;
    score_ = 0;
    mistakes_.clear();
    completedExercises_.clear();
    examLesson_.reset();
    studentName_.reset();
    timerCaller_ = nullptr;
    Q_EMIT changed();
}

void ExamProvider::resetForTests()
{
    resetExam();
    timer_.setInterval(kTickMilliseconds);
    presenter_ = nullptr;
}
