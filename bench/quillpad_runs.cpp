#include "quillpad_runs.h"

#include "bench_set.h"

#include <QDir>
#include <algorithm>

namespace {
QStringList environmentFor(const QString& home)
{
    return {QStringLiteral("HOME=") + home,
            QStringLiteral("XDG_CONFIG_HOME=") + home + QStringLiteral("/.config"),
            QStringLiteral("XDG_DATA_HOME=") + home + QStringLiteral("/.local/share"),
            QStringLiteral("XDG_CACHE_HOME=") + home + QStringLiteral("/.cache"),
            QStringLiteral("QT_QPA_PLATFORM=offscreen")};
}
}  // namespace

QString QuillpadRuns::freshHome(const QString& name)
{
    const QString home = BenchSet::instance().scratch(QStringLiteral("home-") + name);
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

double QuillpadRuns::median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    return values.size() % 2 ? values.at(middle) : (values.at(middle - 1) + values.at(middle)) / 2;
}
