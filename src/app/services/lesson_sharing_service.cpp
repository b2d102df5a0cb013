/*
 * Builds what sharing and withdrawing a lesson send to the lesson server, and checks its answers.
 * buildArchive() copies a locale folder into a scratch folder, optionally marks the copy's ui.json
 * with hide_export, and zips the copy. uploadForm() wraps that archive and the author's details in
 * a multipart form, and deleteRequest() builds the form-encoded withdrawal body. Both answer
 * readers go through readAnswer(), which requires a JSON object with a boolean "success".
 * Addresses are the lesson server base URL with a file name appended.
 */
#include "services/lesson_sharing_service.h"

#include "io/file_io.h"
#include "io/file_system_error.h"
#include "io/json_document.h"
#include "io/lesson_set_archive.h"
#include "services/service_urls.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QHttpPart>
#include <QNetworkRequest>
#include <stdexcept>

namespace {
const QString kArchiveName = QStringLiteral("lesson.zip");
const QString kUiStrings = QStringLiteral("ui.json");

QUrl onServer(const char* path)
{
    // Plain concatenation: nothing is inserted between the base URL and the path, so the base must
    // already end in a separator.
    return QUrl(ServiceUrls::lessonServerBaseUrl() + QString::fromLatin1(path));
}

void copyRegularFiles(const QString& source, const QString& destination)
{
    const QDir sourceRoot(source);
    const QDir destinationRoot(destination);
    // Links are neither listed nor followed into: a shared lesson carries nothing from elsewhere.
    QDirIterator it(source, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Each copy keeps its path relative to the source root: source/audio/a.mp3 becomes
        // destination/audio/a.mp3. QFile::copy does not overwrite, so a file already at the target
        // fails the copy.
        const QString target = destinationRoot.filePath(sourceRoot.relativeFilePath(path));
        if (!QDir().mkpath(QFileInfo(target).path()))
            throw FileSystemError(QStringLiteral("Cannot create folder: %1").arg(QFileInfo(target).path()).toStdString());
        if (!QFile::copy(path, target))
            throw FileSystemError(QStringLiteral("Cannot copy file: %1").arg(path).toStdString());
    }
}

void lockCopy(const QString& uiStringsPath)
{
    // Rewrites the copy as compact JSON with hide_export set to true, replacing any value it had;
    // keys and values are otherwise kept, but not the original formatting.
    Json strings = JsonDocument::parse(FileIO::readFile(uiStringsPath));
    if (!strings.is_object())
        throw JsonDocumentError("ui.json is not a JSON object");
    strings["hide_export"] = true;
    FileIO::writeFileAtomically(uiStringsPath, JsonDocument::toCompactUtf8(strings));
}

QHttpPart textPart(const char* name, const QString& value)
{
    // A form-data part named by name, with the value sent as UTF-8.
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"%1\"").arg(QString::fromLatin1(name)));
    part.setBody(value.toUtf8());
    return part;
}

QString text(const Json& answer, const char* key)
{
    // A missing or null key gives an empty string. A string is taken as it is; any other JSON
    // value, such as a number, is given in its display form.
    const auto found = answer.find(key);
    if (found == answer.end() || found->is_null())
        return {};
    return found->is_string() ? JsonDocument::toQString(*found) : JsonDocument::displayText(*found);
}

// The answer object with its required boolean "success".
Json readAnswer(const QByteArray& body)
{
    Json answer = JsonDocument::parse(body);
    if (!answer.is_object())
        throw std::runtime_error("The lesson server's answer is not a JSON object");
    const auto success = answer.find("success");
    if (success == answer.end() || !success->is_boolean())
        throw std::runtime_error("The lesson server's answer has no \"success\" true or false");
    return answer;
}
}  // namespace

QUrl LessonSharingService::uploadAddress() { return onServer("upload.php"); }
QUrl LessonSharingService::deleteAddress() { return onServer("delete.php"); }
QUrl LessonSharingService::termsAddress() { return onServer("tos.txt"); }
QUrl LessonSharingService::privacyAddress() { return onServer("privacy.txt"); }

QString LessonSharingService::buildArchive(const QString& localeFolder, bool lock, const QString& scratch)
{
    copyRegularFiles(localeFolder, scratch);
    const QString uiStrings = QDir(scratch).filePath(kUiStrings);
    // Locking is skipped without error when the locale folder has no top-level ui.json.
    if (lock && QFileInfo(uiStrings).isFile())
        lockCopy(uiStrings);
    const QString archive = QDir(scratch).filePath(kArchiveName);
    LessonSetArchive::create(scratch, archive);
    return archive;
}

QHttpMultiPart* LessonSharingService::uploadForm(const ShareForm& form, const QString& archivePath)
{
    auto* parts = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    // The file is a child of the multipart object and is deleted with it. On an open failure the
    // error text is read before the whole object is deleted and the exception thrown. On success
    // the caller owns the returned object.
    auto* archive = new QFile(archivePath, parts);
    if (!archive->open(QIODevice::ReadOnly)) {
        const QString problem = archive->errorString();
        delete parts;
        throw FileSystemError(QStringLiteral("%1: %2").arg(problem, archivePath).toStdString());
    }
    parts->append(textPart("language", form.language));
    parts->append(textPart("authorName", form.authorName));
    parts->append(textPart("email", form.email));
    parts->append(textPart("website", form.website));
    parts->append(textPart("shortDescription", form.shortDescription));
    parts->append(textPart("deletePassword", form.deletePassword));
    parts->append(textPart("isPublic", form.isPublic ? QStringLiteral("true") : QStringLiteral("false")));
    if (form.photoBase64)
        parts->append(textPart("photoBase64", *form.photoBase64));

    QHttpPart file;
    file.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"lessonZip\"; filename=\"%1\"").arg(kArchiveName));
    file.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
    // The file is read only when the form is sent, so it must still exist at that point.
    file.setBodyDevice(archive);
    parts->append(file);
    return parts;
}

QByteArray LessonSharingService::deleteRequest(const QString& code, const QString& deletePassword)
{
    // Each value is percent-encoded, so an & or = in a code or password cannot split fields: the
    // password a&b is sent as a%26b.
    return "code=" + QUrl::toPercentEncoding(code) + "&deletePassword=" + QUrl::toPercentEncoding(deletePassword);
}

LessonSharingService::Answer LessonSharingService::readUploadAnswer(const QByteArray& body)
{
    const Json answer = readAnswer(body);
    Answer result;
    result.success = answer.at("success").get<bool>();
    result.message = text(answer, "message");
    // A success must carry a non-empty string code, or the answer is rejected. A refusal carries
    // only its message, and code stays empty.
    if (result.success) {
        const auto code = answer.find("code");
        if (code == answer.end() || !code->is_string() || code->get_ref<const std::string&>().empty())
            throw std::runtime_error("The lesson server's answer has no code");
        result.code = JsonDocument::toQString(*code);
    }
    return result;
}

LessonSharingService::Answer LessonSharingService::readDeleteAnswer(const QByteArray& body)
{
    const Json answer = readAnswer(body);
    Answer result;
    // No code is read here; the message is returned whether the delete succeeded or not.
    result.success = answer.at("success").get<bool>();
    result.message = text(answer, "message");
    return result;
}
