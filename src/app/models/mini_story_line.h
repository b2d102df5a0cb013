#pragma once

#include "io/json.h"
#include "models/parse_error.h"

#include <QString>
#include <optional>

// One line of a mini story dialogue.
struct MiniStoryLine {
    QString speaker;
    QString originalText;  // in the language taught
    QString translation;
    std::optional<QString> notes;

    // Throws ParseError.
    static MiniStoryLine fromJson(const Json& object);
    Json toJson() const;

    // Speaker, original text and translation are replaced; the notes only when given.
    MiniStoryLine copyWith(QString newSpeaker, QString newOriginalText, QString newTranslation,
                           std::optional<QString> newNotes = std::nullopt) const;
};
