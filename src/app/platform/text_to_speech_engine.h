#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The platform's speech engine.
class TextToSpeechEngine {
public:
    // Starting: the engine is still opening (it may take seconds); Ready: it can speak; Failed: it
    // could not start, failureReason() says why.
    enum class Status { Starting, Ready, Failed };

    virtual ~TextToSpeechEngine() = default;
    // Selects the voice language by tag ("es-ES"); false when the engine has no such language.
    virtual bool setLanguage(const QString& languageTag) = 0;
    virtual void speak(const QString& text) = 0;
    virtual void stop() = 0;
    // Language tags the engine can speak.
    virtual QStringList languages() const = 0;

    // An engine that opens at once and never fails need not override these.
    virtual Status status() const { return Status::Ready; }
    virtual QString failureReason() const { return {}; }
    // Called on the UI thread after every change of status().
    virtual void setStatusListener(std::function<void()> listener) { (void)listener; }
};
