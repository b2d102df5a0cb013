#include "qt_text_to_speech.h"

#include <QDebug>
#include <QTextToSpeech>
#include <QThread>
#include <QTimer>
#include <QVariant>
#include <QVoice>

namespace {
constexpr unsigned long kShutdownWaitMilliseconds = 2000;

QTextToSpeech* createDefaultEngine()
{
    const QStringList engines = QTextToSpeech::availableEngines();
    for (const QString& preferred : {QStringLiteral("speechd"), QStringLiteral("flite")}) {
        if (engines.contains(preferred))
            return new QTextToSpeech(preferred);
    }
    return new QTextToSpeech;
}

// Why an engine just created cannot be used; empty when it can.
QString problemOf(const QTextToSpeech& engine)
{
    if (engine.state() == QTextToSpeech::Error) {
        const QString reason = engine.errorString();
        return reason.isEmpty() ? QStringLiteral("the speech engine could not start") : reason;
    }
    if (engine.availableLocales().isEmpty())
        return QStringLiteral("the speech engine offers no language");
    return {};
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

QtTextToSpeech::QtTextToSpeech(EngineFactory factory, std::chrono::milliseconds retryDelay,
                               std::chrono::milliseconds startTimeout)
    : factory_(factory ? std::move(factory) : EngineFactory(&createDefaultEngine)), retryDelay_(retryDelay),
      thread_(new QThread), worker_(new QObject), startTimer_(new QTimer(this))
{
    thread_->setObjectName(QStringLiteral("speech"));
    worker_->moveToThread(thread_);
    thread_->start();
    startTimer_->setSingleShot(true);
    startTimer_->setInterval(startTimeout);
    connect(startTimer_, &QTimer::timeout, this, [this] {
        if (status_ == Status::Starting)
            giveUp(QStringLiteral("the speech engine gave no answer for %1 s")
                       .arg(startTimer_->interval() / 1000));
    });
    startTimer_->start();
    onSpeechThread([this] { openEngine(1); });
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

// On the speech thread. A speech server that is still starting (or was just restarted) often
// refuses the first connection, so a failed start is tried once more.
void QtTextToSpeech::openEngine(int attempt)
{
    engine_ = factory_();
    const QString problem = engine_ ? problemOf(*engine_) : QStringLiteral("no speech engine is installed");
    if (problem.isEmpty()) {
        QObject::connect(engine_, &QTextToSpeech::stateChanged, engine_, [](QTextToSpeech::State state) {
            qInfo().noquote() << "Speech engine state:" << QVariant::fromValue(state).toString();
        });
        const QList<QLocale> locales = engine_->availableLocales();
        QMetaObject::invokeMethod(this, [this, locales] { adoptLocales(locales); }, Qt::QueuedConnection);
        return;
    }
    delete engine_;
    engine_ = nullptr;
    if (attempt == 1) {
        qInfo().noquote() << "Speech engine could not start (" + problem + "), trying once more";
        QTimer::singleShot(retryDelay_, worker_, [this] { openEngine(2); });
        return;
    }
    QMetaObject::invokeMethod(this, [this, problem] { giveUp(problem); }, Qt::QueuedConnection);
}

void QtTextToSpeech::adoptLocales(const QList<QLocale>& locales)
{
    locales_ = locales;
    startTimer_->stop();
    qInfo().noquote() << "Speech engine ready with" << locales.size() << "languages";
    setStatus(Status::Ready);
}

void QtTextToSpeech::giveUp(const QString& reason)
{
    startTimer_->stop();
    setStatus(Status::Failed, reason);
}

void QtTextToSpeech::setStatus(Status status, const QString& reason)
{
    status_ = status;
    failureReason_ = reason;
    if (listener_)
        listener_();
}

void QtTextToSpeech::applyLanguage(const QLocale& wanted)
{
    if (!engine_)
        return;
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
    if (status_ == Status::Ready && !bestLocale(locales_, wanted))
        return false;
    onSpeechThread([this, wanted] { applyLanguage(wanted); });
    return true;
}

void QtTextToSpeech::speak(const QString& text)
{
    onSpeechThread([this, text] {
        if (engine_)
            engine_->say(text);
    });
}

void QtTextToSpeech::stop()
{
    onSpeechThread([this] {
        if (engine_)
            engine_->stop();
    });
}

QStringList QtTextToSpeech::languages() const
{
    QStringList tags;
    for (const QLocale& locale : locales_)
        tags.append(locale.bcp47Name());
    return tags;
}
