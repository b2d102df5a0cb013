// `quillpad --check` of the teacher's set as a folder and as an archive, in this run.
#include "bench_set.h"
#include "figure_book.h"
#include "quillpad_runs.h"

#include <benchmark/benchmark.h>

namespace {
constexpr int kRuns = 5;

// Each benchmark iteration launches quillpad ten times in one shared home, alternating a folder
// check and an archive check five times over, so both see the same machine load. The iteration
// time it reports is the folder median.
void BM_CheckFolderVsArchive(benchmark::State& state)
{
    const BenchSet& set = BenchSet::instance();
    const QString home = QuillpadRuns::freshHome(QStringLiteral("check"));
    QList<double> folder;
    QList<double> archive;
    for (auto _ : state) {
        for (int run = 0; run < kRuns; ++run) {
            const ChildProcess::Run inPlace = QuillpadRuns::quillpad(home, {QStringLiteral("--check"), set.folder()});
            const ChildProcess::Run packed = QuillpadRuns::quillpad(home, {QStringLiteral("--check"), set.archive()});
            if (inPlace.exitCode != 0 || packed.exitCode != 0)
                state.SkipWithError("the check of the benchmark set failed");
            folder.append(inPlace.seconds);
            archive.append(packed.seconds);
        }
        state.SetIterationTime(QuillpadRuns::median(folder));
    }
    const double folderSeconds = QuillpadRuns::median(folder);
    const double archiveSeconds = QuillpadRuns::median(archive);
    state.counters["folder_s"] = folderSeconds;
    state.counters["archive_s"] = archiveSeconds;
    state.counters["ratio"] = folderSeconds / archiveSeconds;
    // The figure holds when the folder check takes at most twice as long as the archive check. For
    // example, 3.0 s against 2.0 s gives 1.5 and passes, while 4.4 s against 2.0 s gives 2.2 and
    // fails.
    FigureBook::record(QStringLiteral("--check of the folder / of the archive, 2,000-lesson set"),
                       folderSeconds / archiveSeconds, 2.0, QStringLiteral("x"),
                       QStringLiteral("folder %1 s, archive %2 s (medians of %3)")
                           .arg(folderSeconds, 0, 'f', 2)
                           .arg(archiveSeconds, 0, 'f', 2)
                           .arg(kRuns));
}
// A single iteration with manual timing, since one iteration already runs ten child processes.
BENCHMARK(BM_CheckFolderVsArchive)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}  // namespace
