/*
 * Converts between ExerciseType and its JSON name, in both directions.
 */
#include "models/exercise_type.h"

QString exerciseTypeName(ExerciseType type)
{
    switch (type) {
    case ExerciseType::fill:
        return QStringLiteral("fill");
    case ExerciseType::options:
        return QStringLiteral("options");
    case ExerciseType::match:
        return QStringLiteral("match");
    case ExerciseType::rearrange:
        return QStringLiteral("rearrange");
    case ExerciseType::hearing:
        return QStringLiteral("hearing");
    }
    // Reached only for a value outside the five enumerators, such as one cast from an int; it
    // gives the empty text.
    return QString();
}

std::optional<ExerciseType> exerciseTypeFromName(const QString& name)
{
    // Compares with each name in turn, so the match is exact and case-sensitive.
    for (const ExerciseType type : kAllExerciseTypes) {
        if (exerciseTypeName(type) == name)
            return type;
    }
    return std::nullopt;
}
