// Scrolling the home screen's list of the teacher's 2,000 lessons from top to bottom, offscreen,
// one frame per wheel step; every frame is timed from the scroll to the painted viewport, which is
// painted whole each time (as when the scroll bar is dragged). The limit is held against the UI
// thread's CPU time per frame, which other processes on a busy machine do not inflate; the wall
// times are reported beside it.
#include "bench_set.h"
#include "figure_book.h"
#include "in_process_services.h"

#include "app_theme.h"
#include "screens/lesson_list_screen.h"
#include "services/localization_service.h"
#include "widgets/card_list_view.h"
#include "widgets/navigator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <functional>

namespace {
double threadCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

struct FrameTimes {
    QList<double> milliseconds;
    void add(double ms) { milliseconds.append(ms); }
    double slowest() const { return *std::max_element(milliseconds.begin(), milliseconds.end()); }
    double percentile(double fraction) const
    {
        QList<double> sorted = milliseconds;
        std::sort(sorted.begin(), sorted.end());
        return sorted.at(std::min<qsizetype>(sorted.size() - 1, static_cast<qsizetype>(sorted.size() * fraction)));
    }
    double mean() const
    {
        double total = 0;
        for (const double ms : milliseconds)
            total += ms;
        return total / milliseconds.size();
    }
};

void waitUntil(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

void BM_HomeListScroll(benchmark::State& state)
{
    InProcessServices::ensure();
    AppTheme::apply(*qApp, false);
    LocalizationService::instance().load(BenchSet::instance().folder());
    Navigator navigator;
    navigator.resize(1024, 768);
    auto* screen = new LessonListScreen;
    navigator.push(screen);
    navigator.show();
    CardListView* list = screen->lessonList();
    waitUntil([&] { return list->model()->rowCount() == BenchSet::kLessons && list->verticalScrollBar()->maximum() > 0; });
    QScrollBar* bar = list->verticalScrollBar();

    FrameTimes cpu;
    FrameTimes wall;
    for (auto _ : state) {
        for (int value = 0; value <= bar->maximum(); value += bar->singleStep()) {
            QElapsedTimer clock;
            clock.start();
            const double cpuStart = threadCpuMilliseconds();
            bar->setValue(value);
            list->viewport()->repaint();
            cpu.add(threadCpuMilliseconds() - cpuStart);
            wall.add(clock.nsecsElapsed() / 1e6);
        }
    }
    state.counters["frames"] = static_cast<double>(cpu.milliseconds.size());
    state.counters["cpu_slowest_ms"] = cpu.slowest();
    state.counters["cpu_mean_ms"] = cpu.mean();
    state.counters["wall_slowest_ms"] = wall.slowest();
    state.counters["wall_p99_ms"] = wall.percentile(0.99);
    FigureBook::record(QStringLiteral("Home list scroll, slowest frame (UI thread CPU), 2,000 lessons"), cpu.slowest(),
                       16, QStringLiteral("ms"),
                       QStringLiteral("%1 frames of %2 px, 1024x768; CPU mean %3 ms; wall p50 %4, p99 %5, slowest %6 ms")
                           .arg(cpu.milliseconds.size())
                           .arg(bar->singleStep())
                           .arg(cpu.mean(), 0, 'f', 2)
                           .arg(wall.percentile(0.5), 0, 'f', 2)
                           .arg(wall.percentile(0.99), 0, 'f', 2)
                           .arg(wall.slowest(), 0, 'f', 2));
}
BENCHMARK(BM_HomeListScroll)->Iterations(1)->Unit(benchmark::kMillisecond);

// What the UI thread does once the lessons are in: progress and locks, the model, the layout of
// every row and the first paint of the list.
void BM_HomeListShowLessons(benchmark::State& state)
{
    InProcessServices::ensure();
    AppTheme::apply(*qApp, false);
    LocalizationService::instance().load(BenchSet::instance().folder());
    Navigator navigator;
    navigator.resize(1024, 768);
    auto* screen = new LessonListScreen;
    navigator.push(screen);
    navigator.show();
    CardListView* list = screen->lessonList();
    waitUntil([&] { return list->model()->rowCount() == BenchSet::kLessons; });
    LocalizationService::LessonList previous;
    for (auto _ : state) {
        // A fresh load gives new records, so the model is reset as after start-up; the records
        // it replaces are freed outside the timing (at start-up there are none).
        state.PauseTiming();
        previous = LocalizationService::instance().lessons();
        LocalizationService::instance().load(BenchSet::instance().folder());
        state.ResumeTiming();
        screen->refresh();
        list->doItemsLayout();
        list->viewport()->repaint();
        state.PauseTiming();
        previous.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HomeListShowLessons)->Unit(benchmark::kMillisecond)->MinTime(2.0);
}  // namespace
