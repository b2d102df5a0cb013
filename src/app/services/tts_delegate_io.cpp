/*
 * Keeps a default language for the engine and judges whether speaking is possible. setLanguage
 * stores the tag even when the engine has no voice for it, so later availability checks and
 * per-utterance switches return to it. speak switches the language only around one utterance and
 * then goes back; unavailableReason looks at the engine's status first and checks voices only once
 * it is ready.
 */
#include "services/tts_delegate_io.h"

#include "platform/text_to_speech_engine.h"

#include <QDebug>
#include <QLocale>

void TtsDelegate::setLanguage(const QString& tag)
{
    // Stored before asking the engine, so a refused tag still becomes the default that
    // unavailableReason reports on.
    defaultLanguage_ = tag;
    qInfo().noquote() << "Attempting to set TTS language to:" << tag;
    if (engine_.setLanguage(tag))
        qInfo().noquote() << "TTS language set to:" << tag;
    else
        qInfo().noquote() << "TTS engine has no voice for" << tag << "- its default voice is used";
    logLanguageCount();
}

void TtsDelegate::logLanguageCount() const
{
    // Only the number: the full list runs to dozens of names and says nothing at a glance.
    if (engine_.status() == TextToSpeechEngine::Status::Ready)
        qInfo().noquote() << "Available TTS languages:" << engine_.languages().size();
}

void TtsDelegate::speak(const QString& text, const std::optional<QString>& language)
{
    if (language)
        engine_.setLanguage(*language);
    engine_.speak(text);
    if (language)
        engine_.setLanguage(defaultLanguage_);
}

std::optional<QString> TtsDelegate::unavailableReason(const std::optional<QString>& language) const
{
    switch (engine_.status()) {
    case TextToSpeechEngine::Status::Starting:
        // No reason while starting: the service's status listener checks again once the engine has
        // settled.
        return std::nullopt;
    case TextToSpeechEngine::Status::Failed:
        return engine_.failureReason().isEmpty() ? QStringLiteral("the speech engine could not start")
                                                 : engine_.failureReason();
    case TextToSpeechEngine::Status::Ready:
        break;
    }
    const QString tag = language.value_or(defaultLanguage_);
    if (!hasVoiceFor(tag))
        return QStringLiteral("the speech engine has no voice for %1").arg(tag);
    return std::nullopt;
}

// A voice of the same language will do ("es" speaks for "es-ES"), as the engine picks it.
bool TtsDelegate::hasVoiceFor(const QString& tag) const
{
    const QLocale::Language wanted = QLocale(tag).language();
    for (const QString& offered : engine_.languages()) {
        if (QLocale(offered).language() == wanted)
            return true;
    }
    return false;
}
