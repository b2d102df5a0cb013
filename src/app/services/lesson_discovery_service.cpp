/*
 * Builds the lesson server's addresses and request body, reads its JSON answers into a lesson list
 * or a single lesson, and starts the HTTP requests that join the two. getPublicLessons and
 * getPrivateLesson each create an HttpTransfer through answeredBy, which caps the body size and
 * routes the finished result. A 200 body goes through readPublicLessons or readPrivateLesson, any
 * other status gives an empty answer, and a request without an answer gives an answer holding only
 * a problem text. Parse failures become a problem text built by unreadable, while downloadAddress
 * throws for an unusable path part.
 */
#include "services/lesson_discovery_service.h"

#include "io/json_document.h"
#include "services/app_exception.h"
#include "services/http_transfer.h"
#include "services/service_urls.h"

#include <QDebug>
#include <QObject>

namespace {
// The language value that means no filter: publicLessonsAddress sends no "lang" query for it, just
// as for an empty language.
const QString kAllLanguages = QStringLiteral("all");

QString unreadable(const QString& detail)
{
    return QStringLiteral("The lesson server's answer could not be read: ") + detail;
}

// A request that ended without a usable answer.
QString withoutAnswer(const HttpTransfer::Result& result)
{
    // A body over the limit did arrive, so it is reported as an unreadable answer; every other
    // kind of failure gets the "could not be reached" wording.
    if (result.kind == HttpTransfer::Result::Kind::TooLarge)
        return unreadable(result.error);
    return QStringLiteral("The lesson server could not be reached: ") + result.error;
}

// The answer as a JSON object; throws with a reason when it is none.
Json parseAnswer(const QByteArray& body)
{
    Json answer = JsonDocument::parse(body);
    // Arrays, strings and numbers parse but are refused here, so callers can use find on the
    // result without checking its type.
    if (!answer.is_object())
        throw std::runtime_error("it is not a JSON object");
    return answer;
}

bool isSuccess(const Json& answer)
{
    // A missing key, a non-boolean such as "true" or 1, or false all count as no success; only the
    // JSON value true passes.
    const auto found = answer.find("success");
    return found != answer.end() && found->is_boolean() && found->get<bool>();
}

// One segment of a download path: percent-encoded, and never one that walks up or stays put.
QString pathSegment(const QString& part, const char* name)
{
    // Percent-encoding leaves '.' alone, so these three must be refused here; '/' and other
    // reserved characters are encoded, so "a/b" becomes the single segment "a%2Fb".
    if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
        throw AppException(QStringLiteral("The lesson server gave an unusable %1: \"%2\"")
                               .arg(QString::fromLatin1(name), part));
    return QString::fromLatin1(QUrl::toPercentEncoding(part));
}

// A request owned by context whose end reaches `answer` once: the body of a 200 read by `read`,
// nothing for any other status, and the reason when no answer came. A cancelled request reaches
// nobody.
template <typename Answer>
HttpTransfer* answeredBy(QObject* context, std::function<void(const Answer&)> answer,
                         Answer (*read)(const QByteArray& body))
{
    // The transfer is a child of context and the connection uses context as receiver, so
    // destroying context takes the request with it and the callback never runs.
    auto* transfer = new HttpTransfer(context);
    transfer->setBodyLimit(LessonDiscoveryService::kMaxAnswerBytes);
    QObject::connect(transfer, &HttpTransfer::finished, context,
                     [transfer, answer = std::move(answer), read](const HttpTransfer::Result& result) {
                         // The transfer is the sender of the running signal, so it is deleted
                         // later rather than at once.
                         transfer->deleteLater();
                         // For a failure, Answer{{}, text} fills the second member, which is the
                         // problem in both PublicLessons and PrivateLesson; a cancelled request
                         // calls nothing.
                         if (result.isOk())
                             answer(read(result.body));
                         else if (result.isAnswered())
                             answer(Answer{});
                         else if (result.kind != HttpTransfer::Result::Kind::Cancelled)
                             answer(Answer{{}, withoutAnswer(result)});
                     });
    return transfer;
}
}  // namespace

QUrl LessonDiscoveryService::publicLessonsAddress(const QString& language)
{
    QUrl url(ServiceUrls::lessonServerBaseUrl() + QStringLiteral("getlessons.php"));
    // For "de" this gives "getlessons.php?lang=de"; "a b" gives "lang=a%20b", and StrictMode keeps
    // that encoded query as written.
    if (!language.isEmpty() && language != kAllLanguages)
        url.setQuery(QStringLiteral("lang=") + QString::fromLatin1(QUrl::toPercentEncoding(language)),
                     QUrl::StrictMode);
    return url;
}

QUrl LessonDiscoveryService::privateLessonAddress()
{
    // The same address as the unfiltered public list; getPrivateLesson sends it as a POST with a
    // JSON body.
    return QUrl(ServiceUrls::lessonServerBaseUrl() + QStringLiteral("getlessons.php"));
}

QByteArray LessonDiscoveryService::privateLessonRequest(const QString& code)
{
    Json body = Json::object();
    body["code"] = JsonDocument::fromText(code);
    return JsonDocument::toCompactUtf8(body);
}

QUrl LessonDiscoveryService::downloadAddress(const RemoteLesson& item)
{
    // The directory type is checked first, so it is refused when empty, "." or ".." even for types
    // that take no language segment.
    const QString type = pathSegment(item.directoryType, "directory type");
    QString path = QStringLiteral("lessonsets/") + type + QLatin1Char('/');
    // The raw type is compared: "public", "de", "abc" gives
    // "lessonsets/public/de/abc.lessonsets.zip", while another type gives
    // "lessonsets/<type>/abc.lessonsets.zip".
    if (item.directoryType == QLatin1String("public") || item.directoryType == QLatin1String("unapproved"))
        path += pathSegment(item.language, "language") + QLatin1Char('/');
    path += pathSegment(item.code, "code") + QStringLiteral(".lessonsets.zip");
    return QUrl(ServiceUrls::lessonServerBaseUrl() + path, QUrl::StrictMode);
}

LessonDiscoveryService::PublicLessons LessonDiscoveryService::readPublicLessons(const QByteArray& body)
{
    Json answer;
    try {
        answer = parseAnswer(body);
    } catch (const std::exception& error) {
        // Unparsable JSON or a non-object gives no lessons and the reason as problem.
        return {{}, unreadable(QString::fromUtf8(error.what()))};
    }
    // The server declined, so this is an empty list with no problem.
    if (!isSuccess(answer))
        return {};
    const auto lessons = answer.find("lessons");
    if (lessons == answer.end() || !lessons->is_array())
        return {{}, unreadable(QStringLiteral("it holds no list of lessons"))};

    // One broken item does not cost the learner the others.
    PublicLessons result;
    std::optional<QString> firstProblem;
    int skipped = 0;
    for (const Json& element : *lessons) {
        try {
            // Only ParseError is caught per item; the first message is kept for the log line and a
            // possible problem text.
            result.lessons.append(RemoteLesson::fromJson(element));
        } catch (const ParseError& error) {
            ++skipped;
            if (!firstProblem)
                firstProblem = QString::fromUtf8(error.what());
        }
    }
    if (skipped > 0) {
        qInfo().noquote() << "Info: Skipped" << skipped << "unreadable item(s) of the lesson list:" << *firstProblem;
        // The list is unusable only when every item failed: 3 broken of 5 gives 2 lessons and no
        // problem, and an empty "lessons" array gives no lessons and no problem.
        if (result.lessons.isEmpty())
            result.problem = unreadable(*firstProblem);
    }
    return result;
}

LessonDiscoveryService::PrivateLesson LessonDiscoveryService::readPrivateLesson(const QByteArray& body)
{
    try {
        const Json answer = parseAnswer(body);
        if (!isSuccess(answer))
            return {};
        const auto found = answer.find("lesson");
        if (found == answer.end())
            throw std::runtime_error("it holds no lesson");
        // A copy, because the directory type may be written into it.
        Json lesson = *found;
        // The server may name the item's directory type beside it rather than inside it.
        if (lesson.is_object() && answer.contains("directoryType"))
            lesson["directoryType"] = answer.at("directoryType");
        return {RemoteLesson::fromJson(lesson), std::nullopt};
    } catch (const std::exception& error) {
        // Every exception, also one from RemoteLesson::fromJson, becomes a problem without a
        // lesson.
        return {std::nullopt, unreadable(QString::fromUtf8(error.what()))};
    }
}

HttpTransfer* LessonDiscoveryService::getPublicLessons(const QString& language, QObject* context,
                                                       std::function<void(const PublicLessons&)> answer)
{
    HttpTransfer* transfer = answeredBy(context, std::move(answer), &readPublicLessons);
    // The request starts only once answeredBy has connected finished, so no end can be missed.
    transfer->get(publicLessonsAddress(language));
    return transfer;
}

HttpTransfer* LessonDiscoveryService::getPrivateLesson(const QString& code, QObject* context,
                                                       std::function<void(const PrivateLesson&)> answer)
{
    HttpTransfer* transfer = answeredBy(context, std::move(answer), &readPrivateLesson);
    // POSTs {"code": code} as JSON to the same address as the public list.
    transfer->post(privateLessonAddress(), QByteArrayLiteral("application/json"), privateLessonRequest(code));
    return transfer;
}
