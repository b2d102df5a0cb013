#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

class QHttpMultiPart;

// What sharing and withdrawing a lesson send to the lesson server and read from its answers,
// without the dialogs: the locale's archive, the upload form ("upload.php"), the delete request
// ("delete.php") and the addresses of the legal texts. Stateless.
class LessonSharingService {
public:
    // An upload or delete answer is a few short texts; a larger one is refused, not held in memory.
    static constexpr qint64 kMaxAnswerBytes = 1024 * 1024;

    // The author's details as typed in the share dialog; sent as they are, without trimming.
    struct ShareForm {
        QString language;
        QString authorName;
        QString email;
        QString website;
        QString shortDescription;
        QString deletePassword;
        bool isPublic = false;
        std::optional<QString> photoBase64;
    };

    // What an upload or delete answer (status 200) says.
    struct Answer {
        bool success = false;
        // The item's code (uploads that succeeded).
        QString code;
        // The server's words: the reason of a refusal, or the outcome of a delete.
        QString message;
    };

    static QUrl uploadAddress();
    static QUrl deleteAddress();
    static QUrl termsAddress();
    static QUrl privacyAddress();

    // Copies every regular file below localeFolder (links are not followed) to the same place
    // below scratch, sets "hide_export" to true in the top "ui.json" copy when lock is on (the
    // author's own file is never touched), and packs the copies into scratch + "/lesson.zip",
    // whose path it returns. Entry names are relative to the locale folder ("ui.json",
    // "audio/a.mp3"). Throws FileSystemError, ArchiveError, or JsonDocumentError for a "ui.json"
    // that is no JSON object.
    static QString buildArchive(const QString& localeFolder, bool lock, const QString& scratch);

    // The multipart form of an upload: the text fields "language", "authorName", "email",
    // "website", "shortDescription", "deletePassword", "isPublic" ("true" or "false") and, only
    // when a photo was picked, "photoBase64", in that order; then the file part "lessonZip"
    // ("lesson.zip", application/octet-stream) read from archivePath as it is sent.
    // Throws FileSystemError when the archive cannot be opened.
    static QHttpMultiPart* uploadForm(const ShareForm& form, const QString& archivePath);
    // "code=...&deletePassword=...", form-encoded.
    static QByteArray deleteRequest(const QString& code, const QString& deletePassword);

    // Read a 200 answer. Throw std::runtime_error when it is no JSON object or its "success" is
    // not a boolean, and for an upload that succeeded without a text "code".
    static Answer readUploadAnswer(const QByteArray& body);
    static Answer readDeleteAnswer(const QByteArray& body);
};
