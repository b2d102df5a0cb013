#pragma once

#include "providers/exam_outcome.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <optional>

class QNetworkReply;

// Sends the result of an ended exam to the lesson server ("postexam.php") once, without retry.
// The answer arrives as one finished() signal. Destroying the sender aborts a request still
// under way and nothing is reported, so a screen that owns it may simply go away.
class ExamResultSender : public QObject {
    Q_OBJECT

public:
    enum class Outcome {
        Delivered,  // the server answered 200
        Refused,    // the server answered with another status; the detail is its body
        Failed,     // no answer at all (no connection, timeout, ...); the detail says why
    };
    Q_ENUM(Outcome)

    explicit ExamResultSender(QObject* parent = nullptr);
    ~ExamResultSender() override;

    // The compact UTF-8 JSON the server receives, keys in the order the server reads them.
    static QByteArray requestBody(const ExamOutcome& outcome);
    // The lesson server's base address followed by "postexam.php".
    static QUrl address();

    // Starts the request; finished() follows exactly once. A second call while one is under
    // way is ignored.
    void send(const ExamOutcome& outcome);
    bool isSending() const { return !reply_.isNull(); }

    // Replaces the application's transfer timeout, so tests need not wait for it.
    void setTimeoutForTests(int milliseconds) { timeoutMs_ = milliseconds; }

Q_SIGNALS:
    void finished(ExamResultSender::Outcome kind, const QString& detail);

private:
    void handleReply(QNetworkReply* reply);

    QPointer<QNetworkReply> reply_;
    std::optional<int> timeoutMs_;
};
