#pragma once

#include <QString>

// Lesson HTML turned into a one-line label (a table title in a list or a title bar).
class MarkupText {
public:
    // The text with every tag removed: everything from a "<" to the next ">". Character
    // references are left as written.
    static QString withoutTags(const QString& html);
};
