#pragma once

#include <QString>

// Writes a large, realistic lesson set for benchmarks: an English ui.json and `lessonCount`
// lessons with formatted content, tables, flash cards, a mini story and exercises of every kind
// (about 10 KB each), and as many sound clips as a media-rich course carries.
class LessonSetGenerator {
public:
    // Returns the total number of bytes written.
    static qint64 write(const QString& root, int lessonCount);
    // Writes `count` clips of `bytesEach` bytes that do not compress (as real MP3 files do not)
    // to "en/audio/clip_<n>.mp3". Returns the number of bytes written.
    static qint64 writeClips(const QString& root, int count, int bytesEach);
};
