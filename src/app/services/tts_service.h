#pragma once

#include "services/tts_delegate_io.h"

#include <QString>
#include <memory>
#include <optional>

// Speaks texts with the platform's speech engine (the active plugin registry's).
class TtsService {
public:
    static TtsService& instance();

    // Sets the engine's language and the default language it returns to.
    void setLanguage(const QString& tag);
    // Speaks text; with a language, in that language for this utterance only.
    void speak(const QString& text, const std::optional<QString>& language = std::nullopt);

    void resetForTests() { delegate_.reset(); }

private:
    TtsService() = default;
    TtsDelegate& delegate();

    std::unique_ptr<TtsDelegate> delegate_;
};
