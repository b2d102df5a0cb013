/*
 * Manages the installed lesson set folder through a staging and a previous folder beside it in the
 * documents directory. Every install first tidies leftovers and refuses to go on while either
 * extra folder remains. It then creates staging, lets a filler write it and checks that it holds a
 * valid set. swapIn moves the old set to previous, moves staging into place and deletes previous.
 * An exception while filling, checking or swapping deletes staging and is rethrown to the caller.
 */
#include "services/installed_lesson_set.h"

#include "io/asset_bundle.h"
#include "io/file_system_error.h"
#include "platform/plugin_registry.h"
#include "services/app_exception.h"
#include "services/invalid_lesson_set_error.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {
const QString kFolderName = QStringLiteral("lessonsets");
const QString kAssetPrefix = QStringLiteral("assets/");

QString inDocuments(const QString& name)
{
    return QDir(PluginRegistry::active().directories().documentsDirectory()).filePath(name);
}

[[noreturn]] void fail(const QString& problem, const QString& path)
{
    throw FileSystemError(QStringLiteral("%1: %2").arg(problem, path).toStdString());
}

// Also true for a link whose target is gone, which QFileInfo::exists() denies.
bool isPresent(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Removes a file, a link or a whole folder. A link is removed itself and never followed:
// removing "through" a link to a folder would empty the folder it points at.
bool removeEntry(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return QFile::remove(path);
    if (info.isDir())
        return QDir(path).removeRecursively();
    return !info.exists() || QFile::remove(path);
}

bool moveEntry(const QString& from, const QString& to)
{
    return QDir().rename(from, to);
}

// Staging files need no atomic replace of their own: the folder is swapped in as a whole.
void writeFile(const QString& path, const QByteArray& bytes)
{
    if (!QDir().mkpath(QFileInfo(path).path()))
        fail(QStringLiteral("Cannot create folder"), QFileInfo(path).path());
    QFile file(path);
    // A short write or a failed flush both throw, so a truncated file never reaches the validity
    // check.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
        !file.flush())
        fail(file.errorString(), path);
}
} // namespace

QString InstalledLessonSet::folder()
{
    return inDocuments(kFolderName);
}

QString InstalledLessonSet::stagingFolder()
{
    return inDocuments(kFolderName + QStringLiteral(".staging"));
}

QString InstalledLessonSet::previousFolder()
{
    return inDocuments(kFolderName + QStringLiteral(".previous"));
}

void InstalledLessonSet::installArchiveFile(const QString& archivePath, const ArchiveLimits& limits)
{
    install([&](const QString& staging) { LessonSetArchive::extractFile(archivePath, staging, limits); });
}

void InstalledLessonSet::installArchive(const QByteArray& archive, const ArchiveLimits& limits)
{
    install([&](const QString& staging) { LessonSetArchive::extract(archive, staging, limits); });
}

void InstalledLessonSet::installBuiltInSet()
{
    install(&InstalledLessonSet::copyBuiltInSet);
}

void InstalledLessonSet::copyBuiltInSet(const QString& destination)
{
    const QDir root(destination);
    for (const QString& key : AssetBundle::manifest()) {
        // Keys outside "assets/" are skipped, and the prefix is cut off, so "assets/en/ui.json"
        // lands at destination/en/ui.json.
        if (key.startsWith(kAssetPrefix))
            writeFile(root.filePath(key.mid(kAssetPrefix.size())), AssetBundle::read(key));
    }
}

void InstalledLessonSet::installBuiltInEnglish()
{
    install(&InstalledLessonSet::copyBuiltInEnglish);
}

void InstalledLessonSet::copyBuiltInEnglish(const QString& destination)
{
    const QString prefix = kAssetPrefix + QStringLiteral("en/");
    const QDir english(QDir(destination).filePath(QStringLiteral("en")));
    for (const QString& key : AssetBundle::manifest()) {
        if (!key.startsWith(prefix))
            continue;
        const QByteArray bytes = AssetBundle::read(key);
        // Decodes the whole buffer in one stateless pass, so hasError reports any invalid sequence
        // anywhere in the asset.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8.decode(bytes);
        if (utf8.hasError())
            throw AppException(QStringLiteral("The built-in file %1 is not UTF-8 text").arg(key));
        // Only the file name is kept, so of two keys with the same name in different sub-folders
        // the later one in the manifest is what remains.
        writeFile(english.filePath(QFileInfo(key).fileName()), text.toUtf8());
    }
}

void InstalledLessonSet::cleanUpLeftovers()
{
    const QString installed = folder();
    const QString previous = previousFolder();
    if (isPresent(previous)) {
        // With "lessonsets" gone the crash came between the two renames, and the set moved
        // aside is the one the user still has recorded; with it present, the new set was in.
        const bool done = isPresent(installed) ? removeEntry(previous) : moveEntry(previous, installed);
        if (!done)
            qWarning().noquote() << "Cannot tidy up the lesson set left aside at" << previous;
    }
    const QString staging = stagingFolder();
    // A staging folder only exists after a failed or interrupted install, because install deletes
    // it on failure and swapIn renames it away on success.
    if (isPresent(staging) && !removeEntry(staging))
        qWarning().noquote() << "Cannot remove the unfinished lesson set at" << staging;
}

void InstalledLessonSet::install(const std::function<void(const QString& staging)>& fill)
{
    // Tidying first means folders left by an earlier crash cannot block this install or be
    // mistaken for its own.
    cleanUpLeftovers();
    const QString staging = stagingFolder();
    // If tidying could not remove them, installing would mix with or overwrite their contents, so
    // it stops with FileSystemError instead.
    if (isPresent(staging) || isPresent(previousFolder()))
        fail(QStringLiteral("Cannot remove an unfinished lesson set installation"), staging);
    if (!QDir().mkpath(staging))
        fail(QStringLiteral("Cannot create folder"), staging);
    try {
        fill(staging);
        // The check runs on the filled folder before anything touches the installed set, so an
        // invalid archive leaves the installed set untouched.
        if (!LessonSetArchive::isValidLessonSet(staging))
            throw InvalidLessonSetError();
        swapIn();
    } catch (...) {
        // The result of the removal is ignored so that the original exception reaches the caller;
        // a staging folder left behind is removed by the next install.
        removeEntry(staging);
        throw;
    }
}

void InstalledLessonSet::swapIn()
{
    const QString installed = folder();
    const QString previous = previousFolder();
    // On a first install no set exists yet, so only staging is renamed, and nothing is moved aside
    // or deleted.
    const bool hadSet = isPresent(installed);
    if (hadSet && !moveEntry(installed, previous))
        fail(QStringLiteral("Cannot move the installed lesson set aside"), installed);
    if (!moveEntry(stagingFolder(), installed)) {
        // Put the old set back; should even that fail, cleanUpLeftovers() does it at the next start.
        if (hadSet && !moveEntry(previous, installed))
            qWarning().noquote() << "Cannot put the lesson set back from" << previous;
        fail(QStringLiteral("Cannot move the new lesson set into place"), installed);
    }
    // The new set is already in place at this point, so failing to delete the old one only logs a
    // warning.
    if (hadSet && !removeEntry(previous))
        qWarning().noquote() << "Cannot delete the replaced lesson set at" << previous;
}
