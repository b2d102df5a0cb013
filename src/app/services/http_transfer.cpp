#include "services/http_transfer.h"

#include "services/my_http_overrides.h"

#include <QHttpMultiPart>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace {
std::optional<int> testTimeout;

// Errors of the transport itself (connection, proxy, protocol), as opposed to the ones Qt derives
// from an HTTP status: with these, whatever status arrived came with a body that is not whole.
bool isTransportError(QNetworkReply::NetworkError error)
{
    const int code = static_cast<int>(error);
    return (code >= 1 && code <= 199) || (code >= 301 && code <= 399);
}

QNetworkRequest requestFor(const QUrl& url)
{
    QNetworkRequest request = MyHttpOverrides::request(url);
    if (testTimeout)
        request.setTransferTimeout(*testTimeout);
    return request;
}
}  // namespace

HttpTransfer::HttpTransfer(QObject* parent) : QObject(parent) {}

HttpTransfer::~HttpTransfer()
{
    // The reply belongs to the shared client and would outlive us: cut it loose before aborting,
    // so that the abort reports to nobody.
    if (QNetworkReply* reply = reply_.data()) {
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void HttpTransfer::setTimeoutForTests(std::optional<int> milliseconds) { testTimeout = milliseconds; }

void HttpTransfer::get(const QUrl& url)
{
    send([&](QNetworkAccessManager& client) { return client.get(requestFor(url)); });
}

void HttpTransfer::post(const QUrl& url, const QByteArray& contentType, const QByteArray& body)
{
    send([&](QNetworkAccessManager& client) {
        QNetworkRequest request = requestFor(url);
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
        return client.post(request, body);
    });
}

void HttpTransfer::postMultipart(const QUrl& url, QHttpMultiPart* parts)
{
    std::unique_ptr<QHttpMultiPart> owned(parts);
    send([&](QNetworkAccessManager& client) {
        QNetworkReply* reply = client.post(requestFor(url), parts);
        owned.release()->setParent(reply);
        return reply;
    });
}

void HttpTransfer::send(const std::function<QNetworkReply*(QNetworkAccessManager&)>& request)
{
    if (isRunning())
        return;
    try {
        start(request(MyHttpOverrides::client()));
    } catch (const std::exception& error) {
        // Reported as any failure is, from the event loop, so that callers see no difference.
        const QString text = QString::fromUtf8(error.what());
        QTimer::singleShot(0, this, [this, text] {
            Result result;
            result.error = text;
            Q_EMIT finished(result);
        });
    }
}

void HttpTransfer::start(QNetworkReply* reply)
{
    reply_ = reply;
    body_.clear();
    bodyBytes_ = 0;
    connect(reply, &QNetworkReply::readyRead, this, &HttpTransfer::readAvailable);
    connect(reply, &QNetworkReply::downloadProgress, this, &HttpTransfer::progress);
    connect(reply, &QNetworkReply::finished, this, &HttpTransfer::handleFinished);
}

void HttpTransfer::readAvailable()
{
    // A reply that ended in an error (a timeout, say) is closed and has nothing left to read.
    if (reply_.isNull() || !reply_->isOpen())
        return;
    const QByteArray chunk = reply_->readAll();
    if (chunk.isEmpty())
        return;
    bodyBytes_ += chunk.size();
    if (bodyLimit_ && bodyBytes_ > *bodyLimit_) {
        stop(Result::Kind::TooLarge,
             QStringLiteral("The answer is larger than %1 bytes").arg(*bodyLimit_));
        return;
    }
    if (!sink_) {
        body_.append(chunk);
        return;
    }
    if (sink_->write(chunk) != chunk.size())
        stop(Result::Kind::Failed, QStringLiteral("Cannot write the download: %1").arg(sink_->errorString()));
}

void HttpTransfer::cancel()
{
    if (isRunning())
        stop(Result::Kind::Cancelled, QString());
}

void HttpTransfer::stop(Result::Kind kind, const QString& error)
{
    QNetworkReply* reply = reply_.data();
    reply_.clear();
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
    body_.clear();
    Result result;
    result.kind = kind;
    result.error = error;
    Q_EMIT finished(result);
}

void HttpTransfer::handleFinished()
{
    readAvailable();
    QNetworkReply* reply = reply_.data();
    if (!reply)
        return;  // stopped while reading the rest
    reply_.clear();
    reply->disconnect(this);
    reply->deleteLater();

    Result result;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = reply->error();
    if (status.isValid() && !isTransportError(error)) {
        result.kind = Result::Kind::Answered;
        result.status = status.toInt();
        result.reasonPhrase = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        result.body = std::move(body_);
    } else {
        result.kind = Result::Kind::Failed;
        // Only the transfer timeout aborts a reply that we did not abort ourselves.
        result.error = error == QNetworkReply::OperationCanceledError ? QStringLiteral("The request timed out")
                                                                      : reply->errorString();
    }
    body_.clear();
    Q_EMIT finished(result);
}
