#pragma once

#include <QString>
#include <optional>

class TextToSpeechEngine;

// Adapter between the speech service and the platform's speech engine. Remembers the default
// language and returns the engine to it after every utterance spoken in another language.
class TtsDelegate {
public:
    explicit TtsDelegate(TextToSpeechEngine& engine) : engine_(engine) {}

    void setLanguage(const QString& tag);
    void speak(const QString& text, const std::optional<QString>& language);
    QString defaultLanguage() const { return defaultLanguage_; }
    TextToSpeechEngine& engine() { return engine_; }

    // Why nothing can be spoken in `language` (the default language when absent): the engine
    // failed to start, or it has no voice for that language. Empty while the engine can speak it
    // or is still opening.
    std::optional<QString> unavailableReason(const std::optional<QString>& language = std::nullopt) const;
    // Writes how many languages the engine offers to the console, once it is open.
    void logLanguageCount() const;

private:
    bool hasVoiceFor(const QString& tag) const;

    TextToSpeechEngine& engine_;
    QString defaultLanguage_ = QStringLiteral("en-US");
};
