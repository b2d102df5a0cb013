#pragma once

#include "io/lesson_set_archive_summary.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class QTextStream;

// The home screen's lesson set actions without their screens: open an archive, reset to a copy
// of the built-in set, and export the active set. Each action catches its own failures and
// returns what the screen shows; the texts are interface strings of the active set, a failure
// text being the interface string directly followed by the error's text.
//
// Opening and resetting replace the folder "lessonsets" in the documents directory
// (InstalledLessonSet), clear the progress, load that folder into the lesson set store and
// record it as the custom lesson set path. Like the load itself they leave the store's
// listeners alone, so the screen refreshes its lessons, progress and menu when an outcome is ok.
class LessonSetActions {
public:
    // What the screen shows after an action.
    struct Outcome {
        // The action did what was asked: the set was opened, reset or saved.
        bool ok = false;
        // The message bar text; set for every outcome.
        QString message;
        // Problems the lesson set load wrote to the error log, in log order, for the
        // "Error Loading Lessons" dialog (show it when not empty). The log has already been
        // cleared of them.
        QStringList loadErrors;
    };

    // The first half of an export: the archive to offer in the save dialog.
    struct PreparedExport {
        // ok: show the save dialog and pass archive to finishExport(); otherwise show message.
        Outcome outcome;
        QByteArray archive;
    };

    // What is shown before an archive handed over by the desktop replaces the installed set.
    struct ArchivePreview {
        // ok: ask the user, showing summary, then openArchive(); otherwise show outcome.message.
        Outcome outcome;
        LessonSetArchiveSummary summary;
    };

    // The ending an archive's file name must have to be opened.
    static inline const QString kArchiveSuffix = QStringLiteral(".lessonsets.zip");
    // The file name the save dialog proposes for an export.
    static inline const QString kExportFileName = QStringLiteral("exported_lessonsets.lessonsets.zip");

    // Opens the lesson set archive the user picked. A name without kArchiveSuffix is refused
    // with "invalid_file_snackbar" before anything is touched. Otherwise the error log is
    // cleared and the archive installed; an archive without "en/ui.json" gives
    // "invalid_lesson_set_snackbar", which is also logged, and leaves everything as it was.
    // A valid set: scores reset, the set loaded, its folder recorded, "lesson_set_loaded_snackbar".
    // Any other failure: "failed_to_load_lesson_set_snackbar" + error, also logged.
    static Outcome openArchive(const QString& pickedPath);

    // Reads what the archive at `path` holds without unpacking it, so the user can be asked
    // first. A file that openArchive() would refuse is refused with the same texts, and nothing
    // changes: a name without kArchiveSuffix gives "invalid_file_snackbar"; an archive without
    // "en/ui.json" gives "invalid_lesson_set_snackbar" and a file that is missing or no readable
    // ZIP "failed_to_load_lesson_set_snackbar" + error, both also logged.
    static ArchivePreview previewArchive(const QString& path);

    // Replaces the installed set with a copy of the built-in set (the screen has asked the user
    // first): log cleared, copy installed, folder recorded, scores reset, set loaded,
    // "reset_lessonsets_success_snackbar". Failure: "failed_to_reset_lesson_set_snackbar" +
    // error, also logged; a failure while copying leaves the old set in place.
    static Outcome resetToBuiltInSet();

    // Builds the ZIP archive of the active set (the built-in set or the custom root) in the
    // staging folder "export_lessonsets_source" of the temporary directory, which is deleted
    // again. Failure: "export_lessonsets_failed_snackbar" + error; a set with fewer than two
    // files and folders fails with the error "export_lessonsets_empty_source_error".
    static PreparedExport prepareExport();

    // Writes the archive to the file the save dialog returned, replacing it in one step.
    // No file chosen: "export_lessonsets_no_path_snackbar" (not ok). Saved:
    // "export_lessonsets_success_snackbar" + path. Failure: "export_lessonsets_failed_snackbar"
    // + error.
    static Outcome finishExport(const std::optional<QString>& chosenPath, const QByteArray& archive);

    // `quillpad --install ARCHIVE`: installs and activates an archive the way openArchive()
    // does, reporting in plain English on out. Needs the active plugin registry and an
    // initialised StorageService; problems the load logs are printed when the error log is set.
    // Returns the process exit code: 0 when the set was installed, 1 otherwise.
    static int installFromCommandLine(const QString& archivePath, QTextStream& out);

    static bool hasArchiveName(const QString& path);

private:
    // Clears the progress, loads the freshly installed set, records it; returns what the load logged.
    static QStringList activateOpenedArchive();
};
