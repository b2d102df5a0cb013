#pragma once

#include "io/json.h"
#include "models/parse_error.h"
#include "models/mini_story_line.h"

#include <QList>
#include <QString>

// A short story told as a chat dialogue, revealed line by line.
struct MiniStory {
    QString title;
    QList<MiniStoryLine> lines;

    // Throws ParseError; "lines" is required.
    static MiniStory fromJson(const Json& object);
    Json toJson() const;

    MiniStory copyWith(QString newTitle, QList<MiniStoryLine> newLines) const;
};
