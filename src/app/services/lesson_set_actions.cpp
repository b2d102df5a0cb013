/*
 * Carries out the lesson set actions and returns outcomes with localized messages: opening a
 * picked archive, previewing one, resetting to the built-in set, exporting in two steps and
 * installing from the command line. Opening, resetting and command-line installs go through
 * InstalledLessonSet, then reset scores, load the set into LocalizationService and record its
 * folder in StorageService. Errors left in the error log by the load are handed back and cleared.
 * Export builds a ZIP in temporary scratch space, which ExportScratch removes on every exit, and
 * returns its bytes for finishExport to write where the user chose.
 */
#include "services/lesson_set_actions.h"

#include "io/archive_error.h"
#include "io/file_io.h"
#include "io/file_system_error.h"
#include "io/lesson_set_archive.h"
#include "platform/plugin_registry.h"
#include "services/app_exception.h"
#include "services/error_log_service.h"
#include "services/installed_lesson_set.h"
#include "services/invalid_lesson_set_error.h"
#include "services/localization_service.h"
#include "services/storage_service.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {
using Outcome = LessonSetActions::Outcome;

// Used in the temporary folder both as the staging folder's name and, with ".zip", as the
// archive's.
const QString kExportStagingName = QStringLiteral("export_lessonsets_source");

QString text(const char* key)
{
    // Looks up a localized message by key.
    return LocalizationService::instance().getString(QString::fromUtf8(key));
}

QString errorText(const std::exception& error)
{
    return QString::fromUtf8(error.what());
}

Outcome failure(const QString& message)
{
    // Fields in order: success, message, load errors.
    return {false, message, {}};
}

// Reports a failed load or reset in the message bar and in the error log, where the lesson set
// editor finds it too. Failing to log must not hide the message itself.
Outcome loggedFailure(const char* key, const std::exception& error)
{
    // The localized prefix is followed by the error's own text.
    const QString message = text(key) + errorText(error);
    try {
        ErrorLogService::instance().logError(message);
    } catch (const std::exception& logProblem) {
        // A failed log write goes to the console only; the message is still returned.
        qWarning().noquote() << "Cannot log:" << message << "-" << errorText(logProblem);
    }
    return failure(message);
}

// The entries the load logged, handed to the error dialog; the log is then cleared of them.
QStringList takeLoadErrors()
{
    ErrorLogService& log = ErrorLogService::instance();
    const QStringList errors = log.getErrors();
    // The log is cleared only when there was something to hand over.
    if (!errors.isEmpty())
        log.clearErrors();
    return errors;
}

// The export staging folder belongs to the application, but a link planted in its place must
// not lead the removal elsewhere.
void removeExportScratch(const QString& path)
{
    const QFileInfo info(path);
    // A real folder is emptied recursively; a link or a plain file is removed itself.
    if (info.isDir() && !info.isSymLink())
        QDir(path).removeRecursively();
    else if (info.exists() || info.isSymLink())
        QFile::remove(path);
}

// Deletes the export's scratch files on every way out.
class ExportScratch {
public:
    ExportScratch()
    {
        // Both paths are fixed here, so the destructor removes exactly what buildExportArchive
        // used.
        const QDir temporary(PluginRegistry::active().directories().temporaryDirectory());
        folder_ = temporary.filePath(kExportStagingName);
        archive_ = temporary.filePath(kExportStagingName + QStringLiteral(".zip"));
    }
    ~ExportScratch()
    {
        removeExportScratch(folder_);
        removeExportScratch(archive_);
    }
    ExportScratch(const ExportScratch&) = delete;
    ExportScratch& operator=(const ExportScratch&) = delete;

    const QString& folder() const { return folder_; }
    const QString& archive() const { return archive_; }

private:
    QString folder_;
    QString archive_;
};

// Recreates the sub-folders of source below destination and copies its regular files; links
// and special files are skipped, so an export carries nothing from outside the lesson set.
void copyDirectory(const QString& source, const QString& destination)
{
    const QDir sourceRoot(source);
    const QDir destinationRoot(destination);
    QDirIterator it(source, QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The path relative to source is rebuilt below destination.
        const QString target = destinationRoot.filePath(sourceRoot.relativeFilePath(path));
        if (it.fileInfo().isDir()) {
            if (!QDir().mkpath(target))
                throw FileSystemError(QStringLiteral("Cannot create folder: %1").arg(target).toStdString());
        } else if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(path, target)) {
            throw FileSystemError(QStringLiteral("Cannot copy file: %1").arg(path).toStdString());
        }
    }
}

// Files and folders below folder, at any depth.
int countEntries(const QString& folder)
{
    int count = 0;
    // Hidden and system entries count too.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++count;
    }
    return count;
}

QByteArray readArchive(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileSystemError(QStringLiteral("%1: %2").arg(file.errorString(), path).toStdString());
    // The whole archive is read into memory.
    return file.readAll();
}

QByteArray buildExportArchive(const ExportScratch& scratch)
{
    // Leftovers of an earlier run are removed first.
    removeExportScratch(scratch.folder());
    if (!QDir().mkpath(scratch.folder()))
        throw FileSystemError(QStringLiteral("Cannot create folder: %1").arg(scratch.folder()).toStdString());

    // The custom set is copied when one is active, otherwise the built-in set.
    if (const std::optional<QString> customRoot = LocalizationService::instance().customBasePath())
        copyDirectory(*customRoot, scratch.folder());
    else
        InstalledLessonSet::copyBuiltInSet(scratch.folder());

    // Fewer than 2 entries counts as empty: a single folder with nothing in it gives 1.
    if (countEntries(scratch.folder()) < 2)
        throw AppException(text("export_lessonsets_empty_source_error"));
    try {
        LessonSetArchive::create(scratch.folder(), scratch.archive());
    } catch (const ArchiveError& error) {
        qWarning().noquote() << "Cannot create the export archive:" << errorText(error);
        // The archive error goes to the console only; the user gets the localized text.
        throw AppException(text("failed_to_create_zip_error"));
    }
    return readArchive(scratch.archive());
}
} // namespace

bool LessonSetActions::hasArchiveName(const QString& path)
{
    // Only the file name is tested for the kArchiveSuffix ending, not the folder.
    return QFileInfo(path).fileName().endsWith(kArchiveSuffix);
}

QStringList LessonSetActions::activateOpenedArchive()
{
    const QString installed = InstalledLessonSet::folder();
    // The order is reset scores, load, then record the path.
    StorageService::instance().resetAllScores();
    LocalizationService::instance().load(installed);
    StorageService::instance().setCustomLessonSetPath(installed);
    return takeLoadErrors();
}

Outcome LessonSetActions::openArchive(const QString& pickedPath)
{
    if (!hasArchiveName(pickedPath))
        return failure(text("invalid_file_snackbar"));
    try {
        // Cleared first, so takeLoadErrors returns only this load's entries.
        ErrorLogService::instance().clearErrors();
        try {
            InstalledLessonSet::installArchiveFile(pickedPath);
        } catch (const InvalidLessonSetError&) {
            const QString message = text("invalid_lesson_set_snackbar");
            ErrorLogService::instance().logError(message);
            // An invalid set is logged and reported, and nothing is installed.
            return failure(message);
        }
        const QStringList loadErrors = activateOpenedArchive();
        return {true, text("lesson_set_loaded_snackbar"), loadErrors};
    } catch (const std::exception& error) {
        // Any other failure, also one during loading after the install, is logged and reported.
        return loggedFailure("failed_to_load_lesson_set_snackbar", error);
    }
}

LessonSetActions::ArchivePreview LessonSetActions::previewArchive(const QString& path)
{
    if (!hasArchiveName(path))
        return {failure(text("invalid_file_snackbar")), {}};
    try {
        LessonSetArchiveSummary summary = LessonSetArchive::summarizeFile(path);
        if (!summary.isValidLessonSet()) {
            const QString message = text("invalid_lesson_set_snackbar");
            ErrorLogService::instance().logError(message);
            // The summary is returned even when invalid, along with the failure.
            return {failure(message), std::move(summary)};
        }
        return {{true, {}, {}}, std::move(summary)};
    } catch (const std::exception& error) {
        return {loggedFailure("failed_to_load_lesson_set_snackbar", error), {}};
    }
}

Outcome LessonSetActions::resetToBuiltInSet()
{
    try {
        ErrorLogService::instance().clearErrors();
        // Here the path is recorded before scores are reset and the set is loaded, unlike in
        // activateOpenedArchive.
        InstalledLessonSet::installBuiltInSet();
        const QString installed = InstalledLessonSet::folder();
        StorageService::instance().setCustomLessonSetPath(installed);
        StorageService::instance().resetAllScores();
        LocalizationService::instance().load(installed);
        const QStringList loadErrors = takeLoadErrors();
        return {true, text("reset_lessonsets_success_snackbar"), loadErrors};
    } catch (const std::exception& error) {
        return loggedFailure("failed_to_reset_lesson_set_snackbar", error);
    }
}

LessonSetActions::PreparedExport LessonSetActions::prepareExport()
{
    try {
        // The scratch files are removed when it goes out of scope, after the archive was read or
        // after a throw.
        const ExportScratch scratch;
        QByteArray archive = buildExportArchive(scratch);
        // The bytes are returned rather than a path, because the scratch archive is deleted on
        // return.
        return {{true, {}, {}}, std::move(archive)};
    } catch (const std::exception& error) {
        return {failure(text("export_lessonsets_failed_snackbar") + errorText(error)), {}};
    }
}

Outcome LessonSetActions::finishExport(const std::optional<QString>& chosenPath, const QByteArray& archive)
{
    // Without a path nothing is written.
    if (!chosenPath)
        return failure(text("export_lessonsets_no_path_snackbar"));
    try {
        FileIO::writeFileAtomically(*chosenPath, archive);
        return {true, text("export_lessonsets_success_snackbar") + *chosenPath, {}};
    } catch (const std::exception& error) {
        return failure(text("export_lessonsets_failed_snackbar") + errorText(error));
    }
}

int LessonSetActions::installFromCommandLine(const QString& archivePath, QTextStream& out)
{
    // Exit code 1 means failure and 0 success.
    if (!hasArchiveName(archivePath)) {
        out << "Cannot install " << archivePath << ": the file name must end in \"" << kArchiveSuffix
            << "\"\n";
        return 1;
    }
    try {
        ErrorLogService::instance().clearErrors();
        InstalledLessonSet::installArchiveFile(archivePath);
    } catch (const std::exception& error) {
        // A failed install leaves the installed set unchanged, as the message says.
        out << "Cannot install " << archivePath << ": " << errorText(error)
            << "\nThe installed lesson set was left unchanged.\n";
        return 1;
    }
    const QString installed = InstalledLessonSet::folder();
    try {
        const QStringList problems = activateOpenedArchive();
        out << "Installed " << archivePath << " into " << installed
            << "; it is now the active lesson set and the progress has been reset.\n";
        // Load problems are printed, but the exit code is still 0.
        for (const QString& problem : problems)
            out << "Problem: " << problem << '\n';
        return 0;
    } catch (const std::exception& error) {
        // The archive is installed but not active, and the code is 1.
        out << "Installed " << archivePath << " into " << installed
            << ", but it could not be made the active lesson set: " << errorText(error) << '\n';
        return 1;
    }
}
