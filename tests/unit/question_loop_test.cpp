/*
 * Drives a QuestionLoop through one five-question fill exercise and checks its timing, scoring and
 * speech. Each test builds the lesson from JSON with lessonWith and opens a loop with open. open
 * wires a speaker that records text into spoken and an autoplay source that returns the current
 * question, then starts the loop. Time moves only through clock.advance, so the delay before the
 * next question, reveal periods and the half-second autoplay wait are checked to the millisecond.
 * Scores and XP are read back from the StorageService singleton. One test runs the loop inside an
 * exam started on the ExamProvider singleton, to see that answers go to the exam result instead.
 */
#include "io/json_document.h"
#include "models/lesson.h"
#include "providers/exam_provider.h"
#include "services/question_loop.h"
#include "services/storage_service.h"
#include "support/fake_loop_clock.h"
#include "support/test_environment.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
using Result = QuestionLoop::Result;
using ScoreReset = QuestionLoop::ScoreReset;

// One lesson "L" with one exercise of five questions; `settings` adds exercise keys.
std::shared_ptr<Lesson> lessonWith(const QString& settings, const QString& lessonKeys = QString())
{
    // arg fills %1 with lessonKeys after lesson_name and %2 with settings after the title; callers
    // start both with a comma, so an empty argument still leaves valid JSON. The first question's
    // underscore is what the autoplay test expects to hear as a space.
    const QString json = QStringLiteral(R"({"lesson_id":"L","lesson_name":"Lesson"%1,"exercises":[{"type":"fill","title":"T"%2,
        "questions":[{"question":"a_b","hidden_answer":"1"},{"question":"q2","hidden_answer":"2"},
                     {"question":"q3","hidden_answer":"3"},{"question":"q4","hidden_answer":"4"},
                     {"question":"q5","hidden_answer":"5"}]}]})")
                             .arg(lessonKeys, settings);
    return std::make_shared<Lesson>(Lesson::fromJson(JsonDocument::parse(json.toUtf8()), std::nullopt));
}

// An Answer holds the correctness flag, the mistakes to record and the text spoken when a wrong
// answer is revealed.
QuestionLoop::Answer right() { return {true, {}, QStringLiteral("spoken answer")}; }
QuestionLoop::Answer wrong() { return {false, {QStringLiteral("mistake")}, QStringLiteral("spoken answer")}; }

class QuestionLoopTest : public ::testing::Test {
protected:
    void SetUp() override { environment.initServices(); }

    std::unique_ptr<QuestionLoop> open(const std::shared_ptr<Lesson>& lesson, ScoreReset reset = ScoreReset::UnlessExam)
    {
        // Always opens exercise 0, and clock.factory supplies the timers, so all waiting in these
        // tests goes through clock.advance.
        auto loop = std::make_unique<QuestionLoop>(lesson, lesson->exercises.at(0), 0, reset, nullptr, clock.factory());
        loop->setSpeaker([this](const QString& text) { spoken.append(text); });
        // Returns the question on screen when the timer fires, so autoplay speaks the question
        // then shown, not the one that was shown at start.
        loop->setAutoplayText([loop = loop.get()] { return loop->currentQuestion().question; });
        // Both callbacks are set before start, so the first question shown already finds them.
        loop->start();
        return loop;
    }

    StorageService& storage() { return StorageService::instance(); }

    TestEnvironment environment;
    FakeLoopClock clock;
    QStringList spoken;
};

TEST_F(QuestionLoopTest, ACorrectAnswerPausesForTheAnswerDelayThenShowsTheNextQuestion)
{
    struct Case {
        QString settings;
        int delay;
    };
    // With no setting the delay is 800 ms; 250 and 0 show that the exercise key overrides it.
    for (const Case& c : {Case{QString(), 800}, Case{QStringLiteral(R"(,"correct_answer_delay":250)"), 250},
                          Case{QStringLiteral(R"(,"correct_answer_delay":0)"), 0}}) {
        SCOPED_TRACE(c.settings.toStdString());
        auto loop = open(lessonWith(c.settings));
        loop->submit(right());
        EXPECT_EQ(loop->result(), Result::Correct);
        EXPECT_FALSE(loop->isAnswering());
        // A zero delay skips the early check, since advancing by -1 is meaningless; advancing 1
        // must still show question 1.
        if (c.delay > 0) {
            clock.advance(c.delay - 1);
            EXPECT_EQ(loop->questionIndex(), 0);
        }
        clock.advance(1);
        EXPECT_EQ(loop->questionIndex(), 1);
        EXPECT_EQ(loop->result(), Result::Unset);
        EXPECT_TRUE(loop->isAnswering());
    }
}

TEST_F(QuestionLoopTest, AWrongAnswerWithoutRevealNeitherRevealsNorSpeaksEvenWhenSpeechIsOn)
{
    auto loop = open(lessonWith(QStringLiteral(R"(,"on_mistake_reveal":false,"on_mistake_play_tts":true)")));
    loop->submit(wrong());
    EXPECT_EQ(loop->result(), Result::Wrong);
    EXPECT_FALSE(loop->isRevealing());
    // Without reveal there is no wait for the next button, and the speech setting is ignored.
    EXPECT_FALSE(loop->isAwaitingNext());
    EXPECT_TRUE(spoken.isEmpty());
    // The default 800 ms delay applies to a wrong answer too: 799 ms keeps question 0 and the
    // 800th shows question 1.
    clock.advance(799);
    EXPECT_EQ(loop->questionIndex(), 0);
    clock.advance(1);
    EXPECT_EQ(loop->questionIndex(), 1);
}

TEST_F(QuestionLoopTest, ARevealedWrongAnswerStaysForTheRevealPeriodAndSpeaksTheAnswer)
{
    auto loop = open(lessonWith(
        QStringLiteral(R"(,"on_mistake_reveal":true,"reveal_period":1500,"on_mistake_play_tts":true,"correct_answer_delay":10)")));
    loop->submit(wrong());
    EXPECT_TRUE(loop->isRevealing());
    EXPECT_FALSE(loop->isAwaitingNext());
    EXPECT_EQ(spoken, QStringList{QStringLiteral("spoken answer")});
    clock.advance(1499);
    EXPECT_TRUE(loop->isRevealing());
    EXPECT_EQ(loop->questionIndex(), 0);
    clock.advance(1);
    EXPECT_EQ(loop->questionIndex(), 1);
    EXPECT_FALSE(loop->isRevealing());
}

TEST_F(QuestionLoopTest, ARevealedWrongAnswerWithoutPeriodWaitsForTheNextButton)
{
    auto loop = open(lessonWith(QStringLiteral(R"(,"on_mistake_reveal":true,"reveal_period":0)")));
    // next only acts while the loop awaits it.
    loop->next();  // not awaiting yet: ignored
    EXPECT_EQ(loop->questionIndex(), 0);
    loop->submit(wrong());
    EXPECT_TRUE(loop->isRevealing());
    EXPECT_TRUE(loop->isAwaitingNext());
    EXPECT_TRUE(spoken.isEmpty());  // speech on reveal is off
    // With reveal_period 0 nothing is timed, so even ten thousand seconds move nothing.
    clock.advance(10'000'000);
    EXPECT_EQ(loop->questionIndex(), 0);
    loop->submit(right());  // answers while waiting are ignored
    EXPECT_EQ(loop->result(), Result::Wrong);
    loop->next();
    EXPECT_EQ(loop->questionIndex(), 1);
    EXPECT_FALSE(loop->isRevealing());
    EXPECT_FALSE(loop->isAwaitingNext());
    EXPECT_TRUE(loop->isAnswering());
}

TEST_F(QuestionLoopTest, TheStoredScoreCountsTheRightAnswersOfTheLatestRunAsTheyAreGiven)
{
    // A stored 5 from an earlier run must be cleared when the exercise opens.
    storage().setExerciseScore(QStringLiteral("L"), 0, 5);
    auto loop = open(lessonWith(QStringLiteral(R"(,"correct_answer_delay":0)")));
    EXPECT_EQ(storage().getExerciseScore(QStringLiteral("L"), 0), 0);  // opening starts again
    QList<int> storedAfterEach;
    for (bool correct : {true, false, true, true, false}) {
        loop->submit(correct ? right() : wrong());
        storedAfterEach.append(storage().getExerciseScore(QStringLiteral("L"), 0));
        // Fires the zero-delay move, so the next answer goes to the next question.
        clock.advance(0);
    }
    // After right, wrong, right, right, wrong the stored score reads 1, 1, 2, 3, 3, so it is
    // written at each answer, not only at the end.
    EXPECT_EQ(storedAfterEach, (QList<int>{1, 1, 2, 3, 3}));
    EXPECT_EQ(loop->score(), 3);
}

TEST_F(QuestionLoopTest, XpExercisesChangeTheAssociatedLessonsPointsNeverBelowZeroAndStoreNoScore)
{
    auto loop = open(lessonWith(QStringLiteral(R"(,"is_xp_exercise":true,"associated_lesson_id":"other","correct_answer_delay":0)")));
    const QList<bool> answers{false, true, true, false};
    QList<int> xpAfterEach;
    for (bool correct : answers) {
        loop->submit(correct ? right() : wrong());
        xpAfterEach.append(storage().getLessonXp(QStringLiteral("other")));
        clock.advance(0);
    }
    // A wrong first answer at 0 stays 0 instead of going to -1; then +1, +1 and -1 give 1, 2, 1.
    // The points go to "other", and L gets neither score nor XP.
    EXPECT_EQ(xpAfterEach, (QList<int>{0, 1, 2, 1}));
    EXPECT_EQ(storage().getExerciseScore(QStringLiteral("L"), 0), 0);
    EXPECT_EQ(storage().getLessonXp(QStringLiteral("L")), 0);
}

TEST_F(QuestionLoopTest, AnXpExerciseWithoutAssociatedLessonRecordsNothing)
{
    storage().setExerciseScore(QStringLiteral("L"), 0, 2);
    // UnlessXpOrExam keeps the stored 2, so the 2 still there after a right answer shows that no
    // score was written.
    auto loop = open(lessonWith(QStringLiteral(R"(,"is_xp_exercise":true,"correct_answer_delay":0)")), ScoreReset::UnlessXpOrExam);
    loop->submit(right());
    EXPECT_EQ(storage().getExerciseScore(QStringLiteral("L"), 0), 2);
    EXPECT_EQ(storage().getLessonXp(QStringLiteral("L")), 0);
}

TEST_F(QuestionLoopTest, OpeningResetsTheStoredScoreExceptWhereTheKindOrAnExamKeepsIt)
{
    struct Case {
        const char* name;
        QString settings;
        QString lessonKeys;
        ScoreReset reset;
        int expected;
    };
    const QString xp = QStringLiteral(R"(,"is_xp_exercise":true)");
    const QString exam = QStringLiteral(R"(,"is_exam":true)");
    // A stored 4 survives for an XP exercise only under UnlessXpOrExam, and for an exam lesson
    // under both modes; a plain exercise is reset to 0.
    for (const Case& c : {Case{"plain", QString(), QString(), ScoreReset::UnlessXpOrExam, 0},
                          Case{"xp, fill or options", xp, QString(), ScoreReset::UnlessXpOrExam, 4},
                          Case{"xp, other kinds", xp, QString(), ScoreReset::UnlessExam, 0},
                          Case{"exam, fill or options", QString(), exam, ScoreReset::UnlessXpOrExam, 4},
                          Case{"exam, other kinds", QString(), exam, ScoreReset::UnlessExam, 4}}) {
        SCOPED_TRACE(c.name);
        // Rewritten each round because the previous round's open may have reset it.
        storage().setExerciseScore(QStringLiteral("L"), 0, 4);
        auto loop = open(lessonWith(c.settings, c.lessonKeys), c.reset);
        EXPECT_EQ(storage().getExerciseScore(QStringLiteral("L"), 0), c.expected);
    }
}

TEST_F(QuestionLoopTest, AutoplaySpeaksEachQuestionHalfASecondAfterItIsShownWithBlanksAsSpaces)
{
    auto loop = open(lessonWith(QStringLiteral(R"(,"autoplay_tts_onload_question":true,"correct_answer_delay":0)")));
    // Nothing is spoken 499 ms after start; at 500 the first question is spoken with its
    // underscore as a space.
    clock.advance(499);
    EXPECT_TRUE(spoken.isEmpty());
    clock.advance(1);
    EXPECT_EQ(spoken, QStringList{QStringLiteral("a b")});
    loop->submit(right());
    // advance(0) shows question two, and its own 500 ms autoplay wait starts only then.
    clock.advance(0);
    clock.advance(500);
    EXPECT_EQ(spoken, (QStringList{QStringLiteral("a b"), QStringLiteral("q2")}));

    // Without the autoplay key nothing is spoken, even over five seconds, while the first loop
    // stays open and has nothing left to say.
    auto silent = open(lessonWith(QString()));
    spoken.clear();
    clock.advance(5000);
    EXPECT_TRUE(spoken.isEmpty());
}

TEST_F(QuestionLoopTest, NothingPendingActsOnceTheScreenIsGone)
{
    auto loop = open(lessonWith(QStringLiteral(R"(,"autoplay_tts_onload_question":true)")));
    // stop cancels the pending autoplay, so 600 ms later nothing has been spoken.
    loop->stop();
    clock.advance(600);
    EXPECT_TRUE(spoken.isEmpty());

    auto answered = open(lessonWith(QString()));
    answered->submit(right());
    answered->stop();
    clock.advance(1000);
    // The move due after the 800 ms default delay was cancelled by stop, so the loop is still on
    // question 0.
    EXPECT_EQ(answered->questionIndex(), 0);
    // Ignored, because the first answer ended answering and the loop never moved on, so the score
    // stays 1.
    answered->submit(right());
    EXPECT_EQ(answered->score(), 1);
}

TEST_F(QuestionLoopTest, TheLastAnswerFinishesTheRunOutsideAnExam)
{
    auto loop = open(lessonWith(QStringLiteral(R"(,"correct_answer_delay":0)")));
    QSignalSpy finished(loop.get(), &QuestionLoop::finished);
    for (int question = 0; question < 5; ++question) {
        EXPECT_EQ(finished.count(), 0);
        loop->submit(right());
        clock.advance(0);
    }
    // finished fires once, after the fifth answer, and the index stays on the last question
    // instead of running past it.
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(loop->questionIndex(), 4);
    EXPECT_FALSE(loop->isAnswering());
}

TEST_F(QuestionLoopTest, DuringAnExamAnswersGoToTheExamAndNothingIsStored)
{
    auto lesson = lessonWith(QStringLiteral(R"(,"is_xp_exercise":true,"associated_lesson_id":"L","correct_answer_delay":0)"),
                             QStringLiteral(R"(,"is_exam":true)"));
    ExamProvider& exam = ExamProvider::instance();
    std::optional<ExamOutcome> presented;
    exam.setResultPresenter([&](QObject*, const ExamOutcome& outcome) { presented = outcome; });
    exam.startExam(lesson, QStringLiteral("Ann"));
    // Zero stored beforehand, so any score write during the exam would show up.
    storage().setExerciseScore(QStringLiteral("L"), 0, 0);

    auto loop = open(lesson);
    QSignalSpy finished(loop.get(), &QuestionLoop::finished);
    for (bool correct : {true, false, true, false, true}) {
        // Each wrong answer carries two mistakes, so two wrong answers give the four listed below.
        loop->submit(correct ? right() : QuestionLoop::Answer{false, {QStringLiteral("one"), QStringLiteral("two")}, {}});
        clock.advance(0);
    }
    EXPECT_EQ(storage().getExerciseScore(QStringLiteral("L"), 0), 0);
    EXPECT_EQ(storage().getLessonXp(QStringLiteral("L")), 0);
    // The lesson has one exercise, so finishing it ends the exam and shows the result instead.
    EXPECT_FALSE(exam.isRunning());
    EXPECT_EQ(finished.count(), 0);
    ASSERT_TRUE(presented);
    // Three of the five answers were right.
    EXPECT_EQ(presented->score, 3);
    EXPECT_EQ(presented->mistakes,
              (QStringList{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("one"), QStringLiteral("two")}));
    EXPECT_EQ(presented->studentName, QStringLiteral("Ann"));
}

TEST_F(QuestionLoopTest, TheExerciseIndexIsFoundByIdentityNotByEqualContent)
{
    auto lesson = lessonWith(QString());
    // Found by identity: the element itself gives 0, while an equal copy gives -1.
    EXPECT_EQ(QuestionLoop::exerciseIndexOf(*lesson, lesson->exercises.at(0)), 0);
    const Exercise copy = lesson->exercises.at(0);
    EXPECT_EQ(QuestionLoop::exerciseIndexOf(*lesson, copy), -1);
}

TEST_F(QuestionLoopTest, AnExerciseWithoutQuestionsOpensWithoutShowingAnything)
{
    auto lesson = std::make_shared<Lesson>(Lesson::fromJson(
        JsonDocument::parse(R"({"lesson_id":"L","lesson_name":"L","exercises":[{"type":"fill","title":"T","questions":[]}]})"),
        std::nullopt));
    // Built by hand instead of through open, so the questionShown spy is attached before start.
    auto loop = std::make_unique<QuestionLoop>(lesson, lesson->exercises.at(0), 0, ScoreReset::UnlessExam, nullptr,
                                               clock.factory());
    QSignalSpy shown(loop.get(), &QuestionLoop::questionShown);
    loop->start();
    EXPECT_TRUE(loop->isEmpty());
    EXPECT_EQ(shown.count(), 0);
    EXPECT_FALSE(loop->isAnswering());
    // Neither submit nor next does anything on an empty loop, so the result stays Unset.
    loop->submit(right());
    loop->next();
    EXPECT_EQ(loop->result(), Result::Unset);
}
}  // namespace
