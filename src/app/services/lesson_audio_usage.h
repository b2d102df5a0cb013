#pragma once

#include <QString>
#include <QStringList>

// Which lessons of the open locale still play an audio reference, anywhere in their data
// (content, buttons, tables, cards, stories), so that deleting a clip can warn first.
class LessonAudioUsage {
public:
    // "the lesson "<name>"" for each lesson that mentions the reference, plain or as the content
    // editor escapes it; the lesson stored in skipFile (when given) is left out.
    static QStringList lessonsPlaying(const QString& reference, const QString& skipFile = QString());
};
