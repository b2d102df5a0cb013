// `quillpad --install` of the media-rich course (30,001 entries, about 195 MB) next to
// `unzip -q` of the same archive, in this run.
#include "bench_set.h"
#include "figure_book.h"
#include "quillpad_runs.h"

#include <QDir>
#include <benchmark/benchmark.h>

namespace {
constexpr int kRuns = 3;

// Each iteration runs three rounds. Each round installs the media-rich archive and then unzips the
// same archive into a scratch folder, so both are measured under the same conditions.
void BM_InstallVsUnzip(benchmark::State& state)
{
    BenchSet& set = BenchSet::instance();
    // The first call writes the media-rich archive, and it does so before any timing starts.
    const QString archive = set.mediaRichArchive();
    const QString home = QuillpadRuns::freshHome(QStringLiteral("install"));
    const QString unzipped = set.scratch(QStringLiteral("unzipped"));
    QList<double> install;
    QList<double> unzip;
    for (auto _ : state) {
        for (int run = 0; run < kRuns; ++run) {
            // Each starts from nothing: no installed set to replace, no folder to unzip over.
            QDir(QuillpadRuns::documents(home)).removeRecursively();
            const ChildProcess::Run installed = QuillpadRuns::quillpad(home, {QStringLiteral("--install"), archive});
            if (installed.exitCode != 0)
                state.SkipWithError("the install of the benchmark archive failed");
            install.append(installed.seconds);

            QDir(unzipped).removeRecursively();
            // unzip is looked up on PATH; if the program is missing, posix_spawnp fails and the
            // Run keeps exit code -1.
            const ChildProcess::Run plain =
                ChildProcess::run(QStringLiteral("unzip"), {QStringLiteral("-q"), archive, QStringLiteral("-d"), unzipped});
            if (plain.exitCode != 0)
                state.SkipWithError("unzip failed (is it installed?)");
            unzip.append(plain.seconds);
        }
        // With manual time, the reported iteration time is the install median.
        state.SetIterationTime(QuillpadRuns::median(install));
    }
    // The unpacked copies are removed after the last round, so they do not stay in the run's
    // temporary folder.
    QDir(unzipped).removeRecursively();
    QDir(QuillpadRuns::documents(home)).removeRecursively();
    const double installSeconds = QuillpadRuns::median(install);
    const double unzipSeconds = QuillpadRuns::median(unzip);
    state.counters["install_s"] = installSeconds;
    state.counters["unzip_s"] = unzipSeconds;
    state.counters["ratio"] = installSeconds / unzipSeconds;
    // The figure holds when installing takes at most 1.3 times as long as unzip. For example, 6.5
    // s against 5.0 s gives exactly 1.3 and passes, while 7.0 s against 5.0 s gives 1.4 and fails.
    FigureBook::record(QStringLiteral("Install / unzip -q, 30,001 entries, 195 MB"), installSeconds / unzipSeconds, 1.3,
                       QStringLiteral("x"),
                       QStringLiteral("install %1 s, unzip %2 s (medians of %3)")
                           .arg(installSeconds, 0, 'f', 2)
                           .arg(unzipSeconds, 0, 'f', 2)
                           .arg(kRuns));
}
BENCHMARK(BM_InstallVsUnzip)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}  // namespace
