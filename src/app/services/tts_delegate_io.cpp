#include "services/tts_delegate_io.h"

#include "platform/text_to_speech_engine.h"

#include <QDebug>

void TtsDelegate::setLanguage(const QString& tag)
{
    defaultLanguage_ = tag;
    qInfo().noquote() << "Attempting to set TTS language to:" << tag;
    if (engine_.setLanguage(tag))
        qInfo().noquote() << "TTS language set to:" << tag;
    else
        qInfo().noquote() << "TTS engine has no voice for" << tag << "- its default voice is used";
    qInfo().noquote() << "Available TTS languages:" << engine_.languages().join(QStringLiteral(", "));
}

void TtsDelegate::speak(const QString& text, const std::optional<QString>& language)
{
    if (language)
        engine_.setLanguage(*language);
    engine_.speak(text);
    if (language)
        engine_.setLanguage(defaultLanguage_);
}
