// Loading the big lesson set with the store, next to only reading and parsing the same files one
// after another, and next to the least any "read only what the home screen needs" pass would
// cost: reading every file and scanning its JSON without keeping anything.
#include "bench_set.h"
#include "in_process_services.h"

#include "io/json.h"
#include "services/localization_service.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {
// Times the store's own load of the whole set folder. The lesson count is checked only after the
// timed loop, so a partial load shows up as an error rather than as a fast result.
void BM_StoreLoad(benchmark::State& state)
{
    const BenchSet& set = BenchSet::instance();
    // The in-process services must be set up before the store singleton is used.
    InProcessServices::ensure();
    LocalizationService& store = LocalizationService::instance();
    for (auto _ : state) {
        // Each iteration loads the same folder again into the one shared store.
        store.load(set.folder());
        benchmark::DoNotOptimize(store.lessons().size());
    }
    if (store.lessons().size() != BenchSet::kLessons)
        state.SkipWithError("not every lesson loaded");
    // All three benchmarks report set.lessonBytes() per iteration, so their throughput figures
    // compare directly.
    state.SetBytesProcessed(state.iterations() * set.lessonBytes());
    state.counters["lessons"] = static_cast<double>(store.lessons().size());
}
BENCHMARK(BM_StoreLoad)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// Reads and parses each file of the English folder in turn, ui.json included, keeping each
// document only until the next file.
void BM_BareReadAndParse(benchmark::State& state)
{
    const BenchSet& set = BenchSet::instance();
    const QDir english(QDir(set.folder()).filePath(QStringLiteral("en")));
    for (auto _ : state) {
        size_t objects = 0;
        // The folder is listed inside the timed loop, so the listing's cost is part of the figure.
        for (const QString& name : english.entryList(QDir::Files, QDir::Name)) {
            QFile file(english.filePath(name));
            file.open(QIODevice::ReadOnly);
            const Json document = Json::parse(file.readAll().toStdString());
            // Summing the top-level sizes uses every parsed document, so no parse can be dropped.
            objects += document.size();
        }
        benchmark::DoNotOptimize(objects);
    }
    state.SetBytesProcessed(state.iterations() * set.lessonBytes());
}
BENCHMARK(BM_BareReadAndParse)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// Accepts every token and keeps nothing.
struct DiscardingHandler : nlohmann::json_sax<Json> {
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    // Returning false on a syntax error ends that file's scan early, and sax_parse then returns
    // false.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
};

void BM_ScanWithoutKeeping(benchmark::State& state)
{
    const BenchSet& set = BenchSet::instance();
    const QDir english(QDir(set.folder()).filePath(QStringLiteral("en")));
    for (auto _ : state) {
        for (const QString& name : english.entryList(QDir::Files, QDir::Name)) {
            QFile file(english.filePath(name));
            file.open(QIODevice::ReadOnly);
            const QByteArray bytes = file.readAll();
            // A fresh handler for each file; keeping the parser's result alive stops the scan from
            // being optimized away.
            DiscardingHandler handler;
            benchmark::DoNotOptimize(Json::sax_parse(bytes.constBegin(), bytes.constEnd(), &handler));
        }
    }
    state.SetBytesProcessed(state.iterations() * set.lessonBytes());
}
BENCHMARK(BM_ScanWithoutKeeping)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
}  // namespace
