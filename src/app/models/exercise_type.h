#pragma once

#include <QString>
#include <array>
#include <optional>

// The five kinds of exercise, in their fixed order. Their JSON form is exactly the name.
enum class ExerciseType { fill, options, match, rearrange, hearing };

inline constexpr std::array<ExerciseType, 5> kAllExerciseTypes = {
    ExerciseType::fill, ExerciseType::options, ExerciseType::match, ExerciseType::rearrange,
    ExerciseType::hearing};

QString exerciseTypeName(ExerciseType type);

// The kind whose name equals `name` exactly (case-sensitive), or nothing.
std::optional<ExerciseType> exerciseTypeFromName(const QString& name);
