#include "services/exam_result_sender.h"

#include "io/json_document.h"
#include "models/lesson.h"
#include "services/my_http_overrides.h"
#include "services/service_urls.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <exception>

namespace {
constexpr int kStatusOk = 200;
}  // namespace

ExamResultSender::ExamResultSender(QObject* parent) : QObject(parent) {}

ExamResultSender::~ExamResultSender()
{
    // The reply belongs to the shared client and would outlive us: cut it loose before
    // aborting, so the abort reports to nobody.
    if (QNetworkReply* reply = reply_.data()) {
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

QByteArray ExamResultSender::requestBody(const ExamOutcome& outcome)
{
    const Lesson* lesson = outcome.lesson.get();
    Json body = Json::object();
    body["studentName"] = JsonDocument::fromText(outcome.studentName);
    body["lessonName"] = JsonDocument::fromText(lesson ? lesson->lessonName : QString());
    body["score"] = outcome.score;
    body["totalScore"] = lesson ? lesson->totalScore() : 0;
    body["timeTaken"] = outcome.timeTakenSeconds;
    body["mistakes"] = JsonDocument::fromTextList(outcome.mistakes);
    // A lesson without an address is never sent; null keeps "absent" apart from "".
    body["examEmail"] = JsonDocument::fromOptionalText(lesson ? lesson->examEmail : std::nullopt);
    return JsonDocument::toCompactUtf8(body);
}

QUrl ExamResultSender::address()
{
    return QUrl(ServiceUrls::lessonServerBaseUrl() + QStringLiteral("postexam.php"));
}

void ExamResultSender::send(const ExamOutcome& outcome)
{
    if (isSending())
        return;
    QNetworkReply* reply = nullptr;
    try {
        QNetworkRequest request = MyHttpOverrides::request(address());
        request.setRawHeader("Content-Type", "application/json");
        if (timeoutMs_)
            request.setTransferTimeout(*timeoutMs_);
        reply = MyHttpOverrides::client().post(request, requestBody(outcome));
    } catch (const std::exception& error) {
        Q_EMIT finished(Outcome::Failed, QString::fromUtf8(error.what()));
        return;
    }
    reply_ = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { handleReply(reply); });
}

void ExamResultSender::handleReply(QNetworkReply* reply)
{
    reply_.clear();
    reply->deleteLater();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Only the status is read; the body matters only to explain a refusal.
    if (!status.isValid()) {
        // The transfer timeout aborts the reply, which Qt words as a plain cancellation.
        const bool timedOut = reply->error() == QNetworkReply::OperationCanceledError;
        Q_EMIT finished(Outcome::Failed, timedOut ? QStringLiteral("The request timed out") : reply->errorString());
    } else if (status.toInt() == kStatusOk) {
        Q_EMIT finished(Outcome::Delivered, QString());
    } else {
        Q_EMIT finished(Outcome::Refused, QString::fromUtf8(reply->readAll()));
    }
}
