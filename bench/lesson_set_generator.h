#pragma once

#include <QString>

// Writes a large, realistic lesson set for benchmarks: an English ui.json and `lessonCount`
// lessons with formatted content, tables, flash cards, a mini story and exercises of every kind.
class LessonSetGenerator {
public:
    // Returns the total number of bytes written.
    static qint64 write(const QString& root, int lessonCount);
};
