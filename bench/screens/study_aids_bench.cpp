// The study aids at the sizes a teacher's set reaches: "All Flashcards" and "All Mini Stories"
// over 2,000 lessons (built and painted for the first time, and the whole list laid out), and a
// mini story of 500 lines revealed line by line.
#include "io/json.h"
#include "models/mini_story.h"
#include "platform/memory_preferences_store.h"
#include "platform/plugin_registry.h"
#include "screens/all_flashcards_screen.h"
#include "screens/all_mini_stories_screen.h"
#include "screens/mini_story_screen.h"
#include "services/error_log_service.h"
#include "services/localization_service.h"
#include "services/storage_service.h"
#include "widgets/flashcard_list_model.h"
#include "widgets/flashcard_list_view.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
constexpr int kLessons = 2000;
constexpr int kCardsPerLesson = 6;
constexpr int kStoryLines = 500;

std::string n(int value) { return std::to_string(value); }

// A lesson with cards as authors write them: speakable words on the front, a plain back, a note
// with markup and a sound clip on every other card; and one mini story.
Json lessonWithStudyAids(int index)
{
    Json cards = Json::array();
    for (int c = 0; c < kCardsPerLesson; ++c) {
        Json card{{"front", "<tts word=\"la casa " + n(c) + "\">la casa " + n(c) + "</tts>"},
                  {"back", "the house, lesson " + n(index)}};
        card["note"] = c % 2 ? Json("Feminine: <i>la</i> casa, <mp3 src=\"en/audio/casa.mp3\">listen</mp3>.")
                             : Json(nullptr);
        cards.push_back(card);
    }
    Json lines = Json::array();
    for (int s = 0; s < 6; ++s)
        lines.push_back(Json{{"speaker", s % 2 ? "Ana" : "Luis"}, {"originalText", "¿Cómo estás hoy?"},
                             {"translation", "How are you today?"}, {"notes", nullptr}});
    return Json{{"lesson_id", "lesson_" + n(index)},
                {"lesson_name", "Lección " + n(index)},
                {"sort_order", index},
                {"flash_cards", cards},
                {"mini_stories", Json::array({Json{{"title", "En el café " + n(index)}, {"lines", lines}}})},
                {"exercises", Json::array()}};
}

// One set of 2,000 lessons, written and loaded once for every benchmark of the run.
struct StudyAidSet {
    QTemporaryDir folder;
    PluginRegistry registry;

    StudyAidSet()
    {
        const QString root = QDir(folder.path()).filePath(QStringLiteral("lessonsets"));
        QDir(root).mkpath(QStringLiteral("en"));
        QFile strings(QDir(root).filePath(QStringLiteral("en/ui.json")));
        strings.open(QIODevice::WriteOnly);
        strings.write(R"({"app_title":"Bench","teaching":"es-ES"})");
        strings.close();
        for (int i = 0; i < kLessons; ++i) {
            QFile file(QDir(root).filePath(QStringLiteral("en/lesson_%1.json").arg(i)));
            file.open(QIODevice::WriteOnly);
            file.write(QByteArray::fromStdString(lessonWithStudyAids(i).dump()));
        }
        auto preferences = std::make_unique<MemoryPreferencesStore>();
        preferences->setString(StorageService::kLocaleOverrideKey, QStringLiteral("en"));
        registry.registerPreferences(QStringLiteral("memory"), std::move(preferences));
        PluginRegistry::setActive(&registry);
        StorageService::instance().init();
        ErrorLogService::instance().setLogPath(QDir(folder.path()).filePath(QStringLiteral("errors.txt")));
        LocalizationService::instance().load(root);
    }
    static StudyAidSet& instance()
    {
        static StudyAidSet set;
        return set;
    }
};

// Shows a screen in a window of a common size and waits until `painted` has been painted.
void showAndPaint(QWidget* screen, QWidget* painted)
{
    screen->resize(900, 760);
    screen->show();
    // Runs the delayed first layout (and, for a long list, its first batch), then paints.
    QApplication::processEvents();
    painted->repaint();
}

void BM_AllFlashcardsFirstPaint(benchmark::State& state)
{
    StudyAidSet::instance();
    qsizetype cards = 0;
    for (auto _ : state) {
        auto* screen = new AllFlashcardsScreen;
        showAndPaint(screen, screen->list()->viewport());
        cards = screen->model()->rowCount();
        state.PauseTiming();
        delete screen;
        state.ResumeTiming();
    }
    if (cards != kLessons * kCardsPerLesson)
        state.SkipWithError("not every card was gathered");
    state.counters["cards"] = static_cast<double>(cards);
}
BENCHMARK(BM_AllFlashcardsFirstPaint)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// What the list does in the background after the first paint: measuring every card, here in one
// pass, then scrolling to the last one and painting it.
void BM_AllFlashcardsWholeListLaidOut(benchmark::State& state)
{
    StudyAidSet::instance();
    for (auto _ : state) {
        auto* screen = new AllFlashcardsScreen;
        screen->list()->setLayoutMode(QListView::SinglePass);
        showAndPaint(screen, screen->list()->viewport());
        screen->list()->scrollToBottom();
        screen->list()->viewport()->repaint();
        benchmark::DoNotOptimize(screen->list()->verticalScrollBar()->maximum());
        state.PauseTiming();
        delete screen;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AllFlashcardsWholeListLaidOut)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_AllMiniStoriesFirstPaint(benchmark::State& state)
{
    StudyAidSet::instance();
    for (auto _ : state) {
        auto* screen = new AllMiniStoriesScreen;
        showAndPaint(screen, screen->list()->viewport());
        state.PauseTiming();
        delete screen;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AllMiniStoriesFirstPaint)->Unit(benchmark::kMillisecond)->MinTime(2.0);

MiniStory longStory()
{
    MiniStory story;
    story.title = QStringLiteral("Una conversación muy larga");
    for (int i = 0; i < kStoryLines; ++i) {
        MiniStoryLine line;
        line.speaker = i % 2 ? QStringLiteral("Ana") : QStringLiteral("Luis");
        line.originalText = QStringLiteral("Esta es la frase número %1 de una conversación bastante larga.").arg(i);
        line.translation = QStringLiteral("This is sentence number %1 of a rather long conversation.").arg(i);
        if (i % 5 == 0)
            line.notes = QStringLiteral("A note with <tts word=\"frase\">frase</tts>.");
        story.lines.append(line);
    }
    return story;
}

// Every line of a 500-line story revealed with its button, each reveal laid out and painted.
void BM_MiniStoryReveal500Lines(benchmark::State& state)
{
    StudyAidSet::instance();
    const MiniStory story = longStory();
    for (auto _ : state) {
        auto* screen = new MiniStoryScreen(story);
        showAndPaint(screen, screen);
        while (QPushButton* button = screen->continueButton()) {
            button->click();
            QApplication::processEvents();
            screen->repaint();
        }
        state.PauseTiming();
        if (screen->revealedCount() != kStoryLines)
            state.SkipWithError("not every line was revealed");
        delete screen;
        state.ResumeTiming();
    }
    state.counters["lines"] = kStoryLines;
}
BENCHMARK(BM_MiniStoryReveal500Lines)->Unit(benchmark::kMillisecond)->Iterations(3);

// A story showing all its 500 lines laid out and painted again when the window is resized.
void BM_MiniStoryResizeWith500Lines(benchmark::State& state)
{
    StudyAidSet::instance();
    const MiniStory story = longStory();
    auto* screen = new MiniStoryScreen(story);
    showAndPaint(screen, screen);
    for (int i = 1; i < kStoryLines; ++i)
        screen->revealNextLine();
    QApplication::processEvents();
    int width = 900;
    for (auto _ : state) {
        width = width == 900 ? 1000 : 900; // every bubble gets a new width
        screen->resize(width, 760);
        QApplication::processEvents();
        screen->repaint();
    }
    delete screen;
}
BENCHMARK(BM_MiniStoryResizeWith500Lines)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
