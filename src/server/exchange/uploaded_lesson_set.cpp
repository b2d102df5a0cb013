/*
 * Checks an uploaded locale-folder ZIP and repackages it as a downloadable lesson set. prepare
 * drives the steps in order. It unpacks the ZIP into work/set/<language> under the archive limits.
 * It then requires a ui.json whose values have the right types, and at least one lesson file that
 * parses as a Lesson. For languages other than English, it copies ui.json and the lessons into
 * set/en. Last, it zips the whole set folder to the target path. Problems with the upload itself
 * become RequestRefused with a message for the author. Failures to write on the server come out as
 * FileSystemError or ArchiveError.
 */
#include "exchange/uploaded_lesson_set.h"

#include "exchange/request_refused.h"
#include "io/archive_error.h"
#include "io/file_io.h"
#include "io/file_system_error.h"
#include "io/json_document.h"
#include "models/lesson.h"
#include "models/parse_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kUiJson = QStringLiteral("ui.json");

// Values of these settings are not interface strings; every other key of ui.json is one and
// must hold a text (or null, which the application treats as missing).
void checkUiStringsValue(const std::string& key, const Json& value)
{
    // A null value passes for every key, including hide_export and dictionary_api.
    if (value.is_null())
        return;
    if (key == "hide_export") {
        if (!value.is_boolean())
            throw RequestRefused("ui.json: \"hide_export\" must be true or false.");
    } else if (key == "dictionary_api") {
        // For dictionary_api the object may lack "key" or hold null there. For example, {"key":5}
        // or a plain string value is refused.
        const auto apiKey = value.is_object() ? value.find("key") : value.end();
        if (!value.is_object() || (apiKey != value.end() && !apiKey->is_string() && !apiKey->is_null()))
            throw RequestRefused("ui.json: \"dictionary_api\" must be an object with a text \"key\".");
    } else if (!value.is_string()) {
        throw RequestRefused("ui.json: the value of \"" + key + "\" is not a text.");
    }
}

Json readJsonFile(const QString& path, const std::string& shownName)
{
    // Any failure, whether reading the file or parsing it, is rewrapped with the file's shown
    // name, so the author learns which file broke.
    try {
        return JsonDocument::parse(FileIO::readFile(path));
    } catch (const std::exception& error) {
        throw RequestRefused(shownName + " cannot be read: " + error.what());
    }
}

void checkUiStrings(const QString& localeFolder)
{
    const QString path = QDir(localeFolder).filePath(kUiJson);
    // This must be a regular file directly in the locale folder. A ZIP that wraps everything in a
    // folder such as "fr/" unpacks to fr/ui.json one level down and is refused here.
    if (!QFileInfo(path).isFile())
        throw RequestRefused("The archive has no ui.json at its top. It must hold the files of one locale "
                             "folder: ui.json, the lesson files beside it and their media.");
    const Json strings = readJsonFile(path, "ui.json");
    if (!strings.is_object())
        throw RequestRefused("ui.json does not hold a JSON object.");
    for (const auto& [key, value] : strings.items())
        checkUiStringsValue(key, value);
}

// The lesson files as the application finds them: every file directly in the locale folder
// whose name ends in ".json" but not in "ui.json".
QStringList lessonFiles(const QString& localeFolder)
{
    QStringList files;
    // Only files directly in the folder are listed, sorted by name. Because endsWith is used, a
    // name such as "menu_ui.json" is skipped as well as "ui.json".
    for (const QFileInfo& info : QDir(localeFolder).entryInfoList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        if (!info.fileName().endsWith(kUiJson))
            files.append(info.fileName());
    }
    return files;
}

void checkLesson(const QString& path, const QString& fileName)
{
    const std::string shownName = "The lesson file \"" + fileName.toStdString() + "\"";
    const Json object = readJsonFile(path, shownName);
    if (!object.is_object())
        throw RequestRefused(shownName + " does not hold a JSON object.");
    try {
        // The parsed lesson is discarded; the call only proves that the file reads as a lesson. A
        // ParseError becomes a refusal, while any other exception passes through unchanged.
        Lesson::fromJson(object, path);
    } catch (const ParseError& error) {
        throw RequestRefused(shownName + " is not a valid lesson: " + error.what());
    }
}

void copyInto(const QString& fromFolder, const QString& toFolder, const QStringList& names)
{
    for (const QString& name : names) {
        const QString target = QDir(toFolder).filePath(name);
        // A failed copy is a server-side problem, so it throws FileSystemError rather than a
        // refusal.
        if (!QFile::copy(QDir(fromFolder).filePath(name), target))
            throw FileSystemError("Cannot copy to " + target.toStdString());
    }
}

}  // namespace

UploadedLessonSet::Summary UploadedLessonSet::prepare(const QString& zipPath, const QString& language,
                                                      const QString& workFolder, const QString& archivePath,
                                                      const ArchiveLimits& limits)
{
    // The set folder becomes the archive root, so its subfolders turn into the "<language>/" and
    // "en/" entries.
    const QString setFolder = QDir(workFolder).filePath(QStringLiteral("set"));
    const QString localeFolder = QDir(setFolder).filePath(language);
    if (!QDir().mkpath(localeFolder))
        throw FileSystemError("Cannot create folder " + localeFolder.toStdString());

    QStringList written;
    try {
        // UnsafeEntries::Refuse makes one bad entry, such as a link or a path out of the folder,
        // reject the whole archive. ArchiveError from the archive or its limits becomes a message
        // for the author.
        written = LessonSetArchive::extractFile(zipPath, localeFolder, limits, UnsafeEntries::Refuse);
    } catch (const ArchiveError& error) {
        throw RequestRefused(std::string("The lesson archive cannot be used: ") + error.what());
    }
    // An empty ZIP is refused before the ui.json check, so its message says what actually went
    // wrong.
    if (written.isEmpty())
        throw RequestRefused("The lesson archive holds no files.");

    // ui.json is checked before the lessons, so a missing ui.json is reported first even when
    // lessons are present.
    checkUiStrings(localeFolder);
    const QStringList lessons = lessonFiles(localeFolder);
    if (lessons.isEmpty())
        throw RequestRefused("The lesson archive holds no lesson files (.json files beside ui.json).");
    for (const QString& lesson : lessons)
        checkLesson(QDir(localeFolder).filePath(lesson), lesson);

    // An English upload already sits in "en", so nothing is copied; any other language gets its
    // own copy of ui.json and the lessons under "en". Media are not copied, because the lessons'
    // paths point under the uploaded language.
    if (language != QStringLiteral("en")) {
        const QString englishFolder = QDir(setFolder).filePath(QStringLiteral("en"));
        if (!QDir().mkpath(englishFolder))
            throw FileSystemError("Cannot create folder " + englishFolder.toStdString());
        copyInto(localeFolder, englishFolder, QStringList(lessons) << kUiJson);
    }
    LessonSetArchive::create(setFolder, archivePath);
    // The byte count is read back from the finished archive file on disk.
    return {static_cast<int>(lessons.size()), QFileInfo(archivePath).size()};
}
