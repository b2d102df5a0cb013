#pragma once

#include <QString>
#include <QStringList>

// The platform's speech engine.
class TextToSpeechEngine {
public:
    virtual ~TextToSpeechEngine() = default;
    // Selects the voice language by tag ("es-ES"); false when the engine has no such language.
    virtual bool setLanguage(const QString& languageTag) = 0;
    virtual void speak(const QString& text) = 0;
    virtual void stop() = 0;
    // Language tags the engine can speak.
    virtual QStringList languages() const = 0;
};
