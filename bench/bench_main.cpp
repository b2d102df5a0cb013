// The benchmarks of `make bench`: Google Benchmark's table, then the figures the project holds
// itself to, each with its limit.
#include "figure_book.h"

#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    // Widgets are measured offscreen unless asked otherwise, so the run needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FigureBook::print();
    return 0;
}
