#pragma once

#include "models/remote_lesson.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

class HttpTransfer;
class QObject;

// Asks the lesson server what it offers: the public items of a language ("getlessons.php" with
// GET) and one item by its code ("getlessons.php" with a JSON POST). Stateless; each request is
// an HttpTransfer owned by the caller's context object, so a screen that goes away takes its
// request with it and is never called back.
//
// Answers are read strictly but forgivingly: a status other than 200 or a "success" that is not
// exactly true is an empty list or no item, as the server means it. An answer that cannot be
// used at all (no connection, a timeout, no JSON, a list without any readable item, more than
// kMaxAnswerBytes) gives the same, together with a problem text the screen can show.
class LessonDiscoveryService {
public:
    // Larger than any list the lesson server sends (500 items with small photos); a bigger answer
    // is refused rather than held in memory.
    static constexpr qint64 kMaxAnswerBytes = 16LL * 1024 * 1024;

    struct PublicLessons {
        QList<RemoteLesson> lessons;
        // Why the list could not be had; absent for a list the server gave (even an empty one).
        std::optional<QString> problem;
    };
    struct PrivateLesson {
        std::optional<RemoteLesson> lesson;
        std::optional<QString> problem;
    };

    // Base URL + "getlessons.php", with "?lang=" and the code (query-encoded) unless language is
    // empty or "all".
    static QUrl publicLessonsAddress(const QString& language);
    static QUrl privateLessonAddress();
    // {"code": code}, compact.
    static QByteArray privateLessonRequest(const QString& code);
    // Base URL + "lessonsets/" + directory type + "/" + (language + "/" for the directory types
    // "public" and "unapproved") + code + ".lessonsets.zip". Each part is percent-encoded, so an
    // item cannot lead the download anywhere else on the server; throws AppException for a part
    // that is empty, "." or "..".
    static QUrl downloadAddress(const RemoteLesson& item);

    // Read a 200 answer's body.
    static PublicLessons readPublicLessons(const QByteArray& body);
    static PrivateLesson readPrivateLesson(const QByteArray& body);

    // Starts a request whose answer reaches `answer` once, unless `context` is destroyed first.
    // Returns the request (a child of context): delete it to abandon the request silently.
    static HttpTransfer* getPublicLessons(const QString& language, QObject* context,
                                          std::function<void(const PublicLessons&)> answer);
    static HttpTransfer* getPrivateLesson(const QString& code, QObject* context,
                                          std::function<void(const PrivateLesson&)> answer);
};
