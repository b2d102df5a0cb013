#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QHttpMultiPart;
class QNetworkAccessManager;
class QNetworkReply;
class QUrl;

// One HTTP request through the application's shared client (MyHttpOverrides: certificate checks,
// no https-to-http redirects, a transfer timeout), with what the lesson exchange needs on top:
// the body is counted as it arrives and the transfer stops once it passes a limit, it can go to
// a file instead of memory, progress is reported, and the transfer can be cancelled.
//
// Exactly one finished() follows a start. Destroying the transfer aborts a request still under
// way and reports nothing, so an object owned by a screen or a dialog simply goes with it. Do not
// delete the transfer from a slot connected to its own finished(): use deleteLater().
//
//     auto* transfer = new HttpTransfer(this);
//     transfer->setBodyLimit(16 * 1024 * 1024);
//     connect(transfer, &HttpTransfer::finished, this, [](const HttpTransfer::Result& result) { ... });
//     transfer->get(url);
class HttpTransfer : public QObject {
    Q_OBJECT

public:
    struct Result {
        enum class Kind {
            Answered,   // the server answered with a status (any status) and the whole body
            Failed,     // no complete answer: no connection, TLS failure, timeout, cut off; see error
            TooLarge,   // the body passed the limit and the transfer was stopped
            Cancelled,  // cancel() was called
        };
        Kind kind = Kind::Failed;
        int status = 0;
        QString reasonPhrase;
        // The body as received; empty when it went to a sink.
        QByteArray body;
        // Why there is no answer (Failed, TooLarge), in words for the user.
        QString error;

        bool isAnswered() const { return kind == Kind::Answered; }
        bool isOk() const { return kind == Kind::Answered && status == 200; }
    };

    explicit HttpTransfer(QObject* parent = nullptr);
    ~HttpTransfer() override;

    // The most body bytes accepted (counted after any content decoding); none by default.
    void setBodyLimit(qint64 bytes) { bodyLimit_ = bytes; }
    // Writes the body to sink instead of keeping it; the caller keeps the device open and alive
    // until finished().
    void setSink(QIODevice* sink) { sink_ = sink; }

    void get(const QUrl& url);
    void post(const QUrl& url, const QByteArray& contentType, const QByteArray& body);
    // Takes the parts over; their devices must be children of parts or outlive the transfer.
    void postMultipart(const QUrl& url, QHttpMultiPart* parts);

    // Stops the request; finished() reports Cancelled. Nothing happens when none is under way.
    void cancel();
    bool isRunning() const { return !reply_.isNull(); }

    // Replaces the application's transfer timeout for every transfer started afterwards, so that
    // tests of a server that never answers need not wait for it; none restores the default.
    static void setTimeoutForTests(std::optional<int> milliseconds);

Q_SIGNALS:
    // Bytes received so far and the expected total (-1 when the server did not say).
    void progress(qint64 received, qint64 total);
    void finished(const HttpTransfer::Result& result);

private:
    void send(const std::function<QNetworkReply*(QNetworkAccessManager&)>& request);
    void start(QNetworkReply* reply);
    void readAvailable();
    void handleFinished();
    void stop(Result::Kind kind, const QString& error);

    QPointer<QNetworkReply> reply_;
    std::optional<qint64> bodyLimit_;
    QPointer<QIODevice> sink_;
    QByteArray body_;
    qint64 bodyBytes_ = 0;
};
