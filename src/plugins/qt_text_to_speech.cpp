#include "qt_text_to_speech.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLocale>
#include <QTextToSpeech>
#include <QThread>
#include <QVariant>
#include <QVoice>

namespace {
QTextToSpeech* openEngine()
{
    const QStringList engines = QTextToSpeech::availableEngines();
    for (const QString& preferred : {QStringLiteral("speechd"), QStringLiteral("flite")}) {
        if (engines.contains(preferred))
            return new QTextToSpeech(preferred);
    }
    return new QTextToSpeech;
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

QtTextToSpeech::QtTextToSpeech()
{
    QThread* uiThread = thread();
    opener_ = QThread::create([this, uiThread] {
        QTextToSpeech* engine = openEngine();
        engine->moveToThread(uiThread);
        QMetaObject::invokeMethod(this, [this, engine] { adoptEngine(engine); }, Qt::QueuedConnection);
    });
    opener_->start();
}

QtTextToSpeech::~QtTextToSpeech()
{
    // The worker may still be opening the engine; its hand-over then never runs, so the
    // engine it made is left to the process end.
    opener_->wait();
    delete opener_;
    delete engine_;
}

void QtTextToSpeech::adoptEngine(QTextToSpeech* engine)
{
    engine_ = engine;
    connect(engine_, &QTextToSpeech::stateChanged, this, [](QTextToSpeech::State state) {
        qInfo().noquote() << "Speech engine state:" << QVariant::fromValue(state).toString();
    });
    for (const PendingCall& call : std::exchange(pending_, {})) {
        if (call.isLanguage)
            applyLanguage(call.value);
        else
            engine_->say(call.value);
    }
    qInfo().noquote() << "Speech engine ready with languages:" << languages().join(QStringLiteral(", "));
    Q_EMIT ready();
}

bool QtTextToSpeech::applyLanguage(const QString& languageTag)
{
    const std::optional<QLocale> locale = bestLocale(engine_->availableLocales(), QLocale(languageTag));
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

bool QtTextToSpeech::setLanguage(const QString& languageTag)
{
    if (engine_)
        return applyLanguage(languageTag);
    pending_.append({true, languageTag});
    return true;
}

void QtTextToSpeech::speak(const QString& text)
{
    if (engine_)
        engine_->say(text);
    else
        pending_.append({false, text});
}

void QtTextToSpeech::stop()
{
    pending_.removeIf([](const PendingCall& call) { return !call.isLanguage; });
    if (engine_)
        engine_->stop();
}

QStringList QtTextToSpeech::languages() const
{
    QStringList tags;
    if (!engine_)
        return tags;
    for (const QLocale& locale : engine_->availableLocales())
        tags.append(locale.bcp47Name());
    return tags;
}
