// Scrolling the home screen's list of the teacher's 2,000 lessons from top to bottom, offscreen,
// one frame per wheel step; every frame is timed from the scroll to the painted viewport.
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

namespace {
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

    QList<double> frames;
    for (auto _ : state) {
        for (int value = 0; value <= bar->maximum(); value += bar->singleStep()) {
            QElapsedTimer frame;
            frame.start();
            bar->setValue(value);
            list->viewport()->repaint();
            frames.append(frame.nsecsElapsed() / 1e6);
        }
    }
    std::sort(frames.begin(), frames.end());
    const double slowest = frames.last();
    const double p99 = frames.at(static_cast<qsizetype>(frames.size() * 0.99));
    double total = 0;
    for (const double ms : frames)
        total += ms;
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["slowest_ms"] = slowest;
    state.counters["p99_ms"] = p99;
    state.counters["mean_ms"] = total / frames.size();
    FigureBook::record(QStringLiteral("Home list scroll, slowest frame, 2,000-lesson set"), slowest, 16,
                       QStringLiteral("ms"),
                       QStringLiteral("%1 frames of %2 px, 1024x768; p99 %3 ms, mean %4 ms")
                           .arg(frames.size())
                           .arg(bar->singleStep())
                           .arg(p99, 0, 'f', 2)
                           .arg(total / frames.size(), 0, 'f', 2));
}
BENCHMARK(BM_HomeListScroll)->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace
