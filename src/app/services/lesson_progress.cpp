/*
 * Walks the active lessons in order, reads stored XP and exercise scores from StorageService,
 * writes each lesson's xp and isLocked, and sums the totals. contentFlags separately reports
 * whether any lesson has tables, flash cards or mini stories.
 */
#include "services/lesson_progress.h"

#include "services/storage_service.h"

LessonProgress::Totals LessonProgress::calculate(const QList<std::shared_ptr<Lesson>>& lessons,
                                                QList<int>* lessonScores)
{
    const StorageService& storage = StorageService::instance();
    Totals totals;
    // Starts true so the first non-exam lesson is open.
    bool previousComplete = true;
    if (lessonScores) {
        lessonScores->clear();
        lessonScores->reserve(lessons.size());
    }
    for (const std::shared_ptr<Lesson>& lesson : lessons) {
        // XP is read and added for every lesson, exams included, before exams are skipped.
        lesson->xp = storage.getLessonXp(lesson->lessonId);
        totals.totalXp += lesson->xp;
        const int score = lessonScore(*lesson);
        if (lessonScores)
            lessonScores->append(score);
        if (lesson->isExamLesson()) {
            lesson->isLocked = false;
            // previousComplete is left as it was, so the lesson after an exam depends on the
            // non-exam lesson before the exam.
            continue;
        }
        const int possible = lesson->totalScore();
        totals.totalPossible += possible;
        totals.totalScore += score;
        lesson->isLocked = !previousComplete;
        // 8 of 10 locks the next non-exam lesson, while 10 of 10 opens it; a lesson with nothing
        // possible and no score counts as complete.
        previousComplete = possible == score;
    }
    return totals;
}

int LessonProgress::lessonScore(const Lesson& lesson)
{
    const StorageService& storage = StorageService::instance();
    int sum = 0;
    // Each exercise is looked up by its position in the lesson.
    for (int index = 0; index < lesson.exercises.size(); ++index)
        sum += storage.getExerciseScore(lesson.lessonId, index);
    return sum;
}

LessonProgress::ContentFlags LessonProgress::contentFlags(const QList<std::shared_ptr<Lesson>>& lessons)
{
    ContentFlags flags;
    for (const std::shared_ptr<Lesson>& lesson : lessons) {
        // An absent or empty list sets no flag.
        flags.hasTables |= lesson->tables && !lesson->tables->isEmpty();
        flags.hasFlashCards |= lesson->flashCards && !lesson->flashCards->isEmpty();
        flags.hasMiniStories |= lesson->miniStories && !lesson->miniStories->isEmpty();
    }
    return flags;
}
