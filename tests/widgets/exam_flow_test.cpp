/*
 * End-to-end tests of an exam as it moves through the lesson screen, fill-in exercise screens and
 * the result screen, checking the shared ExamProvider singleton after each step. Opening an exam
 * lesson with a student name starts the exam, and opening its first exercise starts the clock.
 * Each finished exercise is marked and cannot be opened again. When every exercise is done, or a
 * timed exam runs out, a result screen replaces every screen above home. Leaving is free before
 * the first exercise and needs confirmation after it. Scores are not stored during an exam but are
 * stored again once it ends.
 */
#include "exercise_screen_fixture.h"

#include "screens/exam_result_screen.h"
#include "screens/fill_in_the_blank_exercise_screen.h"
#include "screens/lesson_details_screen.h"
#include "widgets/confirm_dialog.h"
#include "widgets/exercise_tile.h"
#include "widgets/exercise_tile_grid.h"

#include <QApplication>
#include <QLineEdit>

namespace {
// An exam lesson "X" of fill-in exercises with one question each (answer "a").
std::shared_ptr<Lesson> examLesson(int exercises, const QString& examKeys)
{
    // Exercise i is titled Ei with the single question qi and hidden answer "a", and every
    // exercise sets correct_answer_delay to 0.
    QStringList list;
    for (int index = 0; index < exercises; ++index)
        list.append(QStringLiteral(R"({"type":"fill","title":"E%1","correct_answer_delay":0,
            "questions":[{"question":"q%1","hidden_answer":"a"}]})").arg(index));
    // examKeys is inserted right after "is_exam":true, so it must begin with a comma, for example
    // ,"exam_passed_score":2. An empty string adds no keys. Two exercises give an array of E0 and
    // E1.
    return ExerciseScreenFixture::lessonFrom(
        QStringLiteral(R"({"lesson_id":"X","lesson_name":"Final exam","is_exam":true%1,"exercises":[%2]})")
            .arg(examKeys, list.join(QLatin1Char(','))));
}

class ExamFlowTest : public ExerciseScreenFixture {
protected:
    // With the default name "Ann" an exam starts. Passing std::nullopt opens the lesson with no
    // name, and then no exam starts.
    LessonDetailsScreen* openExam(const std::shared_ptr<Lesson>& lesson, std::optional<QString> name = QStringLiteral("Ann"))
    {
        auto* screen = new LessonDetailsScreen(lesson, std::move(name));
        navigator.push(screen);
        QTest::qWait(20);
        return screen;
    }

    // The grid hands back plain widgets, and each is cast to ExerciseTile; a widget of another
    // type would show up as nullptr.
    QList<ExerciseTile*> tiles(LessonDetailsScreen* screen)
    {
        QList<ExerciseTile*> result;
        for (QWidget* tile : screen->exerciseGrid()->tiles())
            result.append(qobject_cast<ExerciseTile*>(tile));
        return result;
    }

    // Opens the exercise at `index` from the lesson screen and answers its one question.
    void takeExercise(LessonDetailsScreen* screen, int index, const QString& answer = QStringLiteral("a"))
    {
        // If the top screen is not a fill-in screen, the ASSERT only returns from this helper, so
        // the calling test keeps running.
        click(tiles(screen).at(index));
        auto* exercise = qobject_cast<FillInTheBlankExerciseScreen*>(navigator.top());
        ASSERT_NE(exercise, nullptr);
        QTest::keyClicks(exercise->answerField(), answer);
        click(exercise->checkButton());
        QTest::qWait(20);
    }

    static QLabel* clock(QWidget* screen) { return child<QLabel>(screen, "examClock"); }

    // The provider is a singleton, so its state is shared by every screen in a test.
    ExamProvider& exam = ExamProvider::instance();
};

TEST_F(ExamFlowTest, AnUntimedExamShowsItsClockFromTheFirstExerciseAndEndsWhenAllAreDone)
{
    auto lesson = examLesson(3, QStringLiteral(R"(,"exam_passed_score":2)"));
    LessonDetailsScreen* screen = openExam(lesson);
    EXPECT_TRUE(exam.isRunning());
    EXPECT_FALSE(exam.isTimerStarted());
    EXPECT_FALSE(clock(screen)->isVisible());

    // The timer starts only when the first exercise opens. An exam without exam_duration does not
    // count down, and its clock starts at 00:00.
    click(tiles(screen).at(0));
    QWidget* exercise = navigator.top();
    EXPECT_TRUE(exam.isTimerStarted());
    EXPECT_FALSE(exam.isCountingDown());
    ASSERT_TRUE(clock(exercise)->isVisible());
    EXPECT_EQ(clock(exercise)->text(), QStringLiteral("00:00"));
    QTest::keyClicks(qobject_cast<FillInTheBlankExerciseScreen*>(exercise)->answerField(), QStringLiteral("a"));
    click(qobject_cast<FillInTheBlankExerciseScreen*>(exercise)->checkButton());
    EXPECT_TRUE(QTest::qWaitFor([&] { return navigator.top() == screen; }, 1000));
    EXPECT_EQ(clock(screen)->text(), QStringLiteral("00:00"));
    EXPECT_TRUE(clock(screen)->isVisible());

    // The finished exercise is greyed out and does not open again.
    EXPECT_EQ(tiles(screen).at(0)->mark(), ExerciseTile::Mark::DoneInExam);
    // A tile marked DoneInExam ignores the click, so the lesson screen stays on top.
    click(tiles(screen).at(0));
    EXPECT_EQ(navigator.top(), screen);

    // The wrong answer to q1 becomes the only mistake, and answering q0 and q2 correctly gives a
    // score of 2.
    takeExercise(screen, 1, QStringLiteral("wrong"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return navigator.top() == screen; }, 1000));
    takeExercise(screen, 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return qobject_cast<ExamResultScreen*>(navigator.top()) != nullptr; }, 1000));
    // A depth of 2 means only the home screen and the result are left.
    EXPECT_EQ(navigator.depth(), 2) << "the result replaces everything above the home screen";
    EXPECT_FALSE(exam.isRunning());
    EXPECT_EQ(exam.score(), 2);
    EXPECT_EQ(exam.mistakes(), QStringList{QStringLiteral("q1 - Your answer: wrong, Correct answer: a")});
    EXPECT_EQ(StorageService::instance().getExerciseScore(QStringLiteral("X"), 0), 0) << "an exam stores no scores";
}

TEST_F(ExamFlowTest, ATimedExamThatRunsOutOpensTheResultWithTheWholeDurationTaken)
{
    // Shortens each tick so that the 3-second duration runs out within the 2000 ms wait.
    exam.setTickIntervalForTests(10);
    auto lesson = examLesson(2, QStringLiteral(R"(,"exam_duration":3)"));
    LessonDetailsScreen* screen = openExam(lesson);
    click(tiles(screen).at(0));
    ASSERT_TRUE(exam.isCountingDown());
    // exam_duration is in seconds, so the countdown clock first shows 00:03.
    EXPECT_EQ(clock(navigator.top())->text(), QStringLiteral("00:03"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return qobject_cast<ExamResultScreen*>(navigator.top()) != nullptr; }, 2000));
    EXPECT_EQ(navigator.depth(), 2);
    EXPECT_EQ(exam.remainingSeconds(), 0);
}

TEST_F(ExamFlowTest, LeavingBeforeTheFirstExerciseEndsTheExamWithoutAsking)
{
    auto lesson = examLesson(2, QString());
    openExam(lesson);
    ASSERT_TRUE(exam.isRunning());
    // No exercise has been opened yet, so one goBack pops the lesson screen without a dialog and
    // clears the exam lesson.
    navigator.goBack();
    EXPECT_EQ(navigator.depth(), 1);
    EXPECT_FALSE(exam.isRunning());
    EXPECT_EQ(exam.examLesson(), nullptr);
}

TEST_F(ExamFlowTest, LeavingAfterTheFirstExerciseAsksAndOnlyLeavesWhenConfirmed)
{
    // A 600-second duration cannot run out during the test, so only the leave dialog can end the
    // exam.
    auto lesson = examLesson(2, QStringLiteral(R"(,"exam_duration":600)"));
    LessonDetailsScreen* screen = openExam(lesson);
    click(tiles(screen).at(0));
    navigator.goBack();  // leaves the exercise half-way: it is not completed
    ASSERT_EQ(navigator.top(), screen);
    EXPECT_FALSE(exam.isCompleted(QStringLiteral("X"), 0));
    EXPECT_TRUE(tiles(screen).at(0)->isEnabled());

    // After an exercise has been opened, leaving the lesson screen opens examLeaveDialog instead
    // of popping. Cancel keeps the exam running, and confirm pops to depth 1 and stops the
    // countdown.
    navigator.goBack();
    auto* dialog = screen->findChild<ConfirmDialog*>(QStringLiteral("examLeaveDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->cancelButton()->text(), ui("exam_leave_dialog_cancel"));
    click(dialog->cancelButton());
    QTest::qWait(10);
    EXPECT_EQ(navigator.top(), screen);
    EXPECT_TRUE(exam.isRunning());

    navigator.goBack();
    dialog = screen->findChild<ConfirmDialog*>(QStringLiteral("examLeaveDialog"));
    ASSERT_NE(dialog, nullptr);
    click(dialog->confirmButton());
    EXPECT_TRUE(QTest::qWaitFor([&] { return navigator.depth() == 1; }, 1000));
    EXPECT_FALSE(exam.isRunning());
    EXPECT_FALSE(exam.isCountingDown());
}

TEST_F(ExamFlowTest, AnExerciseLeftHalfWayCanBeTakenAgainAndScoresAgain)
{
    // Exercise "Two" has two questions, so answering one leaves it unfinished with a score of 1.
    // Leaving it clears the tile mark, and taking it again adds 1 more, for a total of 2.
    auto lesson = lessonFrom(QStringLiteral(R"({"lesson_id":"X","lesson_name":"Exam","is_exam":true,"exercises":[
        {"type":"fill","title":"Two","correct_answer_delay":0,"questions":[{"question":"a","hidden_answer":"a"},{"question":"b","hidden_answer":"b"}]},
        {"type":"fill","title":"One","correct_answer_delay":0,"questions":[{"question":"c","hidden_answer":"c"}]}]})"));
    LessonDetailsScreen* screen = openExam(lesson);
    takeExercise(screen, 0, QStringLiteral("a"));
    EXPECT_EQ(exam.score(), 1);
    navigator.goBack();
    ASSERT_EQ(navigator.top(), screen);
    EXPECT_EQ(tiles(screen).at(0)->mark(), ExerciseTile::Mark::None);
    takeExercise(screen, 0, QStringLiteral("a"));
    EXPECT_EQ(exam.score(), 2);
}

TEST_F(ExamFlowTest, AnExamLessonOpenedWithoutANameStartsNoExam)
{
    auto lesson = examLesson(1, QString());
    // With no name, no exam starts, so opening an exercise starts no timer and the clock stays
    // hidden.
    LessonDetailsScreen* screen = openExam(lesson, std::nullopt);
    EXPECT_FALSE(exam.isRunning());
    click(tiles(screen).at(0));
    EXPECT_FALSE(exam.isTimerStarted());
    EXPECT_FALSE(clock(navigator.top())->isVisible());
}

TEST_F(ExamFlowTest, AfterLeavingAnExamOtherExercisesRecordScoresAgain)
{
    // The exam is opened and left at once. Then an ordinary lesson with id "L" is answered
    // correctly, and its score of 1 is stored right after the check.
    openExam(examLesson(1, QString()));
    navigator.goBack();
    auto plain = lessonWithExercise("fill", QStringLiteral(R"(,"correct_answer_delay":5000)"),
                                    QStringLiteral(R"([{"question":"q","hidden_answer":"a"}])"));
    auto* exercise = open<FillInTheBlankExerciseScreen>(plain);
    QTest::keyClicks(exercise->answerField(), QStringLiteral("a"));
    click(exercise->checkButton());
    EXPECT_EQ(StorageService::instance().getExerciseScore(QStringLiteral("L"), 0), 1);
}
}  // namespace
