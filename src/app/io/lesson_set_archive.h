#pragma once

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

// Reads and writes lesson set archives: ZIP files whose entry names are paths relative to the
// lesson set root, "/"-separated and UTF-8.
class LessonSetArchive {
public:
    // Unpacks every entry of the ZIP held in `archive` below `destination`, which must exist and
    // should be empty. Directory entries create folders; file entries are written with their
    // bytes, creating missing parent folders. Entries whose name would land outside
    // `destination` and symbolic-link entries are skipped. Returns the relative paths of the
    // files written.
    // Throws ArchiveError when the data is not a readable ZIP or passes a limit, and
    // FileSystemError when writing fails.
    static QStringList extract(const QByteArray& archive, const QString& destination,
                               const ArchiveLimits& limits = {});
    // The same for an archive file on disk; it is read as needed, not loaded whole.
    static QStringList extractFile(const QString& archivePath, const QString& destination,
                                   const ArchiveLimits& limits = {});

    // Writes a ZIP of every regular file below `sourceFolder` (names relative to it, in sorted
    // order, no folder entries) to `outputPath`, replacing it in one step. Returns the number of
    // entries written. Throws ArchiveError or FileSystemError.
    static int create(const QString& sourceFolder, const QString& outputPath);

    // True when `folder` holds an "en" folder with "en/ui.json" in it.
    static bool isValidLessonSet(const QString& folder);
};
