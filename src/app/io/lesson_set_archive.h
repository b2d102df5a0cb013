#pragma once

#include "io/lesson_set_archive_summary.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Caps applied while unpacking, so that a hostile archive (a "zip bomb") cannot fill the disk or
// the memory. Sized for lesson sets that carry audio and pictures.
struct ArchiveLimits {
    qint64 maxTotalBytes = 1024LL * 1024 * 1024;  // uncompressed bytes of all entries together
    qint64 maxEntryBytes = 256LL * 1024 * 1024;   // uncompressed bytes of one entry
    int maxEntries = 250000;  // far above real sets (media-rich courses hold ~30,000)
};

// What unpacking does with an entry that must not be written: a name that would land outside the
// destination (absolute, a drive letter, climbing out with "..") or a symbolic link.
enum class UnsafeEntries {
    Skip,    // leave it out and unpack the rest, as installing a set from anywhere does
    Refuse,  // refuse the whole archive before anything is written, as a server taking uploads does
};

// Reads and writes lesson set archives: ZIP files whose entry names are paths relative to the
// lesson set root, "/"-separated and UTF-8.
class LessonSetArchive {
public:
    // Unpacks every entry of the ZIP held in `archive` below `destination`, which must exist and
    // should be empty. Directory entries create folders; file entries are written with their
    // bytes, creating missing parent folders. Entries whose name would land outside
    // `destination` and symbolic-link entries are skipped, or with UnsafeEntries::Refuse make
    // the whole archive fail before a single file is written. Returns the relative paths of the
    // files written.
    // Throws ArchiveError when the data is not a readable ZIP, passes a limit or holds an unsafe
    // entry that is refused, and FileSystemError when writing fails.
    static QStringList extract(const QByteArray& archive, const QString& destination,
                               const ArchiveLimits& limits = {},
                               UnsafeEntries unsafeEntries = UnsafeEntries::Skip);
    // The same for an archive file on disk; it is read as needed, not loaded whole.
    static QStringList extractFile(const QString& archivePath, const QString& destination,
                                   const ArchiveLimits& limits = {},
                                   UnsafeEntries unsafeEntries = UnsafeEntries::Skip);

    // Writes a ZIP of every regular file below `sourceFolder` (names relative to it, in sorted
    // order, no folder entries) to `outputPath`, replacing it in one step. Returns the number of
    // entries written. Throws ArchiveError or FileSystemError.
    static int create(const QString& sourceFolder, const QString& outputPath);

    // Reads the name, the locales and the lesson count of each locale of the archive file at
    // `archivePath` from its table of contents and its "en/ui.json", without writing anything.
    // Entries that extract() would skip are not counted. A broken or missing "en/ui.json" only
    // leaves the name empty. Throws ArchiveError when the file is no readable ZIP or its
    // "en/ui.json" passes the limits, FileSystemError when it cannot be opened.
    static LessonSetArchiveSummary summarizeFile(const QString& archivePath, const ArchiveLimits& limits = {});

    // True when `folder` holds an "en" folder with "en/ui.json" in it.
    static bool isValidLessonSet(const QString& folder);
};
