// The first window and the memory of the application with the teacher's 2,000-lesson set, next
// to the built-in set and to `quillpad --check` of the same set, all measured in this run.
#include "bench_set.h"
#include "figure_book.h"
#include "quillpad_runs.h"

#include <QDir>
#include <benchmark/benchmark.h>

namespace {
// The number of launches of each home per iteration; the figures below are medians over them.
constexpr int kWindowRuns = 7;
// Each memory run launches the window once and runs --check once.
constexpr int kMemoryRuns = 3;

// A home folder whose installed lesson set is the teacher's set, as `quillpad --install` leaves it.
const QString& bigSetHome()
{
    // The lambda runs only on the first call, so both benchmarks share one installation. A failed
    // install ends the whole run, because every later figure would then be of the wrong set.
    static const QString home = [] {
        const QString folder = QuillpadRuns::freshHome(QStringLiteral("big"));
        const ChildProcess::Run install = QuillpadRuns::quillpad(
            folder, {QStringLiteral("--install"), BenchSet::instance().archive()});
        if (install.exitCode != 0)
            qFatal("Cannot install the benchmark set: %s", qPrintable(install.output()));
        return folder;
    }();
    return home;
}

// One entry per launch in each list, all in seconds, so that medians can be taken per mark.
struct StartMarks {
    QList<double> firstFrame;
    QList<double> firstFrameUiCpu;
    QList<double> lessonsShown;
};

void recordStart(StartMarks& marks, const ChildProcess::Run& run, benchmark::State& state)
{
    // secondsAt gives a negative value when the probe never printed the mark. SkipWithError flags
    // the benchmark but does not leave this function.
    if (run.exitCode != 0 || run.secondsAt(QStringLiteral("lessons-shown")) < 0)
        state.SkipWithError("the start-up probe did not show the lessons");
    marks.firstFrame.append(run.secondsAt(QStringLiteral("first-frame")));
    // The probe prints UI CPU time in milliseconds, and dividing by 1000 gives seconds like the
    // other lists: 412.5 becomes 0.4125.
    marks.firstFrameUiCpu.append(run.numberAfter(QStringLiteral("first-frame ui-cpu-ms")) / 1000);
    marks.lessonsShown.append(run.secondsAt(QStringLiteral("lessons-shown")));
}

void BM_FirstWindow(benchmark::State& state)
{
    const QString bigHome = bigSetHome();
    // Nothing is installed into this home, so it starts with the built-in set.
    const QString builtInHome = QuillpadRuns::freshHome(QStringLiteral("builtin"));
    StartMarks builtIn;
    StartMarks big;
    // Untimed first launches: the speech server starts, the files are in the system's cache.
    QuillpadRuns::probe(builtInHome);
    QuillpadRuns::probe(bigHome);
    for (auto _ : state) {
        // Taken in turns, so that a busy moment of the machine touches both alike.
        for (int run = 0; run < kWindowRuns; ++run) {
            recordStart(builtIn, QuillpadRuns::probe(builtInHome), state);
            recordStart(big, QuillpadRuns::probe(bigHome), state);
        }
        // With manual time, the reported iteration time is the big set's median first frame, not
        // the wall time of all 14 launches.
        state.SetIterationTime(QuillpadRuns::median(big.firstFrame));
    }
    const double bigFirst = QuillpadRuns::median(big.firstFrame);
    const double builtInFirst = QuillpadRuns::median(builtIn.firstFrame);
    const double bigLessons = QuillpadRuns::median(big.lessonsShown);
    state.counters["builtin_first_frame_s"] = builtInFirst;
    state.counters["big_first_frame_s"] = bigFirst;
    state.counters["big_lessons_shown_s"] = bigLessons;
    state.counters["builtin_lessons_shown_s"] = QuillpadRuns::median(builtIn.lessonsShown);
    // For example, 0.45 s against 0.30 s gives 1.5.
    state.counters["ratio"] = bigFirst / builtInFirst;
    const double bigCpu = QuillpadRuns::median(big.firstFrameUiCpu);
    const double builtInCpu = QuillpadRuns::median(builtIn.firstFrameUiCpu);
    state.counters["big_first_frame_ui_cpu_s"] = bigCpu;
    state.counters["builtin_first_frame_ui_cpu_s"] = builtInCpu;
    // The detail names the launch count and gives the medians to three decimals.
    const QString detail =
        QStringLiteral("medians of %1 launches; built-in set %2 s; big set's lessons shown after %3 s")
            .arg(kWindowRuns)
            .arg(builtInFirst, 0, 'f', 3)
            .arg(bigLessons, 0, 'f', 3);
    FigureBook::record(QStringLiteral("First window, 2,000-lesson set"), bigFirst, 0.3, QStringLiteral("s"), detail);
    FigureBook::record(QStringLiteral("First window, 2,000-lesson set / built-in set"), bigFirst / builtInFirst, 1.5,
                       QStringLiteral("x"),
                       QStringLiteral("UI thread CPU to the first frame: %1 s against %2 s")
                           .arg(bigCpu, 0, 'f', 3)
                           .arg(builtInCpu, 0, 'f', 3));
}
// One iteration is enough because it already holds 2 × kWindowRuns launches. UseManualTime makes
// SetIterationTime's value the reported time.
BENCHMARK(BM_FirstWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PeakMemory(benchmark::State& state)
{
    const QString bigHome = bigSetHome();
    // --check reads the set's folder directly, so it gets its own fresh home instead of the
    // installed one.
    const QString checkHome = QuillpadRuns::freshHome(QStringLiteral("check-memory"));
    QList<double> window;
    QList<double> check;
    for (auto _ : state) {
        for (int run = 0; run < kMemoryRuns; ++run) {
            // The window is measured after its list has been scrolled through once.
            const ChildProcess::Run shown = QuillpadRuns::probeMeasuringMemory(bigHome, {QStringLiteral("--scroll")});
            // The probe prints "scrolled" only with --scroll and only after it has gone through
            // the whole list.
            if (shown.exitCode != 0 || shown.secondsAt(QStringLiteral("scrolled")) < 0)
                state.SkipWithError("the start-up probe did not scroll the lessons");
            // peakMegabytes is the peak of the whole launch, so it includes the scroll.
            window.append(shown.peakMegabytes);
            const ChildProcess::Run checked = QuillpadRuns::quillpadMeasuringMemory(
                checkHome, {QStringLiteral("--check"), BenchSet::instance().folder()});
            if (checked.exitCode != 0)
                state.SkipWithError("the check of the benchmark set failed");
            check.append(checked.peakMegabytes);
        }
        // This benchmark's results are its counters, so it reports a fixed time of 1 s.
        state.SetIterationTime(1);
    }
    const double windowMegabytes = QuillpadRuns::median(window);
    const double checkMegabytes = QuillpadRuns::median(check);
    state.counters["window_peak_mb"] = windowMegabytes;
    state.counters["check_peak_mb"] = checkMegabytes;
    // For example, a 300 MB window against a 150 MB check gives 2.0.
    state.counters["ratio"] = windowMegabytes / checkMegabytes;
    FigureBook::record(QStringLiteral("Peak memory, window / --check, 2,000-lesson set"), windowMegabytes / checkMegabytes,
                       2.0, QStringLiteral("x"),
                       QStringLiteral("window %1 MB (list scrolled through), --check %2 MB")
                           .arg(windowMegabytes, 0, 'f', 0)
                           .arg(checkMegabytes, 0, 'f', 0));
}
BENCHMARK(BM_PeakMemory)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}  // namespace
