#pragma once

#include "io/lesson_set_archive.h"

#include <QByteArray>
#include <QString>
#include <functional>

// The installed lesson set: the folder "lessonsets" in the user's documents directory, which
// every action that replaces the active set writes. A new set is built in a staging folder
// beside it, checked, and only then swapped in by two renames (the old set aside, the new one
// in), because a folder cannot be replaced in one step. So a broken, hostile or invalid set
// never costs the user the set in place, and a crash leaves at most a leftover folder that
// cleanUpLeftovers() tidies at the next start.
class InstalledLessonSet {
public:
    // "<documents>/lessonsets".
    static QString folder();
    // "<documents>/lessonsets.staging": where a new set is built before it is swapped in.
    static QString stagingFolder();
    // "<documents>/lessonsets.previous": where the replaced set waits until the new one is in.
    static QString previousFolder();

    // Installs the lesson set archive (a ZIP) at archivePath or held in archive. Entries that
    // would land outside the set and link entries are skipped.
    // Throws InvalidLessonSetError when the archive holds no "en/ui.json", ArchiveError when it
    // is no readable ZIP or passes one of the limits, FileSystemError when a file or folder
    // cannot be written or swapped in. On every failure the installed set is left as it was.
    static void installArchiveFile(const QString& archivePath, const ArchiveLimits& limits = {});
    static void installArchive(const QByteArray& archive, const ArchiveLimits& limits = {});

    // Installs a full copy of the built-in lesson set, media included. Same failures and
    // guarantees as the archive installs.
    static void installBuiltInSet();

    // Writes every built-in asset below destination at its key's path relative to "assets/",
    // with its bytes unchanged. Throws FileSystemError.
    static void copyBuiltInSet(const QString& destination);

    // Installs a set of the built-in English files only (what the lesson set editor's reset
    // restores), with the same guarantees as installBuiltInSet().
    static void installBuiltInEnglish();
    // Writes every built-in asset whose key begins "assets/en/" into destination's folder "en"
    // under the asset's file name alone (sub-folders of the key dropped), in manifest order.
    // Each is text: an asset that is not valid UTF-8 throws AppException. Throws FileSystemError.
    static void copyBuiltInEnglish(const QString& destination);

    // Finishes what a crash interrupted: when "lessonsets" is missing but the set moved aside
    // is still there, that set is put back; otherwise a set moved aside is deleted. A staging
    // folder is always deleted. Does not throw: whatever it cannot remove is tried again next time.
    static void cleanUpLeftovers();

private:
    // Fills a fresh staging folder with fill, checks it and swaps it in.
    static void install(const std::function<void(const QString& staging)>& fill);
    static void swapIn();
};
