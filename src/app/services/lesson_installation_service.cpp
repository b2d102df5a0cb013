/*
 * Starts a lesson set download as a LessonSetInstallation owned by the caller's context. It also
 * holds the step after the download, which installs the archive and makes it the active lesson
 * set.
 */
#include "services/lesson_installation_service.h"

#include "services/app_exception.h"
#include "services/installed_lesson_set.h"
#include "services/invalid_lesson_set_error.h"
#include "services/lesson_set_installation.h"
#include "services/localization_service.h"
#include "services/storage_service.h"

#include <QObject>

LessonSetInstallation* LessonInstallationService::installLessonSet(QObject* context, const QUrl& url, Done done)
{
    auto* installation = new LessonSetInstallation(url, context);
    // The connection uses context as receiver, so done is not called once context is gone; the
    // installation is deleted later because it is still emitting.
    QObject::connect(installation, &LessonSetInstallation::finished, context,
                     [installation, done = std::move(done)](bool installed, const QString& message) {
                         installation->deleteLater();
                         done(installed, message);
                     });
    // Started only after finished is connected.
    installation->start();
    return installation;
}

void LessonInstallationService::installDownloadedArchive(const QString& archivePath)
{
    try {
        InstalledLessonSet::installArchiveFile(archivePath);
    } catch (const InvalidLessonSetError&) {
        // Only an invalid set is turned into kMissingEnglish; other errors pass through unchanged.
        throw AppException(kMissingEnglish);
    }
    const QString installed = InstalledLessonSet::folder();
    // Progress is cleared only after the archive installed without throwing.
    StorageService::instance().resetAllScores();
    LocalizationService::instance().load(installed);
    StorageService::instance().setCustomLessonSetPath(installed);
}
