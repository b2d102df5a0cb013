#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Collects the problems met while a lesson set is loaded or changed, one entry per line in a
// plain UTF-8 file. The file only ever holds entries of the current run: start-up empties it.
// Every operation does nothing while no path has been set.
class ErrorLogService {
public:
    static ErrorLogService& instance();

    void setLogPath(const QString& path);
    std::optional<QString> logPath() const { return logPath_; }

    // Appends message + "\n", creating the file when it is missing.
    void logError(const QString& message);
    // The whole file split at every line feed, empty pieces dropped, in file order.
    QStringList getErrors() const;
    // Empties the file when it exists; creates nothing.
    void clearErrors();

    // Forgets the path so that the next test starts from a service without a log.
    void resetForTests() { logPath_.reset(); }

private:
    ErrorLogService() = default;
    std::optional<QString> logPath_;
};
