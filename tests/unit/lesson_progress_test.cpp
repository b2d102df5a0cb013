/*
 * Tests for LessonProgress, which walks a list of lessons, sets each lesson's isLocked and xp, and
 * sums scores, possible points and experience from what StorageService holds. Each test builds
 * lessons with lessonWith, records scores or experience through StorageService, and then calls
 * calculate or contentFlags. SetUp starts the services afresh for each test, so no score leaks
 * from one test into the next. The expectations set the rules: exams stay out of the unlock chain
 * and out of the score totals, but their experience still counts. A lesson with no exercises
 * counts as complete.
 */
#include "services/lesson_progress.h"

#include "services/storage_service.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

namespace {
// A lesson with `questions` answerable questions in one fill exercise (or none at all).
std::shared_ptr<Lesson> lessonWith(const QString& id, int questions, bool exam = false)
{
    // Gives each question the same non-empty hiddenAnswer so that every question counts as
    // answerable. With questions <= 0 no exercise is added at all, which gives a lesson with
    // nothing to score.
    auto lesson = std::make_shared<Lesson>();
    lesson->lessonId = id;
    if (questions > 0) {
        Exercise exercise;
        exercise.type = ExerciseType::fill;
        for (int i = 0; i < questions; ++i) {
            Question question;
            question.hiddenAnswer = QStringLiteral("answer");
            exercise.questions.append(question);
        }
        lesson->exercises.append(exercise);
    }
    if (exam)
        lesson->isExam = true;
    return lesson;
}

class LessonProgressTest : public ::testing::Test {
protected:
    void SetUp() override { environment.initServices(); }
    // Always writes to exercise index 0, which is the only exercise lessonWith ever creates.
    void score(const QString& id, int value) { StorageService::instance().setExerciseScore(id, 0, value); }

    TestEnvironment environment;
};

TEST_F(LessonProgressTest, LessonsOpenOneAfterAnotherAndExamsStayOutOfTheChain)
{
    const QList<std::shared_ptr<Lesson>> lessons = {lessonWith(QStringLiteral("first"), 2),
                                                    lessonWith(QStringLiteral("second"), 3),
                                                    lessonWith(QStringLiteral("exam"), 4, true),
                                                    lessonWith(QStringLiteral("third"), 1)};
    // The scores are first 2/2 (complete), second 1/3 (incomplete) and exam 4/4. The third lesson
    // stays locked because the lesson before it in the chain is second. The exam is skipped when
    // the chain is walked. Score total is 2+1=3 and possible is 2+3+1=6, since the exam's 4 is
    // left out of both.
    score(QStringLiteral("first"), 2);
    score(QStringLiteral("second"), 1);
    score(QStringLiteral("exam"), 4);

    LessonProgress::Totals totals = LessonProgress::calculate(lessons);
    EXPECT_FALSE(lessons[0]->isLocked);
    EXPECT_FALSE(lessons[1]->isLocked);
    EXPECT_FALSE(lessons[2]->isLocked);
    EXPECT_TRUE(lessons[3]->isLocked);
    EXPECT_EQ(totals.totalScore, 3) << "exam scores are not counted";
    EXPECT_EQ(totals.totalPossible, 6);
    EXPECT_EQ(LessonProgress::lessonScore(*lessons[2]), 4) << "an exam card still shows its own score";

    // Raising second to 3/3 completes it, so third opens. The score total becomes 2+3=5.
    score(QStringLiteral("second"), 3);
    totals = LessonProgress::calculate(lessons);
    EXPECT_FALSE(lessons[3]->isLocked) << "completing the second opens the third past the exam";
    EXPECT_EQ(totals.totalScore, 5);
}

// The reading lesson has 0 questions, adds nothing to totalPossible and still unlocks the lesson
// after it. That leaves totalPossible = 0+2.
TEST_F(LessonProgressTest, ALessonWithoutExercisesIsCompleteAndNeverBlocks)
{
    const QList<std::shared_ptr<Lesson>> lessons = {lessonWith(QStringLiteral("reading"), 0),
                                                    lessonWith(QStringLiteral("next"), 2)};
    const LessonProgress::Totals totals = LessonProgress::calculate(lessons);
    EXPECT_FALSE(lessons[1]->isLocked);
    EXPECT_EQ(totals.totalPossible, 2);
}

TEST_F(LessonProgressTest, ExperiencePointsOfAllLessonsAreSummedIntoTheLessons)
{
    const QList<std::shared_ptr<Lesson>> lessons = {lessonWith(QStringLiteral("a"), 1),
                                                    lessonWith(QStringLiteral("exam"), 1, true)};
    // XP is summed for exams too, unlike scores, so the total is 2+3=5. calculate also copies each
    // value into the lesson's xp field.
    StorageService::instance().updateLessonXp(QStringLiteral("a"), 2);
    StorageService::instance().updateLessonXp(QStringLiteral("exam"), 3);
    const LessonProgress::Totals totals = LessonProgress::calculate(lessons);
    EXPECT_EQ(lessons[0]->xp, 2);
    EXPECT_EQ(lessons[1]->xp, 3);
    EXPECT_EQ(totals.totalXp, 5);
}

TEST_F(LessonProgressTest, NoLessonsGiveZeroTotals)
{
    const LessonProgress::Totals totals = LessonProgress::calculate({});
    EXPECT_EQ(totals.totalScore, 0);
    EXPECT_EQ(totals.totalPossible, 0);
    EXPECT_EQ(totals.totalXp, 0);
}

TEST_F(LessonProgressTest, ContentFlagsLookAtLessonTablesNotTableCollections)
{
    auto withCollection = lessonWith(QStringLiteral("a"), 1);
    // A non-empty tableCollection does not set hasTables, and an assigned but empty flashCards
    // list does not set hasFlashCards.
    withCollection->tableCollection = QList<Table>{Table{}};
    withCollection->flashCards = QList<Flashcard>{};
    LessonProgress::ContentFlags flags = LessonProgress::contentFlags({withCollection});
    EXPECT_FALSE(flags.hasTables);
    EXPECT_FALSE(flags.hasFlashCards) << "an empty list is no content";

    auto full = lessonWith(QStringLiteral("b"), 1);
    full->tables = QList<Table>{Table{}};
    full->flashCards = QList<Flashcard>{Flashcard{}};
    full->miniStories = QList<MiniStory>{MiniStory{}};
    // The flags are ORed over all lessons, so one lesson with content sets a flag even when
    // another lesson lacks it.
    flags = LessonProgress::contentFlags({withCollection, full});
    EXPECT_TRUE(flags.hasTables);
    EXPECT_TRUE(flags.hasFlashCards);
    EXPECT_TRUE(flags.hasMiniStories);
}
}  // namespace
