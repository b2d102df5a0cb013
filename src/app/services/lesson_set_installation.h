#pragma once

#include "services/http_transfer.h"

#include <QObject>
#include <QUrl>
#include <memory>

class QTemporaryFile;

// One installation of a lesson set archive from the lesson server, under way: the download into
// a private temporary file with its progress, then the install of LessonInstallationService.
// Made by LessonInstallationService::installLessonSet(); destroying it abandons the download.
class LessonSetInstallation : public QObject {
    Q_OBJECT

public:
    LessonSetInstallation(const QUrl& url, QObject* parent);
    ~LessonSetInstallation() override;

    const QUrl& url() const { return url_; }
    // Starts the download; finished() follows once (at once when the temporary file cannot be made).
    void start();
    // Stops the download; finished() reports kCancelledMessage. Does nothing once it has ended.
    void cancel();
    bool isRunning() const { return transfer_->isRunning(); }

Q_SIGNALS:
    // Bytes downloaded so far and the expected total (-1 when the server did not say).
    void progress(qint64 received, qint64 total);
    // See LessonInstallationService::Done.
    void finished(bool installed, const QString& message);

private:
    void downloaded(const HttpTransfer::Result& result);
    void fail(const QString& errorText);

    QUrl url_;
    HttpTransfer* transfer_;
    std::unique_ptr<QTemporaryFile> file_;
};
