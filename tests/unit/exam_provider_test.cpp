/*
 * Tests the ExamProvider singleton, which runs one exam at a time. startExam takes a lesson and a
 * student name, startTimer begins the countdown when the lesson sets exam_duration, each tick
 * takes a second off, and completeExercise records finished exercises. When the time runs out or
 * every exercise is done, the provider builds an ExamOutcome and hands it to the result presenter
 * together with the object given to startTimer. The fixture installs a presenter that records
 * every call.
 */
#include "io/json_document.h"
#include "models/lesson.h"
#include "providers/exam_provider.h"
#include "support/test_environment.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Builds a lesson with id "X" and the given number of fill exercises titled E0, E1 and so on.
// extraKeys is placed after is_exam and must start with a comma, for example ,"exam_duration":60;
// an empty string gives an untimed exam.
std::shared_ptr<Lesson> examLesson(const QString& extraKeys, int exercises = 3)
{
    QStringList list;
    for (int index = 0; index < exercises; ++index)
        list.append(QStringLiteral(R"({"type":"fill","title":"E%1","questions":[{"question":"q","hidden_answer":"a"}]})").arg(index));
    const QString json = QStringLiteral(R"({"lesson_id":"X","lesson_name":"Exam","is_exam":true%1,"exercises":[%2]})")
                             .arg(extraKeys, list.join(QLatin1Char(',')));
    return std::make_shared<Lesson>(Lesson::fromJson(JsonDocument::parse(json.toUtf8()), std::nullopt));
}

class ExamProviderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Records each presented outcome and the object it was presented for, so the tests can
        // check both.
        exam.setResultPresenter([this](QObject* caller, const ExamOutcome& outcome) {
            presentedCaller = caller;
            outcomes.append(outcome);
        });
    }

    TestEnvironment environment;
    ExamProvider& exam = ExamProvider::instance();
    QList<ExamOutcome> outcomes;
    QObject* presentedCaller = nullptr;
};

TEST_F(ExamProviderTest, ATimedExamEndsOneTickAfterReachingZeroWithTheWholeDurationTaken)
{
    QObject screen;
    exam.startExam(examLesson(QStringLiteral(R"(,"exam_duration":60)")), QStringLiteral("Ann"));
    EXPECT_EQ(exam.remainingSeconds(), 60);
    // A timed exam does not count down until startTimer is called.
    EXPECT_FALSE(exam.isCountingDown());
    exam.startTimer(&screen);
    EXPECT_TRUE(exam.isCountingDown());
    exam.incrementScore();
    exam.addMistake(QStringLiteral("m"));
    // Sixty ticks bring the time to zero, but the exam ends only on the next tick, and the time
    // taken is still the whole 60 seconds, not 61.
    for (int second = 0; second < 60; ++second)
        exam.tick();
    EXPECT_EQ(exam.remainingSeconds(), 0);
    EXPECT_TRUE(exam.isRunning());
    EXPECT_TRUE(outcomes.isEmpty());
    exam.tick();  // the 61st second
    EXPECT_FALSE(exam.isRunning());
    EXPECT_FALSE(exam.isTimerStarted());
    EXPECT_FALSE(exam.isCountingDown());
    ASSERT_EQ(outcomes.size(), 1);
    EXPECT_EQ(outcomes[0].timeTakenSeconds, 60);
    EXPECT_EQ(outcomes[0].score, 1);
    EXPECT_EQ(outcomes[0].mistakes, QStringList{QStringLiteral("m")});
    EXPECT_EQ(outcomes[0].studentName, QStringLiteral("Ann"));
    EXPECT_EQ(presentedCaller, &screen);
}

TEST_F(ExamProviderTest, TheRealCountdownTicksOnItsOwnAndNotifiesEachStep)
{
    QObject screen;
    // A tick every 5 ms lets the three-second exam run out quickly in real time.
    exam.setTickIntervalForTests(5);
    exam.startExam(examLesson(QStringLiteral(R"(,"exam_duration":3)")), QStringLiteral("Ann"));
    QSignalSpy changes(&exam, &ExamProvider::changed);
    exam.startTimer(&screen);
    // qWaitFor keeps the event loop running for up to 2 seconds so the timer can tick.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !exam.isRunning(); }, 2000));
    EXPECT_EQ(changes.count(), 1 + 3 + 1);  // timer started, three steps, the end
    ASSERT_EQ(outcomes.size(), 1);
    EXPECT_EQ(outcomes[0].timeTakenSeconds, 3);
}

TEST_F(ExamProviderTest, AnUntimedExamHasNoCountdownAndEndsWhenEveryExerciseIsDone)
{
    QObject screen;
    // Without exam_duration, startTimer marks the timer as started but starts no countdown.
    exam.startExam(examLesson(QString()), QStringLiteral("Ann"));
    exam.startTimer(&screen);
    EXPECT_TRUE(exam.isTimerStarted());
    EXPECT_FALSE(exam.isCountingDown());
    exam.completeExercise(QStringLiteral("X"), 0, &screen);
    exam.completeExercise(QStringLiteral("X"), 0, &screen);  // the same exercise again counts once
    exam.completeExercise(QStringLiteral("X"), 2, &screen);
    EXPECT_TRUE(exam.isRunning());
    // Completion is kept per lesson and exercise index, so index 1 is still open.
    EXPECT_TRUE(exam.isCompleted(QStringLiteral("X"), 2));
    EXPECT_FALSE(exam.isCompleted(QStringLiteral("X"), 1));
    exam.completeExercise(QStringLiteral("X"), 1, &screen);
    EXPECT_FALSE(exam.isRunning());
    ASSERT_EQ(outcomes.size(), 1);
    // No tick ran, so the untimed exam reports zero seconds taken.
    EXPECT_EQ(outcomes[0].timeTakenSeconds, 0);
    // The completed exercises stay until the next exam starts or the exam is reset.
    EXPECT_EQ(exam.completedExercises().size(), 3);
}

TEST_F(ExamProviderTest, EndingByCompletionStopsTheCountdownSoItCannotEndTheExamTwice)
{
    QObject screen;
    exam.setTickIntervalForTests(5);
    // One exercise and a one-second limit: completing the exercise ends the exam before the
    // countdown can.
    exam.startExam(examLesson(QStringLiteral(R"(,"exam_duration":1)"), 1), QStringLiteral("Ann"));
    exam.startTimer(&screen);
    exam.completeExercise(QStringLiteral("X"), 0, &screen);
    // 40 ms gives the 5 ms countdown time to fire several times if it had kept running after the
    // exam ended.
    QTest::qWait(40);
    EXPECT_EQ(outcomes.size(), 1);
}

TEST_F(ExamProviderTest, TheResultIsPresentedWithoutScreenWhenTheCallerIsGone)
{
    auto screen = std::make_unique<QObject>();
    exam.startExam(examLesson(QStringLiteral(R"(,"exam_duration":5)")), QStringLiteral("Ann"));
    exam.startTimer(screen.get());
    // The caller is destroyed before the exam ends, and the provider passes nullptr to the
    // presenter instead of the gone object.
    screen.reset();
    // Six ticks run for a five-second exam: five to reach zero and one more to end it.
    for (int second = 0; second <= 5; ++second)
        exam.tick();
    ASSERT_EQ(outcomes.size(), 1);
    EXPECT_EQ(presentedCaller, nullptr);
}

TEST_F(ExamProviderTest, ResettingDropsEverythingAndStartingAgainBeginsAfresh)
{
    QObject screen;
    exam.startExam(examLesson(QStringLiteral(R"(,"exam_duration":30)")), QStringLiteral("Ann"));
    exam.startTimer(&screen);
    exam.tick();
    exam.incrementScore();
    exam.addMistake(QStringLiteral("m"));
    exam.completeExercise(QStringLiteral("X"), 0, &screen);
    // Resetting ends the exam without presenting an outcome and clears score, mistakes,
    // completions, lesson and student name.
    exam.resetExam();
    EXPECT_FALSE(exam.isRunning());
    EXPECT_FALSE(exam.isTimerStarted());
    EXPECT_FALSE(exam.isCountingDown());
    EXPECT_EQ(exam.score(), 0);
    EXPECT_TRUE(exam.mistakes().isEmpty());
    EXPECT_TRUE(exam.completedExercises().isEmpty());
    EXPECT_EQ(exam.examLesson(), nullptr);
    EXPECT_FALSE(exam.studentName());
    EXPECT_TRUE(outcomes.isEmpty());

    exam.startExam(examLesson(QStringLiteral(R"(,"exam_duration":30)")), QStringLiteral("Bo"));
    EXPECT_EQ(exam.remainingSeconds(), 30);
    EXPECT_TRUE(exam.isRunning());
    // A new exam takes its time from the new lesson and waits for startTimer again.
    EXPECT_FALSE(exam.isTimerStarted());
}

TEST_F(ExamProviderTest, TheCompletionKeyJoinsLessonAndIndex)
{
    // The key is the lesson id, an underscore and the exercise index.
    EXPECT_EQ(ExamProvider::completionKey(QStringLiteral("L7"), 2), QStringLiteral("L7_2"));
}
}  // namespace
