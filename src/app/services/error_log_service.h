#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

// Collects the problems met while a lesson set is loaded or changed, one entry per line in a
// plain UTF-8 file. The file only ever holds entries of the current run: start-up empties it.
// Every operation does nothing while no path has been set.
class ErrorLogService {
public:
    // While a Capture lives on a thread, logError() calls made on that thread are collected in
    // it instead of being written. Work done on a worker thread hands its entries back this way,
    // so that the UI thread writes them in the order a one-by-one run would have.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        const QStringList& entries() const { return entries_; }
        QStringList takeEntries() { return std::exchange(entries_, {}); }

    private:
        friend class ErrorLogService;
        QStringList entries_;
        Capture* outer_;
    };

    static ErrorLogService& instance();

    void setLogPath(const QString& path);
    std::optional<QString> logPath() const { return logPath_; }

    // Appends message + "\n", creating the file when it is missing (or adds it to the thread's
    // capture).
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
