#pragma once

#include "io/json.h"
#include "models/parse_error.h"

#include <QString>
#include <optional>

// An entry of the lesson server's list of shared lessons. Only ever read, never written.
struct RemoteLesson {
    QString code;
    QString authorName;
    QString email;
    QString website;
    QString language;
    QString shortDescription;
    std::optional<QString> photoBase64;  // the author's photo
    QString directoryType = QStringLiteral("public");

    // Throws ParseError; every text except photoBase64 and directoryType is required.
    static RemoteLesson fromJson(const Json& object);
};
