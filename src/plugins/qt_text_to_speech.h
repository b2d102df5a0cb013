#pragma once

#include "platform/text_to_speech_engine.h"

#include <QList>
#include <QLocale>
#include <QObject>
#include <QStringList>

class QTextToSpeech;
class QThread;

// The desktop's speech engine through Qt TextToSpeech (speech-dispatcher on Linux, with flite as
// the fallback when speech-dispatcher is missing).
//
// The engine lives on a thread of its own for its whole life: opening speech-dispatcher takes
// seconds (it asks every voice module for its voices), and a speech server that stops answering
// blocks its client library without a time limit. Every call is queued to that thread in order,
// so the window never waits for speech. The languages the engine offers are read once it is open
// and kept here, so setLanguage() can answer at once.
class QtTextToSpeech : public QObject, public TextToSpeechEngine {
    Q_OBJECT

public:
    QtTextToSpeech();
    ~QtTextToSpeech() override;

    bool setLanguage(const QString& languageTag) override;
    void speak(const QString& text) override;
    void stop() override;
    QStringList languages() const override;

    bool isReady() const { return ready_; }

Q_SIGNALS:
    void ready();

private:
    // Runs on the speech thread, after every call queued before it.
    template <typename Work>
    void onSpeechThread(Work work);
    void openEngine();
    void applyLanguage(const QLocale& locale);
    void adoptLocales(const QList<QLocale>& locales);

    QThread* thread_;
    QObject* worker_;                 // lives on the speech thread; queued calls run through it
    QTextToSpeech* engine_ = nullptr; // used on the speech thread only
    QList<QLocale> locales_;          // what the engine offers; read on the UI thread
    bool ready_ = false;
};
