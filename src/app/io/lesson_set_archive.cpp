#include "io/lesson_set_archive.h"

#include "io/archive_error.h"
#include "io/file_system_error.h"
#include "io/json_document.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>

#include <optional>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include <zip.h>

namespace {

struct ZipDiscard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct ZipFileClose {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipDiscard>;
using ZipFilePtr = std::unique_ptr<zip_file_t, ZipFileClose>;

// zip_error_t needs its fini call on every path out.
struct ZipError {
    zip_error_t error;
    ZipError() { zip_error_init(&error); }
    explicit ZipError(int code) { zip_error_init_with_code(&error, code); }
    ~ZipError() { zip_error_fini(&error); }
    ZipError(const ZipError&) = delete;
    ZipError& operator=(const ZipError&) = delete;
    std::string text() { return zip_error_strerror(&error); }
};

constexpr int kUnixFileTypeMask = 0170000;
constexpr int kUnixSymbolicLink = 0120000;

std::string quoted(const QString& text)
{
    return "\"" + text.toStdString() + "\"";
}

// A local file header signature at the start: the data began as a ZIP archive, so a missing
// table of contents means it was cut short rather than never being one.
bool startsLikeZip(const QByteArray& head)
{
    return head.startsWith(QByteArrayLiteral("PK\x03\x04"));
}

[[noreturn]] void throwOpenError(int code, bool looksLikeZip)
{
    switch (code) {
    case ZIP_ER_NOZIP:
        if (looksLikeZip)
            throw ArchiveError("The ZIP archive is truncated or damaged: its table of contents is missing");
        throw ArchiveError("The data is not a ZIP archive");
    case ZIP_ER_MEMORY:
        throw ArchiveError("Not enough memory to read the ZIP archive");
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
    case ZIP_ER_NOENT:
        throw FileSystemError("Cannot read the ZIP archive: " + ZipError(code).text());
    default:
        throw ArchiveError("The ZIP archive is truncated or damaged: " + ZipError(code).text());
    }
}

// The entry name as a clean path relative to the destination, or an empty string when the
// entry must not be written: empty names, absolute names, drive letters and names that climb
// out with "..". Backslashes count as separators, as Windows tools write them, so that
// "sub\..\..\x" is caught as the climb it is meant to be there.
QString relativeEntryPath(const QString& entryName)
{
    QString name = entryName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')))
        return {};
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':') && name.at(0).isLetter())
        return {};
    const QString cleaned = QDir::cleanPath(name);
    if (cleaned == QLatin1String(".") || cleaned == QLatin1String("..")
        || cleaned.startsWith(QLatin1String("../")))
        return {};
    return cleaned;
}

bool isDirectoryEntry(const QString& entryName)
{
    return entryName.endsWith(QLatin1Char('/')) || entryName.endsWith(QLatin1Char('\\'));
}

bool isSymbolicLink(zip_t* archive, zip_uint64_t index)
{
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &opsys, &attributes) != 0)
        return false;
    return opsys == ZIP_OPSYS_UNIX
        && ((attributes >> 16) & kUnixFileTypeMask) == kUnixSymbolicLink;
}

// Reads one entry in chunks, counting the bytes that actually come out: the sizes an archive
// declares can lie, and a tiny compressed entry can unpack to gigabytes.
QByteArray readEntry(zip_t* archive, zip_uint64_t index, const QString& name,
                     const ArchiveLimits& limits, qint64& totalBytes)
{
    const ZipFilePtr file(zip_fopen_index(archive, index, 0));
    if (!file)
        throw ArchiveError("Cannot read the entry " + quoted(name) + " of the ZIP archive: "
                           + zip_strerror(archive));
    QByteArray bytes;
    std::array<char, 64 * 1024> chunk;
    for (;;) {
        const zip_int64_t count = zip_fread(file.get(), chunk.data(), chunk.size());
        if (count < 0)
            throw ArchiveError("The entry " + quoted(name) + " of the ZIP archive is damaged: "
                               + zip_error_strerror(zip_file_get_error(file.get())));
        if (count == 0)
            return bytes;
        bytes.append(chunk.data(), count);
        totalBytes += count;
        if (bytes.size() > limits.maxEntryBytes)
            throw ArchiveError("The entry " + quoted(name) + " of the ZIP archive is larger than "
                               + std::to_string(limits.maxEntryBytes) + " bytes");
        if (totalBytes > limits.maxTotalBytes)
            throw ArchiveError("The ZIP archive unpacks to more than "
                               + std::to_string(limits.maxTotalBytes) + " bytes");
    }
}

// Creates `relativeFolder` below the destination one level at a time and refuses to pass a
// link: one left in the destination would carry the files elsewhere. Folders made or checked
// once are remembered in `known`, so that an archive of thousands of clips in one folder checks
// that folder once, not once per clip.
void makeFolder(const QDir& destination, const QString& relativeFolder, QSet<QString>& known)
{
    if (relativeFolder == QLatin1String(".") || known.contains(relativeFolder))
        return;
    QString folder = destination.path();
    QString relative;
    for (const QString& part : relativeFolder.split(QLatin1Char('/'))) {
        folder += QLatin1Char('/') + part;
        relative += (relative.isEmpty() ? QString() : QStringLiteral("/")) + part;
        if (known.contains(relative))
            continue;
        const QFileInfo info(folder);
        if (info.isSymLink())
            throw FileSystemError(
                QStringLiteral("Refusing to write through a link: %1").arg(folder).toStdString());
        if (!info.isDir() && !QDir().mkdir(folder))
            throw FileSystemError(QStringLiteral("Cannot create folder: %1").arg(folder).toStdString());
        known.insert(relative);
    }
}

// Writes one unpacked file. Unpacking goes into a folder that is checked and swapped in as a
// whole, so each file needs no atomic replace of its own; QSaveFile would also sync every file
// to disk, which makes a set of a few thousand files take half a minute. The file is opened with
// O_NOFOLLOW, which refuses a link at its place in the same call that opens it, and written with
// plain system calls: for tens of thousands of small clips the calls per file are the cost.
void writeEntryFile(const QString& path, const QByteArray& bytes)
{
    const QByteArray name = QFile::encodeName(path);
    const int file = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (file < 0) {
        if (errno == ELOOP)
            throw FileSystemError(
                QStringLiteral("Refusing to write through a link: %1").arg(path).toStdString());
        throw FileSystemError(QStringLiteral("%1: %2").arg(QString::fromLocal8Bit(std::strerror(errno)), path).toStdString());
    }
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(file, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            const QString problem = QString::fromLocal8Bit(std::strerror(count < 0 ? errno : ENOSPC));
            ::close(file);
            ::unlink(name.constData());
            throw FileSystemError(QStringLiteral("%1: %2").arg(problem, path).toStdString());
        }
        written += count;
    }
    if (::close(file) != 0) {
        const QString problem = QString::fromLocal8Bit(std::strerror(errno));
        ::unlink(name.constData());
        throw FileSystemError(QStringLiteral("%1: %2").arg(problem, path).toStdString());
    }
}

QString entryName(zip_t* archive, zip_uint64_t index)
{
    const char* rawName = zip_get_name(archive, index, ZIP_FL_ENC_GUESS);
    if (!rawName)
        throw ArchiveError(std::string("The ZIP archive is damaged: ") + zip_strerror(archive));
    return QString::fromUtf8(rawName);
}

// Looks at every name before anything is written, so that a refused archive leaves nothing behind.
void refuseUnsafeEntries(zip_t* archive, zip_int64_t entryCount)
{
    for (zip_int64_t index = 0; index < entryCount; ++index) {
        const QString name = entryName(archive, index);
        // "./" names the destination itself, which unpacking leaves alone anyway.
        if (QDir::cleanPath(QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'))) == QLatin1String("."))
            continue;
        if (relativeEntryPath(name).isEmpty())
            throw ArchiveError("The ZIP archive holds the entry " + quoted(name)
                               + ", whose name leads outside the archive's folder");
        if (isSymbolicLink(archive, index))
            throw ArchiveError("The ZIP archive holds the symbolic link " + quoted(name));
    }
}

void checkEntryCount(zip_int64_t entryCount, const ArchiveLimits& limits)
{
    if (entryCount > limits.maxEntries)
        throw ArchiveError("The ZIP archive holds " + std::to_string(entryCount)
                           + " entries, more than the limit of "
                           + std::to_string(limits.maxEntries));
}

QStringList extractOpened(zip_t* archive, const QString& destination, const ArchiveLimits& limits,
                          UnsafeEntries unsafeEntries)
{
    if (!QFileInfo(destination).isDir())
        throw FileSystemError(
            QStringLiteral("Cannot extract into a missing folder: %1").arg(destination).toStdString());

    const zip_int64_t entryCount = zip_get_num_entries(archive, 0);
    checkEntryCount(entryCount, limits);

    if (unsafeEntries == UnsafeEntries::Refuse)
        refuseUnsafeEntries(archive, entryCount);

    QStringList written;
    QSet<QString> seen;
    QSet<QString> folders;
    qint64 totalBytes = 0;
    const QDir destinationDir(destination);
    for (zip_int64_t index = 0; index < entryCount; ++index) {
        const QString name = entryName(archive, index);
        const QString relativePath = relativeEntryPath(name);
        if (relativePath.isEmpty() || isSymbolicLink(archive, index))
            continue;
        if (isDirectoryEntry(name)) {
            makeFolder(destinationDir, relativePath, folders);
            continue;
        }
        const QByteArray bytes = readEntry(archive, index, name, limits, totalBytes);
        makeFolder(destinationDir, QFileInfo(relativePath).path(), folders);
        writeEntryFile(destinationDir.filePath(relativePath), bytes);
        if (!seen.contains(relativePath)) {
            seen.insert(relativePath);
            written.append(relativePath);
        }
    }
    return written;
}

// Pictures, sound and archives are compressed already; deflating them again costs time for
// nothing.
bool isCompressedAlready(const QString& path)
{
    static const QSet<QString> suffixes = {
        QStringLiteral("mp3"), QStringLiteral("m4a"), QStringLiteral("aac"), QStringLiteral("ogg"),
        QStringLiteral("opus"), QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
        QStringLiteral("gif"), QStringLiteral("webp"), QStringLiteral("mp4"), QStringLiteral("zip")};
    return suffixes.contains(QFileInfo(path).suffix().toLower());
}

// Every regular file below `folder` as a "/"-separated path relative to it, sorted. Links are
// left out so that an export never carries files from elsewhere.
QStringList listFiles(const QString& folder, const QString& excludedPath)
{
    const QDir root(folder);
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (QFileInfo(path).absoluteFilePath() != excludedPath)
            files.append(root.relativeFilePath(path));
    }
    files.sort();
    return files;
}

// Makes the file's bytes durable before it replaces anything: after a power cut the output is
// the old archive or the whole new one.
void syncToDisk(const QString& path)
{
#ifdef Q_OS_UNIX
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    const bool synced = descriptor >= 0 && ::fsync(descriptor) == 0;
    if (descriptor >= 0)
        ::close(descriptor);
    if (!synced)
        throw FileSystemError(QStringLiteral("Cannot write %1 to disk").arg(path).toStdString());
#else
    Q_UNUSED(path);
#endif
}

// Opens an archive file for reading; libzip reads it as needed rather than loading it whole.
ZipPtr openArchiveFile(const QString& archivePath)
{
    QFile file(archivePath);
    if (!QFileInfo(archivePath).isFile() || !file.open(QIODevice::ReadOnly))
        throw FileSystemError(
            QStringLiteral("Cannot open file: %1").arg(archivePath).toStdString());
    const QByteArray head = file.read(4);
    file.close();
    if (head.isEmpty())
        throwOpenError(ZIP_ER_NOZIP, false);
    int errorCode = ZIP_ER_OK;
    ZipPtr zip(zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY, &errorCode));
    if (!zip)
        throwOpenError(errorCode, startsLikeZip(head));
    return zip;
}

// The "app_title" text of a ui.json, or an empty text when it is broken or has none: the name
// only labels the set, and a broken file is reported by the load after installing.
QString appTitleOf(const QByteArray& uiJson)
{
    try {
        const Json strings = JsonDocument::parse(uiJson);
        if (!strings.is_object())
            return {};
        const auto title = strings.find("app_title");
        if (title == strings.end() || !title->is_string())
            return {};
        return JsonDocument::toQString(*title).trimmed();
    } catch (const JsonDocumentError&) {
        return {};
    }
}

// Sorts the entries that extract() would write by the lesson set layout: "<locale>/ui.json"
// marks a locale folder, any other "<locale>/<name>.json" is one of its lessons.
LessonSetArchiveSummary summarizeOpened(zip_t* archive, const ArchiveLimits& limits)
{
    const zip_int64_t entryCount = zip_get_num_entries(archive, 0);
    checkEntryCount(entryCount, limits);

    QSet<QString> localeFolders;
    QMap<QString, QSet<QString>> lessonFiles;
    std::optional<zip_uint64_t> englishStrings;
    for (zip_int64_t index = 0; index < entryCount; ++index) {
        const QString name = entryName(archive, index);
        const QString relativePath = relativeEntryPath(name);
        if (relativePath.isEmpty() || isDirectoryEntry(name) || isSymbolicLink(archive, index))
            continue;
        const QStringList parts = relativePath.split(QLatin1Char('/'));
        if (parts.size() != 2)
            continue;
        const QString& locale = parts.at(0);
        const QString& fileName = parts.at(1);
        if (fileName == QLatin1String("ui.json")) {
            localeFolders.insert(locale);
            if (locale == QLatin1String("en"))
                englishStrings = static_cast<zip_uint64_t>(index);
        } else if (fileName.endsWith(QLatin1String(".json")) && !fileName.endsWith(QLatin1String("ui.json"))) {
            lessonFiles[locale].insert(fileName);
        }
    }

    LessonSetArchiveSummary summary;
    summary.locales = QStringList(localeFolders.cbegin(), localeFolders.cend());
    summary.locales.sort();
    for (const QString& locale : std::as_const(summary.locales))
        summary.lessonCounts.insert(locale, static_cast<int>(lessonFiles.value(locale).size()));
    if (englishStrings) {
        qint64 readBytes = 0;
        summary.name = appTitleOf(readEntry(archive, *englishStrings, QStringLiteral("en/ui.json"), limits, readBytes));
    }
    return summary;
}

}  // namespace

QStringList LessonSetArchive::extract(const QByteArray& archive, const QString& destination,
                                      const ArchiveLimits& limits, UnsafeEntries unsafeEntries)
{
    // An empty buffer would open as an empty archive; it is no ZIP.
    if (archive.isEmpty())
        throwOpenError(ZIP_ER_NOZIP, false);
    ZipError error;
    zip_source_t* source = zip_source_buffer_create(archive.constData(),
                                                    static_cast<zip_uint64_t>(archive.size()), 0,
                                                    &error.error);
    if (!source)
        throwOpenError(zip_error_code_zip(&error.error), false);
    const ZipPtr zip(zip_open_from_source(source, ZIP_RDONLY, &error.error));
    if (!zip) {
        // The archive takes the source over only when it opens.
        zip_source_free(source);
        throwOpenError(zip_error_code_zip(&error.error), startsLikeZip(archive));
    }
    return extractOpened(zip.get(), destination, limits, unsafeEntries);
}

QStringList LessonSetArchive::extractFile(const QString& archivePath, const QString& destination,
                                          const ArchiveLimits& limits, UnsafeEntries unsafeEntries)
{
    const ZipPtr zip = openArchiveFile(archivePath);
    return extractOpened(zip.get(), destination, limits, unsafeEntries);
}

LessonSetArchiveSummary LessonSetArchive::summarizeFile(const QString& archivePath, const ArchiveLimits& limits)
{
    const ZipPtr zip = openArchiveFile(archivePath);
    return summarizeOpened(zip.get(), limits);
}

int LessonSetArchive::create(const QString& sourceFolder, const QString& outputPath)
{
    if (!QFileInfo(sourceFolder).isDir())
        throw FileSystemError(QStringLiteral("Not a folder: %1").arg(sourceFolder).toStdString());
    const QStringList files = listFiles(sourceFolder, QFileInfo(outputPath).absoluteFilePath());
    if (files.isEmpty())
        throw ArchiveError(
            QStringLiteral("There are no files to put in the ZIP archive: %1").arg(sourceFolder).toStdString());

    // libzip writes the archive into a file of its own beside the output, which is synced to disk
    // and then replaces the output in one rename; on any failure it is removed. So the output is
    // never half-written, and a large archive is never held in memory.
    QTemporaryFile partial(outputPath + QStringLiteral(".partial-XXXXXX"));
    if (!partial.open())
        throw FileSystemError(
            QStringLiteral("Cannot create %1: %2").arg(partial.fileTemplate(), partial.errorString()).toStdString());
    partial.close();
    // libzip gives the finished file the permissions of the one it replaces: those of an
    // ordinary new file, not the private ones of a temporary file.
    partial.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    const QByteArray partialName = QFile::encodeName(partial.fileName());
    int openError = ZIP_ER_OK;
    ZipPtr zip(zip_open(partialName.constData(), ZIP_TRUNCATE, &openError));
    if (!zip)
        throw ArchiveError("Failed to create the ZIP archive: " + ZipError(openError).text());

    ZipError error;
    const QDir root(sourceFolder);
    for (const QString& relativePath : files) {
        const QString path = root.filePath(relativePath);
        zip_source_t* fileSource =
            zip_source_file_create(QFile::encodeName(path).constData(), 0, -1, &error.error);
        if (!fileSource)
            throw FileSystemError(QStringLiteral("Cannot read file: %1").arg(path).toStdString() + " ("
                                  + error.text() + ")");
        const zip_int64_t index = zip_file_add(zip.get(), relativePath.toUtf8().constData(),
                                               fileSource, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(fileSource);
            throw ArchiveError("Failed to add " + quoted(relativePath) + " to the ZIP archive: "
                               + zip_strerror(zip.get()));
        }
        if (isCompressedAlready(relativePath))
            zip_set_file_compression(zip.get(), static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }

    // The files are read only now, while the archive is written.
    if (zip_close(zip.get()) != 0) {
        const int code = zip_error_code_zip(zip_get_error(zip.get()));
        const std::string message = "Failed to create the ZIP archive: " + std::string(zip_strerror(zip.get()));
        if (code == ZIP_ER_OPEN || code == ZIP_ER_READ || code == ZIP_ER_NOENT)
            throw FileSystemError(message);
        throw ArchiveError(message);
    }
    zip.release();  // zip_close freed it.

    syncToDisk(partial.fileName());
    if (std::rename(partialName.constData(), QFile::encodeName(outputPath).constData()) != 0)
        throw FileSystemError(QStringLiteral("Cannot write %1: %2")
                                  .arg(outputPath, QString::fromLocal8Bit(std::strerror(errno)))
                                  .toStdString());
    return static_cast<int>(files.size());
}

bool LessonSetArchive::isValidLessonSet(const QString& folder)
{
    const QDir root(folder);
    return QFileInfo(root.filePath(QStringLiteral("en"))).isDir()
        && QFileInfo(root.filePath(QStringLiteral("en/ui.json"))).isFile();
}
