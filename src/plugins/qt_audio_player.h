#pragma once

#include "platform/audio_player.h"

#include <QBuffer>
#include <memory>

class QAudioOutput;
class QMediaPlayer;

// Plays sounds with Qt Multimedia: one player, a new sound replaces the old one.
class QtAudioPlayer : public AudioPlayer {
public:
    QtAudioPlayer();
    ~QtAudioPlayer() override;

    void playUrl(const QUrl& url) override;
    void playData(const QByteArray& data, const QString& nameHint) override;
    void stop() override;

private:
    std::unique_ptr<QMediaPlayer> player_;
    std::unique_ptr<QAudioOutput> output_;
    std::unique_ptr<QBuffer> buffer_;
};
