// Looking a word up in an offline dictionary of 100,000 headwords: the first look-up, which
// opens the dictionary (reads the index and the chunk table), and the later ones, which are a
// binary search in the index and the inflating of the chunk that holds the entry.
#include "services/offline_dictionary.h"
#include "support/dictd_writer.h"

#include <QDir>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
constexpr int kHeadwords = 100000;

// One generated dictionary shared by every benchmark of the run: made-up Spanish-looking words,
// each with a pronunciation, a grammar tag and two senses, as FreeDict's entries have.
struct GeneratedDictionary {
    QTemporaryDir folder;
    QString stem = QDir(folder.path()).filePath(QStringLiteral("freedict-spa-eng"));
    QStringList words;

    GeneratedDictionary()
    {
        QRandomGenerator random(42);
        const QString letters = QStringLiteral("abcdefghijlmnopqrstuvxyzáéíóúñ");
        QSet<QString> seen;
        DictdWriter writer;
        while (words.size() < kHeadwords) {
            QString word;
            const int length = 3 + random.bounded(9);
            for (int i = 0; i < length; ++i)
                word += letters[random.bounded(int(letters.size()))];
            if (seen.contains(word))
                continue;
            seen.insert(word);
            words.append(word);
            writer.add(word, QStringLiteral("%1 /%1/ <n, m>\n1. translation of %1, another word\n2. a second sense\n")
                                 .arg(word)
                                 .toUtf8());
        }
        writer.write(stem);
    }
    OfflineDictionary open() const
    {
        return OfflineDictionary(stem + QStringLiteral(".index"), stem + QStringLiteral(".dict.dz"));
    }
    static GeneratedDictionary& instance()
    {
        static GeneratedDictionary dictionary;
        return dictionary;
    }
};

void BM_OfflineFirstLookup(benchmark::State& state)
{
    GeneratedDictionary& generated = GeneratedDictionary::instance();
    int i = 0;
    for (auto _ : state) {
        OfflineDictionary dictionary = generated.open();
        const DictionaryResponse response = dictionary.lookup(generated.words[(i++ * 7919) % kHeadwords]);
        if (response.def.size() != 1)
            state.SkipWithError("a headword was not found");
        benchmark::DoNotOptimize(response.def.size());
    }
    state.counters["headwords"] = kHeadwords;
}
BENCHMARK(BM_OfflineFirstLookup)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Each look-up a different word, spread over the whole dictionary, so each one inflates a chunk.
void BM_OfflineLookup(benchmark::State& state)
{
    GeneratedDictionary& generated = GeneratedDictionary::instance();
    OfflineDictionary dictionary = generated.open();
    int i = 0;
    for (auto _ : state) {
        const DictionaryResponse response = dictionary.lookup(generated.words[(i++ * 7919) % kHeadwords]);
        if (response.def.size() != 1)
            state.SkipWithError("a headword was not found");
        benchmark::DoNotOptimize(response.def.size());
    }
    state.counters["headwords"] = kHeadwords;
}
BENCHMARK(BM_OfflineLookup)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_OfflineLookupOfAMissingWord(benchmark::State& state)
{
    GeneratedDictionary& generated = GeneratedDictionary::instance();
    OfflineDictionary dictionary = generated.open();
    int i = 0;
    for (auto _ : state) {
        const DictionaryResponse response = dictionary.lookup(generated.words[(i++ * 7919) % kHeadwords] + QStringLiteral("kk"));
        benchmark::DoNotOptimize(response.def.size());
    }
}
BENCHMARK(BM_OfflineLookupOfAMissingWord)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
}  // namespace
