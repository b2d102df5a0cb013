/*
 * Splits the operator's command line into words once. For each message, send() starts that
 * program, writes the message to its standard input, closes the input and waits. A failed start, a
 * time-out, a crash or a non-zero status comes back as a short text; success comes back as no
 * value.
 */
#include "mail/mail_command.h"

#include <QProcess>
#include <QStringList>

#include <sstream>
#include <stdexcept>

namespace {
constexpr qsizetype kShownOutputBytes = 300;
}

MailCommand::MailCommand(const std::string& commandLine)
{
    std::istringstream words(commandLine);
    std::string word;
    // Words are split at any run of whitespace, and quote marks have no special meaning.
    while (words >> word)
        arguments_.push_back(word);
    if (arguments_.empty())
        throw std::invalid_argument("The mail command is empty");
}

std::optional<std::string> MailCommand::send(const std::string& message, std::chrono::milliseconds timeout) const
{
    QStringList arguments;
    for (std::size_t i = 1; i < arguments_.size(); ++i)
        arguments.append(QString::fromStdString(arguments_[i]));
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QString::fromStdString(arguments_.front()), arguments);
    if (!process.waitForStarted(static_cast<int>(timeout.count())))
        return "cannot start " + arguments_.front() + ": " + process.errorString().toStdString();
    process.write(message.data(), static_cast<qint64>(message.size()));
    process.closeWriteChannel();
    // A command still running at the deadline is killed and given five more seconds to end. The
    // seconds in the text round down, so a timeout of 60000 ms reads as 60 seconds.
    if (!process.waitForFinished(static_cast<int>(timeout.count()))) {
        process.kill();
        process.waitForFinished(5000);
        return arguments_.front() + " did not finish within " + std::to_string(timeout.count() / 1000) + " seconds";
    }
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return std::nullopt;
    // Output of both channels, merged, is cut to 300 bytes before trimming, and runs of whitespace
    // inside it are collapsed to single spaces.
    const QByteArray output = process.readAll().left(kShownOutputBytes).trimmed();
    std::string problem = process.exitStatus() == QProcess::NormalExit
        ? arguments_.front() + " exited with status " + std::to_string(process.exitCode())
        : arguments_.front() + " crashed";
    if (!output.isEmpty())
        problem += ": " + QString::fromUtf8(output).simplified().toStdString();
    return problem;
}
