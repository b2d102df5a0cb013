/*
 * Plays either a URL or in-memory bytes through one QMediaPlayer wired to one QAudioOutput. Each
 * play call stops the current sound first, so a new sound replaces the old one.
 */
#include "qt_audio_player.h"

#include <QAudioOutput>
#include <QDebug>
#include <QMediaPlayer>

QtAudioPlayer::QtAudioPlayer()
    : player_(std::make_unique<QMediaPlayer>()), output_(std::make_unique<QAudioOutput>())
{
    // Without an attached output, the player would play nothing audible.
    player_->setAudioOutput(output_.get());
    // Errors are only logged, so a failed sound never reaches the caller.
    QObject::connect(player_.get(), &QMediaPlayer::errorOccurred, player_.get(),
                     [](QMediaPlayer::Error, const QString& message) {
                         qWarning().noquote() << "Error playing audio:" << message;
                     });
}

QtAudioPlayer::~QtAudioPlayer()
{
    player_->stop();
}

void QtAudioPlayer::playUrl(const QUrl& url)
{
    player_->stop();
    // Clears a device left by playData, so the player reads the URL.
    player_->setSourceDevice(nullptr);
    player_->setSource(url);
    player_->play();
}

void QtAudioPlayer::playData(const QByteArray& data, const QString& nameHint)
{
    player_->stop();
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(data);
    buffer->open(QIODevice::ReadOnly);
    // The name hint lets the backend guess the format from the file ending.
    player_->setSourceDevice(buffer.get(), QUrl(nameHint));
    // The new buffer is installed before the move destroys the previous one, so the player never
    // points at a deleted device.
    buffer_ = std::move(buffer);
    player_->play();
}

void QtAudioPlayer::stop()
{
    player_->stop();
}
