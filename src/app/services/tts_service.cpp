#include "services/tts_service.h"

#include "platform/plugin_registry.h"

TtsService& TtsService::instance()
{
    static TtsService service;
    return service;
}

TtsDelegate& TtsService::delegate()
{
    if (!delegate_)
        delegate_ = std::make_unique<TtsDelegate>(PluginRegistry::active().textToSpeech());
    return *delegate_;
}

void TtsService::setLanguage(const QString& tag) { delegate().setLanguage(tag); }

void TtsService::speak(const QString& text, const std::optional<QString>& language)
{
    delegate().speak(text, language);
}
