/*
 * Runs one download followed by an install. The constructor wires the transfer's progress and
 * finished signals to this object. start() opens a private temporary file and streams the body
 * into it. downloaded() sorts the result and hands a complete file to
 * LessonInstallationService::installDownloadedArchive(). Each ending emits finished() once,
 * directly or through fail(), after releasing the temporary file.
 */
#include "services/lesson_set_installation.h"

#include "platform/plugin_registry.h"
#include "services/app_exception.h"
#include "services/lesson_installation_service.h"

#include <QDebug>
#include <QDir>
#include <QTemporaryFile>
#include <exception>

LessonSetInstallation::LessonSetInstallation(const QUrl& url, QObject* parent)
    : QObject(parent), url_(url), transfer_(new HttpTransfer(this))
{
    // A body above kMaxDownloadBytes ends the transfer as Kind::TooLarge, handled in downloaded().
    transfer_->setBodyLimit(LessonInstallationService::kMaxDownloadBytes);
    connect(transfer_, &HttpTransfer::progress, this, &LessonSetInstallation::progress);
    connect(transfer_, &HttpTransfer::finished, this, &LessonSetInstallation::downloaded);
}

LessonSetInstallation::~LessonSetInstallation() = default;

void LessonSetInstallation::start()
{
    qInfo().noquote() << "Attempting to download ZIP from: " + url_.toString();
    // A private file of our own (mode 0600, a random name) in the application's temporary folder.
    const QString folder = PluginRegistry::active().directories().temporaryDirectory();
    QDir().mkpath(folder);
    file_ = std::make_unique<QTemporaryFile>(QDir(folder).filePath(QStringLiteral("lesson_download_XXXXXX.zip")));
    // When the file cannot be opened, the installation ends at once through fail() and no transfer
    // is started.
    if (!file_->open()) {
        fail(QStringLiteral("Cannot create a file for the download in %1: %2").arg(folder, file_->errorString()));
        return;
    }
    transfer_->setSink(file_.get());
    transfer_->get(url_);
}

void LessonSetInstallation::cancel()
{
    transfer_->cancel();
}

void LessonSetInstallation::downloaded(const HttpTransfer::Result& result)
{
    using Kind = HttpTransfer::Result::Kind;
    switch (result.kind) {
    case Kind::Cancelled:
        file_.reset();
        Q_EMIT finished(false, LessonInstallationService::kCancelledMessage);
        return;
    case Kind::Failed:
        fail(result.error);
        return;
    case Kind::TooLarge:
        // The limit is shown in whole MiB: 50 * 1024 * 1024 bytes shows as 50, and a limit that is
        // not a whole number of MiB is rounded down.
        fail(QString::fromUtf8(AppException(QStringLiteral("The lesson set is larger than %1 MiB")
                                                .arg(LessonInstallationService::kMaxDownloadBytes / (1024 * 1024)))
                                   .what()));
        return;
    case Kind::Answered:
        break;
    }
    // Only status 200 counts as a download; any other answer, even with a body, is reported with
    // kDownloadFailed.
    if (result.status != 200) {
        fail(QString::fromUtf8(AppException(LessonInstallationService::kDownloadFailed).what()));
        return;
    }
    try {
        // Flushed before installing, because the installer is given the file by name and must see
        // every byte written through this handle.
        if (!file_->flush())
            throw std::runtime_error(("Cannot write the download: " + file_->errorString()).toStdString());
        LessonInstallationService::installDownloadedArchive(file_->fileName());
    } catch (const std::exception& error) {
        fail(QString::fromUtf8(error.what()));
        return;
    }
    // The file is released only after the install has read it.
    file_.reset();
    Q_EMIT finished(true, LessonInstallationService::kSuccessMessage);
}

void LessonSetInstallation::fail(const QString& errorText)
{
    // Releasing the file discards the partial download; the message is kFailurePrefix followed
    // directly by the error text.
    file_.reset();
    qWarning().noquote() << "Lesson set installation failed:" << errorText;
    Q_EMIT finished(false, LessonInstallationService::kFailurePrefix + errorText);
}
