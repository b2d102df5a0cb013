#include "services/dictionary_service.h"

#include "io/json_document.h"
#include "services/my_http_overrides.h"
#include "services/service_urls.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>
#include <exception>

namespace {
constexpr int kStatusOk = 200;
const QString kLookupPath = QStringLiteral("/api/v1/dicservice.json/lookup");

QString exceptionText(const QString& message) { return QStringLiteral("Exception: ") + message; }

std::optional<int> statusOf(const QNetworkReply* reply)
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return std::nullopt;
    return status.toInt();
}
}  // namespace

DictionaryService::DictionaryService(QObject* parent) : QObject(parent) {}

DictionaryService::~DictionaryService() { abandon(); }

QString DictionaryService::teachingLanguageCode(const QString& teaching)
{
    return teaching.section(QLatin1Char('-'), 0, 0);
}

QString DictionaryService::answerLanguageCode(const QLocale& system)
{
    // QLocale reads deprecated codes as the language they stand for ("iw" is Hebrew), and
    // languageToCode gives that language's current code.
    const QLocale::Language language = system.language();
    if (language == QLocale::C || language == QLocale::AnyLanguage)
        return QStringLiteral("en");
    return QLocale::languageToCode(language);
}

QString DictionaryService::languagePair(const QString& teaching, const QLocale& system)
{
    return teachingLanguageCode(teaching) + QLatin1Char('-') + answerLanguageCode(system);
}

QUrl DictionaryService::lookupUrl(const QString& key, const QString& word, const QString& languagePair)
{
    QString host = ServiceUrls::dictionaryHost();
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    // Built by hand so that every value is encoded in full ("+" and "&" included), which
    // QUrlQuery leaves to the server's reading.
    const auto encoded = [](const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); };
    const QString query = QStringLiteral("key=") + encoded(key) + QStringLiteral("&lang=") + encoded(languagePair)
                          + QStringLiteral("&text=") + encoded(word);
    QUrl url(host + kLookupPath);
    url.setQuery(query, QUrl::StrictMode);
    return url;
}

QString DictionaryService::consoleLine(const Json& answer)
{
    QString text = QString::fromUtf8(JsonDocument::toCompactUtf8(answer));
    if (text.size() > kLoggedAnswerChars)
        text = text.left(kLoggedAnswerChars) + QStringLiteral("... (%1 characters)").arg(text.size());
    return QStringLiteral("API Response: ") + text;
}

void DictionaryService::lookupWord(const QString& key, const QString& word, const QString& languagePair)
{
    abandon();
    key_ = key;
    tooLarge_ = false;
    QNetworkReply* reply = nullptr;
    try {
        QNetworkRequest request = MyHttpOverrides::request(lookupUrl(key, word, languagePair));
        if (timeoutMs_)
            request.setTransferTimeout(*timeoutMs_);
        reply = MyHttpOverrides::client().get(request);
    } catch (const std::exception& error) {
        fail(exceptionText(QString::fromUtf8(error.what())));
        return;
    }
    reply_ = reply;
    connect(reply, &QNetworkReply::downloadProgress, this,
            [this, reply](qint64 received, qint64 total) { watchSize(reply, received, total); });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { handleReply(reply); });
}

void DictionaryService::abandon()
{
    // The reply belongs to the shared client and would outlive us: cut it loose before
    // aborting, so the abort reports to nobody.
    if (QNetworkReply* reply = reply_.data()) {
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    reply_.clear();
}

void DictionaryService::watchSize(QNetworkReply* reply, qint64 received, qint64 total)
{
    // The declared length is refused before the body comes; a body without one is cut off as
    // soon as it grows past the limit.
    if ((received > kMaxAnswerBytes || total > kMaxAnswerBytes) && reply->isRunning()) {
        tooLarge_ = true;
        disconnect(reply, &QNetworkReply::downloadProgress, this, nullptr);
        reply->abort();
    }
}

void DictionaryService::handleReply(QNetworkReply* reply)
{
    reply_.clear();
    reply->deleteLater();
    const std::optional<int> status = statusOf(reply);
    if (status && *status != kStatusOk) {
        fail(exceptionText(QStringLiteral("Failed to lookup word")));
        return;
    }
    if (tooLarge_ || reply->bytesAvailable() > kMaxAnswerBytes) {
        fail(exceptionText(QStringLiteral("The dictionary's answer is larger than %1 KB").arg(kMaxAnswerBytes / 1024)));
        return;
    }
    if (reply->error() != QNetworkReply::NoError || !status) {
        fail(failureText(reply));
        return;
    }
    try {
        const Json answer = JsonDocument::parse(reply->readAll());
        Q_EMIT answered(answer);
    } catch (const std::exception& error) {
        fail(QString::fromUtf8(error.what()));
    }
}

QString DictionaryService::failureText(QNetworkReply* reply) const
{
    // The transfer timeout aborts the reply, which Qt words as a plain cancellation.
    if (reply->error() == QNetworkReply::OperationCanceledError)
        return exceptionText(QStringLiteral("The request timed out"));
    // Some of Qt's messages quote the whole address; the query, and the key in it, go.
    QString text = reply->errorString();
    const QUrl url = reply->url();
    const QString withoutQuery = url.toString(QUrl::RemoveQuery);
    for (const QString& quoted : {url.toString(), url.toString(QUrl::FullyEncoded), url.toDisplayString()})
        text.replace(quoted, withoutQuery);
    return exceptionText(text);
}

void DictionaryService::fail(QString errorText)
{
    // A last guard: whatever a message quotes (a server's echo in a broken body, say), the key
    // is not shown.
    if (!key_.isEmpty()) {
        errorText.replace(key_, QStringLiteral("***"));
        errorText.replace(QString::fromLatin1(QUrl::toPercentEncoding(key_)), QStringLiteral("***"));
    }
    Q_EMIT failed(errorText);
}
