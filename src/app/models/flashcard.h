#pragma once

#include "io/json.h"
#include "models/parse_error.h"

#include <QString>
#include <optional>

// A flash card: front, back and an optional note.
struct Flashcard {
    QString front;
    QString back;
    std::optional<QString> note;

    // Throws ParseError.
    static Flashcard fromJson(const Json& object);
    Json toJson() const;

    // Front and back are replaced; the note is carried over.
    Flashcard copyWith(QString newFront, QString newBack) const;
};
