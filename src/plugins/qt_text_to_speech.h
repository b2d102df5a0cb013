#pragma once

#include "platform/text_to_speech_engine.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QTextToSpeech;
class QThread;

// The desktop's speech engine through Qt TextToSpeech (speech-dispatcher on Linux, with flite as
// the fallback when speech-dispatcher is missing).
//
// Opening speech-dispatcher takes seconds (it asks every voice module for its voices), so the
// engine is opened on a worker thread and handed to the UI thread when ready. Until then the
// wanted language and the texts to speak are kept and applied in order once it is ready.
class QtTextToSpeech : public QObject, public TextToSpeechEngine {
    Q_OBJECT

public:
    QtTextToSpeech();
    ~QtTextToSpeech() override;

    bool setLanguage(const QString& languageTag) override;
    void speak(const QString& text) override;
    void stop() override;
    QStringList languages() const override;

    bool isReady() const { return engine_ != nullptr; }

Q_SIGNALS:
    void ready();

private:
    void adoptEngine(QTextToSpeech* engine);
    bool applyLanguage(const QString& languageTag);

    QThread* opener_ = nullptr;
    QTextToSpeech* engine_ = nullptr;
    // Calls made before the engine was ready, in order: a language change or a text to speak.
    struct PendingCall {
        bool isLanguage;
        QString value;
    };
    QList<PendingCall> pending_;
};
