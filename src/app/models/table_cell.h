#pragma once

#include "io/json.h"
#include "models/parse_error.h"

#include <QString>

// One cell of a grammar table. The content may hold speech tags; isTtsTarget marks a cell
// whose text can be spoken.
struct TableCell {
    QString content;
    bool isTtsTarget = false;

    // Reads the object form {"content": ..., "isTtsTarget": ...}; "content" is required.
    // A type mismatch is written to the error log before the ParseError is passed on.
    static TableCell fromJson(const Json& object);
    // A cell given as plain text: speakable exactly when the text holds a speech tag, in
    // whatever letter case.
    static TableCell fromString(const QString& text);

    // Always the object form.
    Json toJson() const;
};
