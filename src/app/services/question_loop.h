#pragma once

#include "models/exercise.h"
#include "services/loop_timer.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

struct Lesson;

// The question loop every exercise screen runs: show a question, take one answer, judge and
// record it (into the running exam, the lesson's experience points or the exercise's stored
// score), pause or reveal, then move on, and finish after the last question. The screen owns
// the loop, lays out each question when questionShown() arrives and redraws on changed().
class QuestionLoop : public QObject {
    Q_OBJECT

public:
    enum class Result { Unset, Correct, Wrong };

    // When opening an exercise writes 0 as its stored score.
    enum class ScoreReset {
        UnlessXpOrExam,  // fill in the blank, multiple choice
        UnlessExam,      // match, rearrange, hearing
    };

    // A judged answer, as the screen's kind decides it.
    struct Answer {
        bool correct = false;
        // Texts for the running exam's mistakes, one per wrong part of the answer.
        QStringList mistakes;
        // Spoken when a wrong answer is revealed and the exercise asks for it; nothing when absent.
        std::optional<QString> revealSpeech;
    };

    static constexpr int kAutoplayDelayMilliseconds = 500;
    static constexpr int kDefaultAnswerDelayMilliseconds = 800;

    // `callingScreen` is the screen that shows the loop; the exam uses it to reach the navigation.
    QuestionLoop(std::shared_ptr<const Lesson> lesson, Exercise exercise, int exerciseIndex, ScoreReset reset,
                 QObject* callingScreen, LoopTimerFactory timers = {});
    ~QuestionLoop() override;

    // The position of `exercise` in the lesson's list, by identity; -1 when it is not one of them.
    static int exerciseIndexOf(const Lesson& lesson, const Exercise& exercise);
    // What speech is given for a question text: every "_" becomes a space.
    static QString speakable(QString text);

    // How the text the kind wants spoken is found; by default nothing is spoken on autoplay.
    void setAutoplayText(std::function<QString()> text) { autoplayText_ = std::move(text); }
    // Where speech goes; by default the speech engine in the language taught.
    void setSpeaker(std::function<void(const QString&)> speaker) { speaker_ = std::move(speaker); }

    const Lesson& lesson() const { return *lesson_; }
    const Exercise& exercise() const { return exercise_; }
    int exerciseIndex() const { return exerciseIndex_; }
    bool isEmpty() const { return exercise_.questions.isEmpty(); }
    int questionIndex() const { return questionIndex_; }
    const Question& currentQuestion() const { return exercise_.questions.at(questionIndex_); }
    int score() const { return score_; }
    Result result() const { return result_; }
    bool isRevealing() const { return revealing_; }
    bool isAwaitingNext() const { return awaitingNext_; }
    // The learner may answer: a question is shown, not yet judged.
    bool isAnswering() const { return started_ && !stopped_ && !done_ && !isEmpty() && result_ == Result::Unset && !awaitingNext_; }
    bool isPausing() const { return pauseTimer_->isActive(); }
    bool isAutoplayPending() const { return autoplayTimer_->isActive(); }

    // Opening: the score reset, the first question and its autoplay.
    void start();
    // Judges and records an answer; ignored unless the learner may answer.
    void submit(const Answer& answer);
    // The next-question button; only while awaiting it.
    void next();
    // The screen is gone: nothing pending acts any more.
    void stop();

Q_SIGNALS:
    // A question is about to be shown: the kind sets up its state for it.
    void questionShown(int index);
    // Result, revealing or awaiting next changed.
    void changed();
    // The last question is done and the screen should close.
    void finished();

private:
    void resetStoredScore();
    void record(const Answer& answer);
    void pauseThenAdvance(int milliseconds);
    void advance();
    void showQuestion(int index);
    void scheduleAutoplay();
    void speak(const QString& text);

    std::shared_ptr<const Lesson> lesson_;
    Exercise exercise_;
    int exerciseIndex_;
    ScoreReset reset_;
    QObject* callingScreen_;
    std::unique_ptr<LoopTimer> autoplayTimer_;
    std::unique_ptr<LoopTimer> pauseTimer_;
    std::function<QString()> autoplayText_;
    std::function<void(const QString&)> speaker_;

    int questionIndex_ = 0;
    int score_ = 0;
    Result result_ = Result::Unset;
    bool revealing_ = false;
    bool awaitingNext_ = false;
    bool started_ = false;
    bool stopped_ = false;
    bool done_ = false;  // past the last question
};
