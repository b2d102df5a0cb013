#pragma once

#include "io/lesson_set_archive.h"

#include <QString>

// A shared locale folder as the application uploads it (a ZIP whose entries are the folder's
// files: "ui.json" at the top, the lesson files beside it, media below), turned into the lesson
// set archive that learners download and install:
//
//     <language>/...       the uploaded files, unchanged
//     en/ui.json           copies of the uploaded ui.json and lesson files, unless the upload
//     en/<lesson>.json     is English itself: every lesson set needs "en/ui.json", and a learner
//                          whose interface language has no folder of its own gets the English one
//
// Media stay once, under the uploaded language, where the lessons' paths point.
class UploadedLessonSet {
public:
    struct Summary {
        int lessonCount = 0;
        qint64 archiveBytes = 0;
    };

    // Unpacks the ZIP at `zipPath` below `workFolder` (which must not exist yet), checks it with the
    // application's own archive rules (an entry leading outside the folder, a link or a limit
    // refuses it all) and lesson reader, and writes the downloadable archive to `archivePath`.
    // Throws RequestRefused naming the problem of a broken upload, FileSystemError or
    // ArchiveError when the server itself cannot write.
    static Summary prepare(const QString& zipPath, const QString& language, const QString& workFolder,
                           const QString& archivePath, const ArchiveLimits& limits);
};
