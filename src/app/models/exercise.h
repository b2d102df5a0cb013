#pragma once

#include "io/json.h"
#include "models/parse_error.h"
#include "models/exercise_type.h"
#include "models/question.h"

#include <QList>
#include <QString>
#include <optional>

// One exercise of a lesson: its kind, its questions and the settings of its question loop.
struct Exercise {
    QString title;
    ExerciseType type = ExerciseType::fill;
    QList<Question> questions;
    bool onMistakeReveal = false;
    int revealPeriod = 0;  // milliseconds; 0: the learner moves on by hand
    bool autoplayTts = false;
    bool onMistakePlayTts = false;
    std::optional<int> correctAnswerDelay;  // milliseconds
    std::optional<bool> showSpeakerIcon;
    bool isXpExercise = false;
    std::optional<QString> associatedLessonId;

    // Throws ParseError: a TypeMismatch for a missing "type", an InvalidValue for a type name
    // outside the five.
    static Exercise fromJson(const Json& object);
    Json toJson() const;

    // The questions are replaced; every setting left out keeps its current value, and
    // associatedLessonId is always carried over.
    Exercise copyWith(QList<Question> newQuestions, std::optional<QString> newTitle = std::nullopt,
                      std::optional<ExerciseType> newType = std::nullopt,
                      std::optional<bool> newOnMistakeReveal = std::nullopt,
                      std::optional<int> newRevealPeriod = std::nullopt,
                      std::optional<bool> newAutoplayTts = std::nullopt,
                      std::optional<bool> newOnMistakePlayTts = std::nullopt,
                      std::optional<int> newCorrectAnswerDelay = std::nullopt,
                      std::optional<bool> newShowSpeakerIcon = std::nullopt,
                      std::optional<bool> newIsXpExercise = std::nullopt) const;
};
