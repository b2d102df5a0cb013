/*
 * Prepares and starts child runs of the quillpad program and the start-up probe, each inside a
 * home folder the benchmark owns. freshHome gives an emptied home under the bench set's scratch
 * folder, and documents names its Documents subfolder. Every run method passes ChildProcess the
 * same environment: HOME, XDG folders inside that home, one runtime folder shared by all runs, and
 * Qt's offscreen platform. median is a separate helper for the timings the runs collect.
 */
#include "quillpad_runs.h"

#include "bench_set.h"

#include <QDir>
#include <QFile>
#include <algorithm>

namespace {
// One runtime folder for every run, so that all of them find the one speech server the first run
// started, as the programs of a desktop session do; otherwise each run would start one of its
// own, and its start-up would be timed with the application's.
QString sharedRuntimeFolder()
{
    // The lambda runs once, on the first call; every later call returns the same path.
    static const QString folder = [] {
        const QString path = BenchSet::instance().scratch(QStringLiteral("runtime"));
        QDir().mkpath(path);
        // Owner-only access, as the XDG base directory rules ask of a runtime folder.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return path;
    }();
    return folder;
}

QStringList environmentFor(const QString& home)
{
    // Config, data and cache all sit inside the given home, so a run reads and writes nothing
    // outside it.
    return {QStringLiteral("HOME=") + home, QStringLiteral("XDG_RUNTIME_DIR=") + sharedRuntimeFolder(),
            QStringLiteral("XDG_CONFIG_HOME=") + home + QStringLiteral("/.config"),
            QStringLiteral("XDG_DATA_HOME=") + home + QStringLiteral("/.local/share"),
            QStringLiteral("XDG_CACHE_HOME=") + home + QStringLiteral("/.cache"),
            QStringLiteral("QT_QPA_PLATFORM=offscreen")};
}
}  // namespace

QString QuillpadRuns::freshHome(const QString& name)
{
    const QString home = BenchSet::instance().scratch(QStringLiteral("home-") + name);
    // Anything a previous run left behind is removed first, so each call starts from an empty
    // folder.
    QDir(home).removeRecursively();
    QDir().mkpath(home);
    return home;
}

QString QuillpadRuns::documents(const QString& home)
{
    return QDir(home).filePath(QStringLiteral("Documents"));
}

ChildProcess::Run QuillpadRuns::quillpad(const QString& home, const QStringList& arguments)
{
    return ChildProcess::run(QStringLiteral(WORDWELL_QUILLPAD_PATH), arguments, environmentFor(home));
}

ChildProcess::Run QuillpadRuns::probe(const QString& home, const QStringList& arguments)
{
    return ChildProcess::run(QStringLiteral(WORDWELL_STARTUP_PROBE_PATH), arguments, environmentFor(home));
}

ChildProcess::Run QuillpadRuns::quillpadMeasuringMemory(const QString& home, const QStringList& arguments)
{
    return ChildProcess::runMeasuringMemory(QStringLiteral(WORDWELL_QUILLPAD_PATH), arguments, environmentFor(home));
}

ChildProcess::Run QuillpadRuns::probeMeasuringMemory(const QString& home, const QStringList& arguments)
{
    return ChildProcess::runMeasuringMemory(QStringLiteral(WORDWELL_STARTUP_PROBE_PATH), arguments,
                                            environmentFor(home));
}

// Sorts its own copy of the values; an empty list gives 0.
double QuillpadRuns::median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    // An odd count gives the middle value: {3,1,2} sorts to {1,2,3}, giving 2. An even count
    // averages the two middle values: {4,1,3,2} gives (2+3)/2 = 2.5.
    return values.size() % 2 ? values.at(middle) : (values.at(middle - 1) + values.at(middle)) / 2;
}
