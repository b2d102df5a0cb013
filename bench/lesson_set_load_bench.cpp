// Loading a large lesson set with the store, next to only reading and parsing the same files.
#include "lesson_set_generator.h"

#include "io/json_document.h"
#include "platform/memory_preferences_store.h"
#include "platform/plugin_registry.h"
#include "services/error_log_service.h"
#include "services/localization_service.h"
#include "services/storage_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
constexpr int kLessons = 2000;

// One generated set shared by every benchmark of the run.
struct GeneratedSet {
    QTemporaryDir folder;
    QString root = QDir(folder.path()).filePath(QStringLiteral("lessonsets"));
    qint64 bytes = LessonSetGenerator::write(root, kLessons);
    PluginRegistry registry;

    GeneratedSet()
    {
        auto preferences = std::make_unique<MemoryPreferencesStore>();
        preferences->setString(StorageService::kLocaleOverrideKey, QStringLiteral("en"));
        registry.registerPreferences(QStringLiteral("memory"), std::move(preferences));
        PluginRegistry::setActive(&registry);
        StorageService::instance().init();
        ErrorLogService::instance().setLogPath(QDir(folder.path()).filePath(QStringLiteral("errors.txt")));
    }
    static GeneratedSet& instance()
    {
        static GeneratedSet set;
        return set;
    }
};

void BM_StoreLoad(benchmark::State& state)
{
    GeneratedSet& set = GeneratedSet::instance();
    LocalizationService& store = LocalizationService::instance();
    store.load(set.root);  // first load merges the defaults into ui.json once
    for (auto _ : state) {
        store.load(set.root);
        benchmark::DoNotOptimize(store.lessons().size());
    }
    if (store.lessons().size() != kLessons)
        state.SkipWithError("not every lesson loaded");
    state.SetBytesProcessed(state.iterations() * set.bytes);
    state.counters["lessons"] = static_cast<double>(store.lessons().size());
}
BENCHMARK(BM_StoreLoad)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_BareReadAndParse(benchmark::State& state)
{
    GeneratedSet& set = GeneratedSet::instance();
    const QDir english(QDir(set.root).filePath(QStringLiteral("en")));
    for (auto _ : state) {
        size_t objects = 0;
        for (const QString& name : english.entryList(QDir::Files, QDir::Name)) {
            QFile file(english.filePath(name));
            file.open(QIODevice::ReadOnly);
            const Json document = Json::parse(file.readAll().toStdString());
            objects += document.size();
        }
        benchmark::DoNotOptimize(objects);
    }
    state.SetBytesProcessed(state.iterations() * set.bytes);
}
BENCHMARK(BM_BareReadAndParse)->Unit(benchmark::kMillisecond)->MinTime(3.0);
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
