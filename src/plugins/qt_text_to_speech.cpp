#include "qt_text_to_speech.h"

#include <QDebug>
#include <QTextToSpeech>
#include <QThread>
#include <QVariant>
#include <QVoice>

namespace {
constexpr unsigned long kShutdownWaitMilliseconds = 2000;

QTextToSpeech* createEngine()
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

QtTextToSpeech::QtTextToSpeech() : thread_(new QThread), worker_(new QObject)
{
    thread_->setObjectName(QStringLiteral("speech"));
    worker_->moveToThread(thread_);
    thread_->start();
    onSpeechThread([this] { openEngine(); });
}

QtTextToSpeech::~QtTextToSpeech()
{
    onSpeechThread([this] {
        delete engine_;
        engine_ = nullptr;
    });
    thread_->quit();
    // A speech server that hangs keeps the thread busy; the process then ends without it.
    if (thread_->wait(kShutdownWaitMilliseconds)) {
        delete worker_;
        delete thread_;
    }
}

template <typename Work>
void QtTextToSpeech::onSpeechThread(Work work)
{
    QMetaObject::invokeMethod(worker_, std::move(work), Qt::QueuedConnection);
}

void QtTextToSpeech::openEngine()
{
    engine_ = createEngine();
    QObject::connect(engine_, &QTextToSpeech::stateChanged, engine_, [](QTextToSpeech::State state) {
        qInfo().noquote() << "Speech engine state:" << QVariant::fromValue(state).toString();
    });
    const QList<QLocale> locales = engine_->availableLocales();
    QMetaObject::invokeMethod(this, [this, locales] { adoptLocales(locales); }, Qt::QueuedConnection);
}

void QtTextToSpeech::adoptLocales(const QList<QLocale>& locales)
{
    locales_ = locales;
    ready_ = true;
    qInfo().noquote() << "Speech engine ready with languages:" << languages().join(QStringLiteral(", "));
    Q_EMIT ready();
}

void QtTextToSpeech::applyLanguage(const QLocale& wanted)
{
    const std::optional<QLocale> locale = bestLocale(engine_->availableLocales(), wanted);
    if (!locale)
        return;
    if (engine_->locale() != *locale)
        engine_->setLocale(*locale);
    // Some engines keep a voice of the old language after a locale change.
    const QList<QVoice> voices = engine_->availableVoices();
    if (!voices.isEmpty() && !voices.contains(engine_->voice()))
        engine_->setVoice(voices.first());
}

bool QtTextToSpeech::setLanguage(const QString& languageTag)
{
    const QLocale wanted(languageTag);
    // Until the engine is open its languages are unknown; the change is applied when it is.
    if (ready_ && !bestLocale(locales_, wanted))
        return false;
    onSpeechThread([this, wanted] { applyLanguage(wanted); });
    return true;
}

void QtTextToSpeech::speak(const QString& text)
{
    onSpeechThread([this, text] { engine_->say(text); });
}

void QtTextToSpeech::stop()
{
    onSpeechThread([this] { engine_->stop(); });
}

QStringList QtTextToSpeech::languages() const
{
    QStringList tags;
    for (const QLocale& locale : locales_)
        tags.append(locale.bcp47Name());
    return tags;
}
