/*
 * Keeps one process-wide error log whose entries go to a UTF-8 file at the set path, one per line,
 * unless a Capture on the calling thread collects them. Captures nest per thread as a stack: each
 * constructor pushes itself and its destructor restores the one it replaced, so they must end in
 * reverse order of creation.
 */
#include "services/error_log_service.h"

#include <QFile>
#include <stdexcept>

namespace {
// Kept per thread, so a Capture on a worker thread never takes entries logged on the UI thread.
thread_local ErrorLogService::Capture* currentCapture = nullptr;
}  // namespace

ErrorLogService::Capture::Capture() : outer_(currentCapture)
{
    currentCapture = this;
}

ErrorLogService::Capture::~Capture()
{
    currentCapture = outer_;
}

ErrorLogService& ErrorLogService::instance()
{
    static ErrorLogService service;
    return service;
}

void ErrorLogService::setLogPath(const QString& path)
{
    logPath_ = path;
}

void ErrorLogService::logError(const QString& message)
{
    // A capture takes the entry even when no path is set.
    if (currentCapture) {
        currentCapture->entries_.append(message);
        return;
    }
    if (!logPath_)
        return;
    QFile file(*logPath_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw std::runtime_error("Cannot write the error log " + logPath_->toStdString() + ": "
                                 + file.errorString().toStdString());
    file.write((message + QLatin1Char('\n')).toUtf8());
}

QStringList ErrorLogService::getErrors() const
{
    if (!logPath_)
        return {};
    QFile file(*logPath_);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void ErrorLogService::clearErrors()
{
    if (!logPath_ || !QFile::exists(*logPath_))
        return;
    QFile file(*logPath_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("Cannot clear the error log " + logPath_->toStdString() + ": "
                                 + file.errorString().toStdString());
}
