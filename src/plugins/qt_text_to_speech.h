#pragma once

#include "platform/text_to_speech_engine.h"

#include <QList>
#include <QLocale>
#include <QObject>
#include <QStringList>
#include <chrono>
#include <functional>

class QTextToSpeech;
class QThread;
class QTimer;

// The desktop's speech engine through Qt TextToSpeech (speech-dispatcher on Linux, with flite as
// the fallback when speech-dispatcher is missing).
//
// The engine lives on a thread of its own for its whole life: opening speech-dispatcher takes
// seconds (it asks every voice module for its voices), and a speech server that stops answering
// blocks its client library without a time limit. Every call is queued to that thread in order,
// so the window never waits for speech. The languages the engine offers are read once it is open
// and kept here, so setLanguage() can answer at once.
//
// An engine that reports an error or offers no language when it opens is tried once more after a
// short pause; if that fails too, status() turns Failed with the reason. An engine that has not
// answered after the start timeout counts as failed as well (it turns Ready if it answers later).
class QtTextToSpeech : public QObject, public TextToSpeechEngine {
    Q_OBJECT

public:
    // Creates the Qt engine; called on the speech thread. The default takes speech-dispatcher,
    // then flite, then whatever Qt offers.
    using EngineFactory = std::function<QTextToSpeech*()>;

    static constexpr std::chrono::milliseconds kRetryDelay{2000};
    static constexpr std::chrono::milliseconds kStartTimeout{30000};

    explicit QtTextToSpeech(EngineFactory factory = {}, std::chrono::milliseconds retryDelay = kRetryDelay,
                            std::chrono::milliseconds startTimeout = kStartTimeout);
    ~QtTextToSpeech() override;

    bool setLanguage(const QString& languageTag) override;
    void speak(const QString& text) override;
    void stop() override;
    QStringList languages() const override;
    Status status() const override { return status_; }
    QString failureReason() const override { return failureReason_; }
    void setStatusListener(std::function<void()> listener) override { listener_ = std::move(listener); }

private:
    // Runs on the speech thread, after every call queued before it.
    template <typename Work>
    void onSpeechThread(Work work);
    void openEngine(int attempt);
    void applyLanguage(const QLocale& locale);
    // On the UI thread: what the speech thread found.
    void adoptLocales(const QList<QLocale>& locales);
    void giveUp(const QString& reason);
    void setStatus(Status status, const QString& reason = {});

    EngineFactory factory_;
    std::chrono::milliseconds retryDelay_;
    QThread* thread_;
    QObject* worker_;                 // lives on the speech thread; queued calls run through it
    QTextToSpeech* engine_ = nullptr; // used on the speech thread only
    QTimer* startTimer_;              // on the UI thread
    QList<QLocale> locales_;          // what the engine offers; read on the UI thread
    Status status_ = Status::Starting;
    QString failureReason_;
    std::function<void()> listener_;
};
