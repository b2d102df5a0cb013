#include "qt_text_to_speech.h"

#include <QDebug>
#include <QLocale>
#include <QTextToSpeech>
#include <QVoice>

namespace {
std::unique_ptr<QTextToSpeech> createEngine()
{
    const QStringList engines = QTextToSpeech::availableEngines();
    for (const QString& preferred : {QStringLiteral("speechd"), QStringLiteral("flite")}) {
        if (engines.contains(preferred))
            return std::make_unique<QTextToSpeech>(preferred);
    }
    return std::make_unique<QTextToSpeech>();
}

// Picks the locale the engine offers that best fits a tag: the same language and territory,
// otherwise the same language.
std::optional<QLocale> bestLocale(const QList<QLocale>& offered, const QLocale& wanted)
{
    std::optional<QLocale> sameLanguage;
    for (const QLocale& locale : offered) {
        if (locale.language() != wanted.language())
            continue;
        if (locale.territory() == wanted.territory())
            return locale;
        if (!sameLanguage)
            sameLanguage = locale;
    }
    return sameLanguage;
}
}  // namespace

QtTextToSpeech::QtTextToSpeech() : engine_(createEngine()) {}

QtTextToSpeech::~QtTextToSpeech() = default;

bool QtTextToSpeech::setLanguage(const QString& languageTag)
{
    const QLocale wanted(languageTag);
    const std::optional<QLocale> locale = bestLocale(engine_->availableLocales(), wanted);
    if (!locale)
        return false;
    if (engine_->locale() != *locale)
        engine_->setLocale(*locale);
    // Some engines keep a voice of the old language after a locale change.
    const QList<QVoice> voices = engine_->availableVoices();
    if (!voices.isEmpty() && !voices.contains(engine_->voice()))
        engine_->setVoice(voices.first());
    return true;
}

void QtTextToSpeech::speak(const QString& text)
{
    engine_->say(text);
}

void QtTextToSpeech::stop()
{
    engine_->stop();
}

QStringList QtTextToSpeech::languages() const
{
    QStringList tags;
    for (const QLocale& locale : engine_->availableLocales())
        tags.append(locale.bcp47Name());
    return tags;
}
