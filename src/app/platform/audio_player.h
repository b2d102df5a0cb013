#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// Plays one sound at a time. A new sound replaces the one playing.
class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;
    // Streams a web address or plays a local file URL.
    virtual void playUrl(const QUrl& url) = 0;
    // Plays sound data held in memory (built-in assets).
    virtual void playData(const QByteArray& data, const QString& nameHint) = 0;
    virtual void stop() = 0;
};
