#pragma once

#include "io/json.h"
#include "models/parse_error.h"

#include <QString>
#include <optional>

// A speak or play button of a lesson. When mp3 is present and not empty, pressing the button
// plays it instead of speaking tts.
struct Button {
    QString buttonName;
    QString tts;
    std::optional<QString> mp3;

    // Throws ParseError.
    static Button fromJson(const Json& object);
    Json toJson() const;

    // Label and speech text are replaced; the audio reference only when one is given.
    Button copyWith(QString newButtonName, QString newTts,
                    std::optional<QString> newMp3 = std::nullopt) const;
};
