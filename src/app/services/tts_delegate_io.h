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

private:
    TextToSpeechEngine& engine_;
    QString defaultLanguage_ = QStringLiteral("en-US");
};
