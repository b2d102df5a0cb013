/*
 * Process-wide speech front end that creates its delegate lazily from the active plugin registry's
 * engine and reports, through the unavailable signal, why speech cannot happen. The console
 * warning is written once until resetForTests, while the signal is emitted for every refused speak
 * call but only for the first failed availability check.
 */
#include "services/tts_service.h"

#include "platform/plugin_registry.h"
#include "platform/text_to_speech_engine.h"

#include <QDebug>

TtsService& TtsService::instance()
{
    static TtsService service;
    return service;
}

void TtsService::resetForTests()
{
    // Dropping the delegate makes the next call build a new one from whatever engine the registry
    // then offers.
    delegate_.reset();
    loggedUnavailable_ = false;
}

TtsDelegate& TtsService::delegate()
{
    if (!delegate_) {
        TextToSpeechEngine& engine = PluginRegistry::active().textToSpeech();
        delegate_ = std::make_unique<TtsDelegate>(engine);
        engine.setStatusListener([this, &engine] {
            // A listener of an engine that has since been replaced (tests) has nothing to say.
            if (delegate_ && &delegate_->engine() == &engine)
                onEngineStatusChanged();
        });
    }
    return *delegate_;
}

void TtsService::setLanguage(const QString& tag)
{
    delegate().setLanguage(tag);
    // An engine that is open already (or failed already) answers for the new language at once.
    checkAvailability();
}

void TtsService::speak(const QString& text, const std::optional<QString>& language)
{
    if (const std::optional<QString> reason = delegate().unavailableReason(language)) {
        reportUnavailable(*reason);
        return;
    }
    delegate().speak(text, language);
}

std::optional<QString> TtsService::unavailableReason() { return delegate().unavailableReason(); }

void TtsService::onEngineStatusChanged()
{
    if (delegate().engine().status() == TextToSpeechEngine::Status::Ready)
        delegate().logLanguageCount();
    checkAvailability();
}

void TtsService::checkAvailability()
{
    // Once a reason has been reported, later status and language changes stay silent, even when
    // the reason differs.
    if (loggedUnavailable_)
        return;
    if (const std::optional<QString> reason = delegate().unavailableReason())
        reportUnavailable(*reason);
}

void TtsService::reportUnavailable(const QString& reason)
{
    if (!loggedUnavailable_) {
        loggedUnavailable_ = true;
        qWarning().noquote() << "Speech is not available:" << reason;
    }
    Q_EMIT unavailable(reason);
}
