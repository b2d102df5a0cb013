#pragma once

#include <QString>
#include <QUrl>
#include <functional>

class LessonSetInstallation;
class QObject;

// Installs a lesson set archive from the lesson server as the application's lesson set. Stateless:
// each installation is a LessonSetInstallation owned by the calling screen.
//
// The download goes to a private temporary file (never into memory), is unpacked into a staging
// folder beside "lessonsets", checked for "en/ui.json" and only then swapped in
// (InstalledLessonSet). So a failed, cancelled, truncated, hostile or invalid download leaves the
// installed set, the progress and the recorded path as they were. Once it is in: the progress is
// cleared, the set is loaded into the lesson set store (without notifying) and recorded as the
// custom lesson set path.
class LessonInstallationService {
public:
    static inline const QString kSuccessMessage = QStringLiteral("Lesson set loaded successfully!");
    static inline const QString kFailurePrefix = QStringLiteral("Failed to load lesson set: ");
    static inline const QString kCancelledMessage = QStringLiteral("Download cancelled.");
    // The error of a status other than 200, after "Exception: ".
    static inline const QString kDownloadFailed = QStringLiteral("Failed to download lesson set.");
    // The error of a set without English interface strings, after "Exception: ".
    static inline const QString kMissingEnglish = QStringLiteral("Invalid lesson set: Missing en/ui.json");
    // No archive may unpack to more than this either (ArchiveLimits).
    static constexpr qint64 kMaxDownloadBytes = 1024LL * 1024 * 1024;

    // Called once with whether the set was installed and loaded, and the message to show:
    // kSuccessMessage, kFailurePrefix + the error's text, or kCancelledMessage.
    using Done = std::function<void(bool installed, const QString& message)>;

    // Starts downloading and installing the archive at url. `context` (the calling screen) owns the
    // installation: when it goes, the download is abandoned, nothing on disk changes and `done` is
    // never called. Progress and cancel through the returned object.
    static LessonSetInstallation* installLessonSet(QObject* context, const QUrl& url, Done done);

    // The part after the download: installs the archive file at archivePath, clears the progress,
    // loads the set and records it. Throws AppException (kMissingEnglish), ArchiveError or
    // FileSystemError; nothing has changed when the archive itself fails.
    static void installDownloadedArchive(const QString& archivePath);
};
