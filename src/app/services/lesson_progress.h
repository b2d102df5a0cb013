#pragma once

#include "models/lesson.h"

#include <QList>
#include <memory>

// The learner's progress through the active lessons: the totals of the home screen and which
// lessons are locked. Lessons open one after another: a non-exam lesson is locked until the
// non-exam lesson before it has every countable question answered correctly in its latest runs.
// Exams are never locked and count neither for the totals nor for the chain.
class LessonProgress {
public:
    struct Totals {
        int totalScore = 0;     // stored exercise scores of all non-exam lessons
        int totalPossible = 0;  // totalScore() of all non-exam lessons
        int totalXp = 0;        // experience points of all lessons, exams included
    };
    struct ContentFlags {
        bool hasTables = false;
        bool hasFlashCards = false;
        bool hasMiniStories = false;
    };

    // Reads the stored progress, writes each lesson's `xp` and `isLocked`, returns the totals.
    // With lessonScores, also gives the lessonScore() of every lesson, exams included, in order.
    static Totals calculate(const QList<std::shared_ptr<Lesson>>& lessons, QList<int>* lessonScores = nullptr);
    // The sum of the stored scores of a lesson's exercises.
    static int lessonScore(const Lesson& lesson);
    static ContentFlags contentFlags(const QList<std::shared_ptr<Lesson>>& lessons);
};
