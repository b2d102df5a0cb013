/*
 * Manages one media folder beside a lesson file: its path, the references lesson data uses for its
 * files, lookups, free names, and copying a file in or deleting one. The constructor decides once
 * whether the folder is writable, and checkedFilePath repeats the containment checks before every
 * change. addCopy writes through QSaveFile, so the target is replaced only on commit.
 */
#include "services/lesson_media_folder.h"

#include "io/file_io.h"
#include "io/file_system_error.h"
#include "services/app_exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
// Files are copied in 1 MiB pieces rather than read whole.
constexpr qint64 kCopyChunkBytes = 1024 * 1024;

// Inside the root also after following links, so a linked folder cannot lead writes elsewhere.
bool staysInside(const QString& path, const QString& root)
{
    // The text check comes first; a path that does not exist yet passes, and a root with no
    // canonical path, such as a missing one, fails.
    if (!FileIO::isInside(path, root))
        return false;
    const QFileInfo info(path);
    if (!info.exists())
        return true;
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    return !canonicalRoot.isEmpty() && FileIO::isInside(info.canonicalFilePath(), canonicalRoot);
}
}  // namespace

LessonMediaFolder::LessonMediaFolder(const QString& lessonFileLocation, const std::optional<QString>& root,
                                     QString folderName, QString kindOfFile)
    : path_(QDir::cleanPath(QFileInfo(lessonFileLocation).path() + QLatin1Char('/') + folderName)), root_(root),
      folderName_(std::move(folderName)), kindOfFile_(std::move(kindOfFile))
{
    // Writable only with a custom root, an absolute path, and a folder that stays inside the root
    // after links are followed.
    writable_ = root_ && QFileInfo(path_).isAbsolute() && staysInside(path_, *root_);
}

QString LessonMediaFolder::referenceTo(const QString& locale, const QString& fileName) const
{
    // For "de", "audio" and "a.mp3" this gives "de/audio/a.mp3"; the file name is not checked
    // here.
    return locale + QLatin1Char('/') + folderName_ + QLatin1Char('/') + fileName;
}

bool LessonMediaFolder::isPlainFileName(const QString& name)
{
    // Separators of both kinds are refused, so a name is always one path component.
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

QStringList LessonMediaFolder::namesEndingIn(const QString& suffix) const
{
    const QDir folder(path_);
    // A relative path is never listed.
    if (!QFileInfo(path_).isAbsolute() || !folder.exists())
        return {};
    QStringList names;
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (name.endsWith(suffix))
            names.append(name);
    }
    return names;
}

bool LessonMediaFolder::contains(const QString& fileName) const
{
    const QFileInfo info(QDir(path_).filePath(fileName));
    // A dangling link counts as present, so freeName never picks its name.
    return isPlainFileName(fileName) && (info.exists() || info.isSymLink());
}

QString LessonMediaFolder::freeName(const QString& fileName) const
{
    if (!contains(fileName))
        return fileName;
    const QFileInfo name(fileName);
    // "a.b.mp3" has the stem "a.b" and the suffix ".mp3", giving "a.b (2).mp3"; "clip" gives "clip
    // (2)".
    const QString stem = name.completeBaseName();
    const QString suffix = name.suffix().isEmpty() ? QString() : QLatin1Char('.') + name.suffix();
    // The loop ends at the first number whose name is free.
    for (int number = 2;; ++number) {
        const QString candidate = QStringLiteral("%1 (%2)%3").arg(stem).arg(number).arg(suffix);
        if (!contains(candidate))
            return candidate;
    }
}

QString LessonMediaFolder::checkedFilePath(const QString& fileName) const
{
    if (!writable_)
        throw AppException(QStringLiteral("%1 can only be changed in a custom lesson set").arg(kindOfFile_));
    if (!isPlainFileName(fileName))
        throw AppException(QStringLiteral("\"%1\" is not a file name").arg(fileName));
    const QString file = QDir(path_).filePath(fileName);
    // path_ is checked again on every call, not only in the constructor.
    if (!FileIO::isInside(file, *root_) || !staysInside(path_, *root_))
        throw AppException(QStringLiteral("The file %1 lies outside the lesson set").arg(fileName));
    return file;
}

void LessonMediaFolder::addCopy(const QString& source, const QString& fileName) const
{
    const QString target = checkedFilePath(fileName);
    // QSaveFile writes where a link points; a link in the folder is never written through.
    if (QFileInfo(target).isSymLink())
        throw AppException(QStringLiteral("The file %1 is a link").arg(fileName));
    // The exists check keeps a missing source and a missing target from matching through their
    // empty canonical paths.
    if (QFileInfo(source).canonicalFilePath() == QFileInfo(target).canonicalFilePath() && QFileInfo::exists(target))
        return;
    // Checked again after mkpath, because staysInside passes a folder that did not exist before.
    if (!QDir().mkpath(path_) || !staysInside(path_, *root_))
        throw FileSystemError("Cannot create the folder " + path_.toStdString());
    QFile input(source);
    // isFile refuses a folder as the source.
    if (!QFileInfo(source).isFile() || !input.open(QIODevice::ReadOnly))
        throw FileSystemError("Cannot read " + source.toStdString() + ": " + input.errorString().toStdString());
    QSaveFile output(target);
    if (!output.open(QIODevice::WriteOnly))
        throw FileSystemError("Cannot write " + target.toStdString() + ": " + output.errorString().toStdString());
    while (!input.atEnd()) {
        const QByteArray chunk = input.read(kCopyChunkBytes);
        // An empty chunk without an error is the ordinary end of the file.
        if (chunk.isEmpty() && input.error() != QFileDevice::NoError)
            throw FileSystemError("Cannot read " + source.toStdString() + ": " + input.errorString().toStdString());
        // On a short write the QSaveFile is never committed, so the old target stays.
        if (output.write(chunk) != chunk.size())
            throw FileSystemError("Cannot write " + target.toStdString() + ": " + output.errorString().toStdString());
    }
    if (!output.commit())
        throw FileSystemError("Cannot write " + target.toStdString() + ": " + output.errorString().toStdString());
}

bool LessonMediaFolder::remove(const QString& fileName) const
{
    const QString file = checkedFilePath(fileName);
    // A link is removed itself, never what it points at.
    const QFileInfo info(file);
    // A dangling link counts as present and is deleted.
    if (!info.exists() && !info.isSymLink())
        return false;
    QFile removed(file);
    if (!removed.remove())
        throw AppException(QStringLiteral("Cannot delete %1: %2").arg(fileName, removed.errorString()));
    return true;
}
