/*
 * Reads and writes whole files for the application, turning every failure into a FileSystemError
 * whose text names the problem and the path. readFile checks existence, kind and size from file
 * metadata before opening, then checks the bytes actually read against the same cap.
 * writeFileAtomically can first refuse a symbolic link whose target lies outside a given folder
 * (decided by isInside), then writes through QSaveFile so the old content stays until commit.
 */
#include "io/file_io.h"

#include "io/file_system_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
std::string describe(const QString& path, const QString& problem)
{
    // The problem comes first, e.g. "Not a regular file: /tmp/x".
    return QStringLiteral("%1: %2").arg(problem, path).toStdString();
}
}  // namespace

QByteArray FileIO::readFile(const QString& path, qint64 maxBytes)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw FileSystemError(describe(path, QStringLiteral("Cannot open file, no such file")));
    if (!info.isFile())
        throw FileSystemError(describe(path, QStringLiteral("Not a regular file")));
    if (info.size() > maxBytes)
        throw FileSystemError(describe(
            path, QStringLiteral("File larger than %1 bytes").arg(maxBytes)));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileSystemError(describe(path, file.errorString()));
    // Read one byte more than the size seen, to notice a file that grew past the cap since.
    QByteArray bytes = file.read(info.size() + 1);
    // With maxBytes 10 and a size of 10 seen, up to 11 bytes are read; getting 11 means the file
    // grew, so it is refused.
    if (bytes.size() > maxBytes)
        throw FileSystemError(describe(
            path, QStringLiteral("File larger than %1 bytes").arg(maxBytes)));
    return bytes;
}

bool FileIO::isInside(const QString& path, const QString& folder)
{
    const QString cleanFolder = QDir::cleanPath(QDir(folder).absolutePath());
    const QString cleanPath = QDir::cleanPath(QDir(folder).absoluteFilePath(path));
    // The added '/' keeps folder "/a" from accepting "/ab/x".
    return cleanPath == cleanFolder || cleanPath.startsWith(cleanFolder + QLatin1Char('/'));
}

void FileIO::writeFileAtomically(const QString& path, const QByteArray& bytes,
                                 const std::optional<QString>& confineTo)
{
    const QFileInfo info(path);
    if (confineTo && info.isSymLink()) {
        const QString target = info.symLinkTarget();
        // canonicalFilePath is empty when the folder does not exist, so the plain path is used
        // then.
        const QString realRoot = QFileInfo(*confineTo).canonicalFilePath();
        if (!isInside(target, realRoot.isEmpty() ? *confineTo : realRoot))
            throw FileSystemError(describe(
                path, QStringLiteral("Refusing to write through a link that leads outside the lesson set")));
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileSystemError(describe(path, file.errorString()));
    if (file.write(bytes) != bytes.size()) {
        // The error text is taken before cancelWriting.
        const QString problem = file.errorString();
        file.cancelWriting();
        throw FileSystemError(describe(path, problem));
    }
    if (!file.commit())
        throw FileSystemError(describe(path, file.errorString()));
}
