/*
 * Runs the server binary as a child process whose standard output and error are appended to one
 * log in a private temporary folder. start() launches it and polls that log for the "Listening on"
 * line to learn the URL and port. stop(), kill() and restart() act on that same process.
 * runCommand() runs a separate, one-off invocation on the same data folder.
 */
#include "lesson_server_process.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <QUrl>

#include <stdexcept>

#include <csignal>
#include <sys/prctl.h>

namespace {
constexpr int kStartTimeoutMs = 30000;
constexpr int kStopTimeoutMs = 15000;

// What the log holds from byte `from` on.
QString readText(const QString& path, qint64 from = 0)
{
    QFile file(path);
    // A log that cannot be opened or positioned yields an empty string.
    if (!file.open(QIODevice::ReadOnly) || !file.seek(from))
        return {};
    return QString::fromUtf8(file.readAll());
}
}  // namespace

LessonServerProcess::LessonServerProcess(const QStringList& serveArguments, const QString& dataFolder,
                                         bool startNow)
    : serveArguments_(serveArguments), logPath_(logFolder_.filePath(QStringLiteral("server.log")))
{
    // With no folder given, the data path is a "data" entry inside a temporary folder that is
    // deleted with this object.
    if (dataFolder.isEmpty()) {
        ownFolder_ = std::make_unique<QTemporaryDir>();
        dataFolder_ = QDir(ownFolder_->path()).filePath(QStringLiteral("data"));
    } else {
        dataFolder_ = dataFolder;
    }
    if (startNow)
        start();
}

LessonServerProcess::~LessonServerProcess()
{
    if (isRunning())
        stop();
}

QString LessonServerProcess::programPath()
{
    return QStringLiteral(WORDWELL_SERVER_PATH);
}

void LessonServerProcess::start()
{
    if (isRunning())
        throw std::runtime_error("wordwell-server is running already");
    // port_ stays 0 until a start succeeds, so the first run always lets the system choose the
    // port.
    if (port_ != 0) {
        try {
            startOn(port_);
            return;
        } catch (const std::runtime_error&) {
            // The port went to someone else meanwhile; any free one will do.
        }
    }
    startOn(0);
}

void LessonServerProcess::startOn(quint16 port)
{
    // Every run appends to the same log, so only the bytes written after this offset are searched.
    // Otherwise a line from an earlier run on, say, port 4000 would match first.
    const qint64 logStart = QFile(logPath_).size();
    process_ = std::make_unique<QProcess>();
    process_->setStandardOutputFile(logPath_, QIODevice::Append);
    process_->setStandardErrorFile(logPath_, QIODevice::Append);
    // A test program that crashes must not leave its server running: the server is stopped
    // when the thread that started it ends.
    process_->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process_->start(programPath(), QStringList{QStringLiteral("--listen"), QStringLiteral("127.0.0.1:%1").arg(port),
                                               QStringLiteral("--data"), dataFolder_}
                                       + serveArguments_);
    if (!process_->waitForStarted(kStartTimeoutMs))
        throw std::runtime_error("Cannot start " + programPath().toStdString() + ": "
                                 + process_->errorString().toStdString());

    static const QRegularExpression listening(QStringLiteral("Listening on (https?://\\S+)"));
    const QDeadlineTimer deadline(kStartTimeoutMs);
    for (;;) {
        const QString printed = readText(logPath_, logStart);
        const QRegularExpressionMatch match = listening.match(printed);
        if (match.hasMatch()) {
            baseUrl_ = match.captured(1);
            // The port is read back from the printed URL, which is the only place the chosen
            // number appears when port 0 was asked for.
            port_ = static_cast<quint16>(QUrl(baseUrl_).port());
            return;
        }
        // waitForFinished(20) both paces the polling and notices an exit. A server still running
        // past the deadline is killed before the throw.
        if (process_->state() == QProcess::NotRunning || process_->waitForFinished(20) || deadline.hasExpired()) {
            if (process_->state() != QProcess::NotRunning) {
                process_->kill();
                process_->waitForFinished(kStopTimeoutMs);
            }
            throw std::runtime_error("wordwell-server did not start:\n"
                                     + readText(logPath_, logStart).toStdString());
        }
    }
}

void LessonServerProcess::stop()
{
    if (!isRunning())
        return;
    process_->terminate();
    if (!process_->waitForFinished(kStopTimeoutMs)) {
        process_->kill();
        process_->waitForFinished(kStopTimeoutMs);
        // The throw comes after the kill, so no process is left behind; restart() does not reach
        // start() in that case.
        throw std::runtime_error("wordwell-server did not stop on SIGTERM:\n" + output().toStdString());
    }
}

void LessonServerProcess::kill()
{
    if (!isRunning())
        return;
    process_->kill();
    // Unlike stop(), this never throws, even if the wait runs out.
    process_->waitForFinished(kStopTimeoutMs);
}

void LessonServerProcess::restart()
{
    stop();
    start();
}

bool LessonServerProcess::isRunning() const
{
    return process_ && process_->state() != QProcess::NotRunning;
}

QString LessonServerProcess::output() const
{
    return readText(logPath_);
}

LessonServerProcess::CommandResult LessonServerProcess::runCommand(const QStringList& arguments) const
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // A fresh process, separate from process_, so it can run while the server is up. --data
    // follows the given arguments, merged channels collect both outputs in one string, and a crash
    // gives exit code -1.
    process.start(programPath(), arguments + QStringList{QStringLiteral("--data"), dataFolder_});
    if (!process.waitForFinished(kStartTimeoutMs))
        throw std::runtime_error("wordwell-server " + arguments.join(QLatin1Char(' ')).toStdString()
                                 + " did not finish");
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll())};
}
