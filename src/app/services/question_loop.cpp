/*
 * Drives one exercise from start() through each question to finished(). start() resets the stored
 * score and shows question 0. submit() records the answer, then either pauses before advance() or
 * reveals, waiting for the reveal period or for next(). advance() moves to the next question or
 * ends the exercise, handing over to the exam when one is running. Both timers come from the
 * factory, so every delayed step is a timer callback that stop() can cancel.
 */
#include "services/question_loop.h"

#include "models/lesson.h"
#include "providers/exam_provider.h"
#include "services/localization_service.h"
#include "services/qt_loop_timer.h"
#include "services/storage_service.h"
#include "services/tts_service.h"

QuestionLoop::QuestionLoop(std::shared_ptr<const Lesson> lesson, Exercise exercise, int exerciseIndex,
                           ScoreReset reset, QObject* callingScreen, LoopTimerFactory timers)
    : QObject(callingScreen),
      lesson_(std::move(lesson)),
      exercise_(std::move(exercise)),
      exerciseIndex_(exerciseIndex),
      reset_(reset),
      callingScreen_(callingScreen)
{
    // Without a factory the real Qt timers are used; a test can pass a factory whose timers it
    // drives itself.
    if (!timers)
        timers = &QtLoopTimer::create;
    autoplayTimer_ = timers();
    pauseTimer_ = timers();
}

QuestionLoop::~QuestionLoop() = default;

int QuestionLoop::exerciseIndexOf(const Lesson& lesson, const Exercise& exercise)
{
    // constData() keeps the list shared: the address of an entry is its identity.
    const Exercise* first = lesson.exercises.constData();
    for (qsizetype index = 0; index < lesson.exercises.size(); ++index) {
        if (first + index == &exercise)
            return int(index);
    }
    return -1;
}

QString QuestionLoop::speakable(QString text) { return text.replace(QLatin1Char('_'), QLatin1Char(' ')); }

void QuestionLoop::start()
{
    // A second call does nothing, so the score is reset at most once.
    if (started_)
        return;
    started_ = true;
    resetStoredScore();
    // An empty exercise still resets the score but shows no question. isAnswering() then stays
    // false, so nothing can be submitted.
    if (isEmpty())
        return;
    showQuestion(0);
}

void QuestionLoop::resetStoredScore()
{
    const bool exam = lesson_->isExamLesson();
    // The score is kept in an exam, and for an XP exercise only when the screen chose
    // UnlessXpOrExam. For example, a match screen (UnlessExam) on an XP exercise still writes 0.
    const bool keep = exam || (reset_ == ScoreReset::UnlessXpOrExam && exercise_.isXpExercise);
    if (keep)
        return;
    StorageService::instance().setExerciseScore(lesson_->lessonId, exerciseIndex_, 0);
    score_ = 0;
}

void QuestionLoop::showQuestion(int index)
{
    questionIndex_ = index;
    Q_EMIT questionShown(index);
    Q_EMIT changed();
    scheduleAutoplay();
}

void QuestionLoop::scheduleAutoplay()
{
    // Stopping first drops the previous question's pending autoplay, so only the question now
    // shown is spoken.
    autoplayTimer_->stop();
    if (!exercise_.autoplayTts)
        return;
    autoplayTimer_->start(kAutoplayDelayMilliseconds, [this] {
        // Nothing is spoken when no text source was set.
        if (autoplayText_)
            speak(speakable(autoplayText_()));
    });
}

void QuestionLoop::submit(const Answer& answer)
{
    if (!isAnswering())
        return;
    // Setting the result makes isAnswering() false, so a second submit for the same question is
    // ignored.
    result_ = answer.correct ? Result::Correct : Result::Wrong;
    Q_EMIT changed();
    record(answer);

    // A correct answer, or any answer when the exercise asks for no reveal, waits
    // correctAnswerDelay (800 ms by default) and moves on.
    const int delay = exercise_.correctAnswerDelay.value_or(kDefaultAnswerDelayMilliseconds);
    if (answer.correct || !exercise_.onMistakeReveal) {
        pauseThenAdvance(delay);
        return;
    }
    if (exercise_.onMistakePlayTts && answer.revealSpeech)
        speak(*answer.revealSpeech);
    revealing_ = true;
    // A reveal period of 0 waits for next(); any other value advances on its own after that many
    // milliseconds.
    if (exercise_.revealPeriod == 0)
        awaitingNext_ = true;
    else
        pauseThenAdvance(exercise_.revealPeriod);
    Q_EMIT changed();
}

void QuestionLoop::record(const Answer& answer)
{
    ExamProvider& exam = ExamProvider::instance();
    // During an exam the answer affects only the exam; neither XP nor the stored score changes.
    if (exam.isRunning()) {
        if (answer.correct) {
            exam.incrementScore();
        } else {
            for (const QString& mistake : answer.mistakes)
                exam.addMistake(mistake);
        }
        return;
    }
    if (exercise_.isXpExercise) {
        // XP moves by one either way; without an associated lesson nothing is recorded.
        if (exercise_.associatedLessonId)
            StorageService::instance().updateLessonXp(*exercise_.associatedLessonId, answer.correct ? 1 : -1);
        return;
    }
    if (answer.correct) {
        // Otherwise only correct answers count, and the running total is stored after each one.
        ++score_;
        StorageService::instance().setExerciseScore(lesson_->lessonId, exerciseIndex_, score_);
    }
}

void QuestionLoop::pauseThenAdvance(int milliseconds)
{
    pauseTimer_->start(milliseconds, [this] { advance(); });
}

void QuestionLoop::next()
{
    if (awaitingNext_ && !stopped_)
        advance();
}

void QuestionLoop::advance()
{
    // Ignores a pause callback or next() that arrives after the screen stopped or after the last
    // question.
    if (stopped_ || done_)
        return;
    // Cancels any pending pause so that the pause cannot advance a second time.
    pauseTimer_->stop();
    result_ = Result::Unset;
    revealing_ = false;
    awaitingNext_ = false;
    if (questionIndex_ + 1 < exercise_.questions.size()) {
        showQuestion(questionIndex_ + 1);
        return;
    }
    done_ = true;
    Q_EMIT changed();
    ExamProvider& exam = ExamProvider::instance();
    // Outside an exam the screen simply closes.
    if (!exam.isRunning()) {
        Q_EMIT finished();
        return;
    }
    exam.completeExercise(lesson_->lessonId, exerciseIndex_, callingScreen_);
    // Ending the exam replaced this screen with the result; otherwise the exercise just closes.
    if (exam.isRunning())
        Q_EMIT finished();
}

void QuestionLoop::stop()
{
    stopped_ = true;
    autoplayTimer_->stop();
    pauseTimer_->stop();
}

void QuestionLoop::speak(const QString& text)
{
    if (speaker_) {
        speaker_(text);
        return;
    }
    // Without a speaker set, speech goes to the shared engine in the language being taught.
    TtsService::instance().speak(text, LocalizationService::instance().teachingLanguage());
}
