// Loading the big lesson set with the store, next to only reading and parsing the same files one
// after another.
#include "bench_set.h"
#include "in_process_services.h"

#include "io/json.h"
#include "services/localization_service.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {
void BM_StoreLoad(benchmark::State& state)
{
    const BenchSet& set = BenchSet::instance();
    InProcessServices::ensure();
    LocalizationService& store = LocalizationService::instance();
    for (auto _ : state) {
        store.load(set.folder());
        benchmark::DoNotOptimize(store.lessons().size());
    }
    if (store.lessons().size() != BenchSet::kLessons)
        state.SkipWithError("not every lesson loaded");
    state.SetBytesProcessed(state.iterations() * set.lessonBytes());
    state.counters["lessons"] = static_cast<double>(store.lessons().size());
}
BENCHMARK(BM_StoreLoad)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

void BM_BareReadAndParse(benchmark::State& state)
{
    const BenchSet& set = BenchSet::instance();
    const QDir english(QDir(set.folder()).filePath(QStringLiteral("en")));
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
    state.SetBytesProcessed(state.iterations() * set.lessonBytes());
}
BENCHMARK(BM_BareReadAndParse)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
}  // namespace
