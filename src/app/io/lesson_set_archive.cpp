#include "io/lesson_set_archive.h"

#include "io/archive_error.h"
#include "io/file_io.h"
#include "io/file_system_error.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <array>
#include <cerrno>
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
struct ZipSourceFree {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipDiscard>;
using ZipFilePtr = std::unique_ptr<zip_file_t, ZipFileClose>;
using ZipSourcePtr = std::unique_ptr<zip_source_t, ZipSourceFree>;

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

QStringList extractOpened(zip_t* archive, const QString& destination, const ArchiveLimits& limits)
{
    if (!QFileInfo(destination).isDir())
        throw FileSystemError(
            QStringLiteral("Cannot extract into a missing folder: %1").arg(destination).toStdString());

    const zip_int64_t entryCount = zip_get_num_entries(archive, 0);
    if (entryCount > limits.maxEntries)
        throw ArchiveError("The ZIP archive holds " + std::to_string(entryCount)
                           + " entries, more than the limit of "
                           + std::to_string(limits.maxEntries));

    QStringList written;
    QSet<QString> seen;
    QSet<QString> folders;
    qint64 totalBytes = 0;
    const QDir destinationDir(destination);
    for (zip_int64_t index = 0; index < entryCount; ++index) {
        const char* rawName = zip_get_name(archive, index, ZIP_FL_ENC_GUESS);
        if (!rawName)
            throw ArchiveError(std::string("The ZIP archive is damaged: ") + zip_strerror(archive));
        const QString name = QString::fromUtf8(rawName);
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

QByteArray readWholeSource(zip_source_t* source)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_open(source) != 0)
        throw ArchiveError(std::string("Failed to create the ZIP archive: ")
                           + zip_error_strerror(zip_source_error(source)));
    QByteArray bytes;
    if (zip_source_stat(source, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)) {
        bytes.resize(static_cast<qsizetype>(stat.size));
        const zip_int64_t count = zip_source_read(source, bytes.data(), stat.size);
        if (count >= 0)
            bytes.resize(static_cast<qsizetype>(count));
        else
            bytes.clear();
    }
    zip_source_close(source);
    if (bytes.isEmpty())
        throw ArchiveError("Failed to create the ZIP archive: its bytes could not be read back");
    return bytes;
}

}  // namespace

QStringList LessonSetArchive::extract(const QByteArray& archive, const QString& destination,
                                      const ArchiveLimits& limits)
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
    return extractOpened(zip.get(), destination, limits);
}

QStringList LessonSetArchive::extractFile(const QString& archivePath, const QString& destination,
                                          const ArchiveLimits& limits)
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
    const ZipPtr zip(zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY, &errorCode));
    if (!zip)
        throwOpenError(errorCode, startsLikeZip(head));
    return extractOpened(zip.get(), destination, limits);
}

int LessonSetArchive::create(const QString& sourceFolder, const QString& outputPath)
{
    if (!QFileInfo(sourceFolder).isDir())
        throw FileSystemError(QStringLiteral("Not a folder: %1").arg(sourceFolder).toStdString());
    const QStringList files = listFiles(sourceFolder, QFileInfo(outputPath).absoluteFilePath());
    if (files.isEmpty())
        throw ArchiveError(
            QStringLiteral("There are no files to put in the ZIP archive: %1").arg(sourceFolder).toStdString());

    // libzip writes into a memory buffer; the finished bytes then replace the output file in one
    // step, so a failure never leaves a half-written archive behind.
    ZipError error;
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error.error);
    if (!buffer)
        throw ArchiveError("Failed to create the ZIP archive: " + error.text());
    ZipPtr zip(zip_open_from_source(buffer, ZIP_TRUNCATE, &error.error));
    if (!zip) {
        zip_source_free(buffer);
        throw ArchiveError("Failed to create the ZIP archive: " + error.text());
    }
    // Keep the buffer alive past zip_close, which would otherwise free it with the archive.
    zip_source_keep(buffer);
    const ZipSourcePtr bufferHolder(buffer);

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

    FileIO::writeFileAtomically(outputPath, readWholeSource(buffer));
    return static_cast<int>(files.size());
}

bool LessonSetArchive::isValidLessonSet(const QString& folder)
{
    const QDir root(folder);
    return QFileInfo(root.filePath(QStringLiteral("en"))).isDir()
        && QFileInfo(root.filePath(QStringLiteral("en/ui.json"))).isFile();
}
