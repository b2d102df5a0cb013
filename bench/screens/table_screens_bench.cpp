// The table screens with a large lesson set and a large table: from construction to the first
// painted frame, as the learner waits for them.
#include "lesson_set_generator.h"

#include "models/lesson.h"
#include "platform/memory_preferences_store.h"
#include "platform/plugin_registry.h"
#include "screens/all_tables_screen.h"
#include "screens/table_details_screen.h"
#include "services/error_log_service.h"
#include "services/localization_service.h"
#include "services/storage_service.h"
#include "widgets/table_list_view.h"
#include "widgets/table_view.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {
constexpr int kLessons = 2000;
constexpr int kRows = 200;
constexpr int kColumns = 30;

// A generated set of kLessons lessons, each with one table in its collection, loaded into the store.
struct LoadedSet {
    QTemporaryDir folder;
    QString root = QDir(folder.path()).filePath(QStringLiteral("lessonsets"));
    PluginRegistry registry;

    LoadedSet()
    {
        LessonSetGenerator::write(root, kLessons);
        auto preferences = std::make_unique<MemoryPreferencesStore>();
        preferences->setString(StorageService::kLocaleOverrideKey, QStringLiteral("en"));
        registry.registerPreferences(QStringLiteral("memory"), std::move(preferences));
        PluginRegistry::setActive(&registry);
        StorageService::instance().init();
        ErrorLogService::instance().setLogPath(QDir(folder.path()).filePath(QStringLiteral("errors.txt")));
    }
    static LoadedSet& instance()
    {
        static LoadedSet set;
        return set;
    }
    void load()
    {
        PluginRegistry::setActive(&registry);
        StorageService::instance().init();
        LocalizationService::instance().load(root);
    }
};

// Shows a screen at a common window size and paints it once.
void showAndPaint(QWidget& screen)
{
    screen.resize(900, 800);
    screen.show();
    QCoreApplication::processEvents();
    const QImage frame = screen.grab().toImage();
    benchmark::DoNotOptimize(frame.constBits());
}

Table largeTable()
{
    Table table;
    table.title = QStringLiteral("<b>Large</b> <tts word=\"tabla\">table</tts>");
    for (int column = 0; column < kColumns; ++column)
        table.columns.append(QStringLiteral("Column %1").arg(column));
    for (int row = 0; row < kRows; ++row) {
        QList<TableCell> cells;
        for (int column = 0; column < kColumns; ++column) {
            // Every third cell a speakable word, as conjugation tables are written.
            const QString text = column % 3 == 1
                                     ? QStringLiteral("<tts word=\"forma%1\">forma %1</tts>").arg(row)
                                     : QStringLiteral("r%1 c%2").arg(row).arg(column);
            cells.append(TableCell::fromString(text));
        }
        table.data.append(cells);
    }
    table.strings = QStringList{QStringLiteral("One line under the table.")};
    return table;
}

void BM_AllTablesFirstPaint(benchmark::State& state)
{
    LoadedSet::instance().load();
    qsizetype tables = 0;
    for (auto _ : state) {
        AllTablesScreen screen;
        showAndPaint(screen);
        tables = screen.shown().size();
    }
    state.counters["tables"] = double(tables);
}
BENCHMARK(BM_AllTablesFirstPaint)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// What the list does in the background after the first paint: measuring every title, here in
// one pass, then scrolling to the last table and painting it.
void BM_AllTablesWholeListLaidOut(benchmark::State& state)
{
    LoadedSet::instance().load();
    for (auto _ : state) {
        AllTablesScreen screen;
        screen.list()->setLayoutMode(QListView::SinglePass);
        showAndPaint(screen);
        screen.list()->scrollToBottom();
        screen.list()->viewport()->repaint();
        benchmark::DoNotOptimize(screen.list()->verticalScrollBar()->maximum());
    }
}
BENCHMARK(BM_AllTablesWholeListLaidOut)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_AllTablesSearchKeystroke(benchmark::State& state)
{
    LoadedSet::instance().load();
    AllTablesScreen screen;
    showAndPaint(screen);
    const QStringList texts{QStringLiteral("presente"), QStringLiteral("presentes"), QStringLiteral("")};
    int next = 0;
    for (auto _ : state) {
        screen.searchField()->setText(texts.at(next++ % texts.size()));
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(screen.grab().size());
    }
}
BENCHMARK(BM_AllTablesSearchKeystroke)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The first frame shows the first rows; the others are built batch by batch afterwards.
void BM_LargeTableFirstPaint(benchmark::State& state)
{
    LoadedSet::instance().load();
    const QList<Table> tables{largeTable()};
    const std::shared_ptr<Lesson> lesson = LocalizationService::instance().lessons().first();
    for (auto _ : state) {
        TableDetailsScreen screen(tables, 0, lesson);
        showAndPaint(screen);
    }
    state.counters["cells"] = double(kRows * kColumns);
}
BENCHMARK(BM_LargeTableFirstPaint)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Until every row is there and painted, and the longest turn of the event loop on the way: how
// long the window may not answer.
void BM_LargeTableFullyBuilt(benchmark::State& state)
{
    LoadedSet::instance().load();
    const QList<Table> tables{largeTable()};
    const std::shared_ptr<Lesson> lesson = LocalizationService::instance().lessons().first();
    double longestTurn = 0;
    for (auto _ : state) {
        QElapsedTimer turn;
        turn.start();
        TableDetailsScreen screen(tables, 0, lesson);
        showAndPaint(screen);
        longestTurn = std::max(longestTurn, double(turn.nsecsElapsed()) / 1e6);
        while (!screen.tableView()->isComplete()) {
            turn.restart();
            QCoreApplication::processEvents();
            longestTurn = std::max(longestTurn, double(turn.nsecsElapsed()) / 1e6);
        }
        benchmark::DoNotOptimize(screen.grab().size());
    }
    state.counters["cells"] = double(kRows * kColumns);
    state.counters["longest_turn_ms"] = longestTurn;
}
BENCHMARK(BM_LargeTableFullyBuilt)->Unit(benchmark::kMillisecond)->MinTime(2.0);
} // namespace
