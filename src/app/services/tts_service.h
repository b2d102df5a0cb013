#pragma once

#include "services/tts_delegate_io.h"

#include <QObject>
#include <QString>
#include <memory>
#include <optional>

// Speaks texts with the platform's speech engine (the active plugin registry's).
//
// Speech may be unavailable: the engine failed to start (it retries once by itself) or has no
// voice for the language asked for. Then nothing is spoken; the reason goes to the console once
// per run, and unavailable() is emitted once when it becomes known and again at every request to
// speak, so that the root view can say it in a message bar while the speaking controls stay usable.
class TtsService : public QObject {
    Q_OBJECT

public:
    static TtsService& instance();

    // Sets the engine's language and the default language it returns to.
    void setLanguage(const QString& tag);
    // Speaks text; with a language, in that language for this utterance only.
    void speak(const QString& text, const std::optional<QString>& language = std::nullopt);
    // Why speech in the default language cannot be used; empty while it can or while the engine
    // is still opening.
    std::optional<QString> unavailableReason();

    void resetForTests();

Q_SIGNALS:
    // Speech cannot be used, for `reason` (a sentence without a capital and a full stop).
    void unavailable(const QString& reason);

private:
    TtsService() = default;
    TtsDelegate& delegate();
    void onEngineStatusChanged();
    // Reports the first time speech turns out to be unavailable.
    void checkAvailability();
    void reportUnavailable(const QString& reason);

    std::unique_ptr<TtsDelegate> delegate_;
    bool loggedUnavailable_ = false;
};
