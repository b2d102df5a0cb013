#pragma once

#include "io/json.h"
#include "models/parse_error.h"
#include "models/button.h"
#include "models/exercise.h"
#include "models/flashcard.h"
#include "models/mini_story.h"
#include "models/table.h"

#include <QList>
#include <QString>
#include <optional>

// The lists a copy of a lesson replaces; a list left out is carried over.
struct LessonChanges {
    std::optional<QList<Table>> tables = std::nullopt;
    std::optional<QList<Table>> tableCollection = std::nullopt;
    std::optional<QList<Flashcard>> flashCards = std::nullopt;
    std::optional<QList<MiniStory>> miniStories = std::nullopt;
    std::optional<QList<Button>> buttons = std::nullopt;
    std::optional<QList<Exercise>> exercises = std::nullopt;
};

// One lesson, stored as one JSON object in one file.
struct Lesson {
    QString lessonId;
    QString lessonName;
    int sortOrder = 999;
    QString iconName;
    QString shortDescription;
    QString mainContentHtml;
    std::optional<QList<Table>> tables;
    std::optional<QList<Table>> tableCollection;
    std::optional<QList<Flashcard>> flashCards;
    std::optional<QList<MiniStory>> miniStories;
    std::optional<QList<Button>> buttons;
    QList<Exercise> exercises;
    bool isLocked = false;  // run-time flag set by the home screen; never read from a file
    std::optional<bool> isExam;
    std::optional<int> examDuration;  // seconds; absent or 0: no limit
    std::optional<QString> examEmail;
    std::optional<int> examPassedScore;
    std::optional<QString> filePath;  // where it was read from; not stored in the file
    int xp = 0;                       // run-time copy of the experience points; not stored

    // Only an explicit true makes a lesson an exam.
    bool isExamLesson() const { return isExam == true; }

    // The highest score the exercises can give: every question of a match exercise, and in
    // the other kinds every question that has an answer.
    int totalScore() const;

    // Throws ParseError (a TypeMismatch also when `object` is not an object). On a type
    // mismatch, a missing or null "lesson_id" or "lesson_name" is first written to the error
    // log and the console, so that the broken file can be found.
    static Lesson fromJson(const Json& object, std::optional<QString> filePath);
    Json toJson() const;

    Lesson copyWith(const LessonChanges& changes) const;
};
