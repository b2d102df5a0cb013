#pragma once

#include "services/lesson_media_folder.h"

// The folder "audio" beside a lesson's file, where the content editor and the button editor keep
// the MP3 clips that lessons play. Content refers to a clip as locale + "/audio/" + file name,
// which the audio player resolves against the lesson set root.
class LessonAudioFolder : public LessonMediaFolder {
public:
    LessonAudioFolder(const QString& lessonFileLocation, const std::optional<QString>& root)
        : LessonMediaFolder(lessonFileLocation, root, QStringLiteral("audio"), QStringLiteral("Audio files"))
    {
    }

    static QString reference(const QString& locale, const QString& fileName)
    {
        return locale + QStringLiteral("/audio/") + fileName;
    }

    // The files whose names end in ".mp3", by name.
    QStringList mp3Names() const { return namesEndingIn(QStringLiteral(".mp3")); }
};
