/*
 * Launches a program with posix_spawnp, captures its standard output through a pipe and discards
 * its standard error. It then reads the output in chunks until end of file, stamping each complete
 * line with the time since launch, and finally reaps the child for its exit status. The Run it
 * returns is what secondsAt, numberAfter and output search. runMeasuringMemory wraps the same run
 * around the WORDWELL_PEAK_MEMORY_PATH program, which is given a temporary file name to write its
 * figure into.
 */
#include "child_process.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QMap>
#include <QTemporaryFile>

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {
// This process's environment with the given entries put in.
std::vector<QByteArray> mergedEnvironment(const QStringList& overrides)
{
    // Entries are keyed by variable name, so an override with the same name replaces the inherited
    // entry, and the result comes out sorted by name.
    QMap<QByteArray, QByteArray> entries;
    for (char** entry = environ; *entry; ++entry) {
        const QByteArray text(*entry);
        entries.insert(text.left(text.indexOf('=')), text);
    }
    for (const QString& entry : overrides) {
        const QByteArray text = entry.toLocal8Bit();
        entries.insert(text.left(text.indexOf('=')), text);
    }
    return {entries.begin(), entries.end()};
}

// The pointers point into texts, which must outlive them and stay unchanged; the trailing null
// ends the list, as argv and envp require.
std::vector<char*> pointersTo(std::vector<QByteArray>& texts)
{
    std::vector<char*> pointers;
    for (QByteArray& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}
}  // namespace

double ChildProcess::Run::secondsAt(const QString& mark) const
{
    for (const auto& [line, seconds] : lines) {
        if (line == mark)
            return seconds;
    }
    return -1;
}

double ChildProcess::Run::numberAfter(const QString& prefix) const
{
    for (const auto& line : lines) {
        // The prefix must be followed by a space: with prefix "peak", the line "peak 12.5" yields
        // 12.5, while "peak:12.5" does not match.
        if (line.first.startsWith(prefix + QLatin1Char(' ')))
            return line.first.mid(prefix.size() + 1).toDouble();
    }
    return -1;
}

QString ChildProcess::Run::output() const
{
    QStringList texts;
    for (const auto& line : lines)
        texts.append(line.first);
    return texts.join(QLatin1Char('\n'));
}

ChildProcess::Run ChildProcess::run(const QString& program, const QStringList& arguments,
                                    const QStringList& environment)
{
    Run result;
    int output[2];
    // If the pipe cannot be made, the Run keeps exitCode -1 and seconds 0.
    if (pipe(output) != 0)
        return result;

    std::vector<QByteArray> argumentTexts{program.toLocal8Bit()};
    for (const QString& argument : arguments)
        argumentTexts.push_back(argument.toLocal8Bit());
    std::vector<char*> argv = pointersTo(argumentTexts);
    std::vector<QByteArray> environmentTexts = mergedEnvironment(environment);
    std::vector<char*> envp = pointersTo(environmentTexts);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    posix_spawn_file_actions_addclose(&actions, output[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    QElapsedTimer clock;
    clock.start();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv.front(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write end so that read returns end of file once the child's copies are
    // closed as well.
    close(output[1]);
    if (spawned != 0) {
        close(output[0]);
        return result;
    }

    QByteArray pending;
    char buffer[4096];
    for (;;) {
        const ssize_t count = read(output[0], buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        // Every line completed by one chunk gets that chunk's arrival time, so a line is timed by
        // when it was read, not when it was written.
        const double now = clock.nsecsElapsed() / 1e9;
        pending.append(buffer, count);
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            result.lines.append({QString::fromLocal8Bit(pending.left(end)), now});
            pending.remove(0, end + 1);
        }
    }
    close(output[0]);

    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.seconds = clock.nsecsElapsed() / 1e9;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

ChildProcess::Run ChildProcess::runMeasuringMemory(const QString& program, const QStringList& arguments,
                                                   const QStringList& environment)
{
    QTemporaryFile figure;
    if (!figure.open())
        return {};
    Run result = run(QStringLiteral(WORDWELL_PEAK_MEMORY_PATH), QStringList{figure.fileName(), program} + arguments,
                     environment);
    figure.seek(0);
    result.peakMegabytes = figure.readAll().trimmed().toDouble() / 1024.0;  // kilobytes on Linux
    return result;
}
