#pragma once

#include "platform/text_to_speech_engine.h"

#include <memory>

class QTextToSpeech;

// The desktop's speech engine through Qt TextToSpeech (speech-dispatcher on Linux, with flite as
// the fallback when speech-dispatcher is missing).
class QtTextToSpeech : public TextToSpeechEngine {
public:
    QtTextToSpeech();
    ~QtTextToSpeech() override;

    bool setLanguage(const QString& languageTag) override;
    void speak(const QString& text) override;
    void stop() override;
    QStringList languages() const override;

private:
    std::unique_ptr<QTextToSpeech> engine_;
};
