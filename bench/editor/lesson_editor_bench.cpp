// The authoring screens as an author meets them, with the largest lessons they must handle:
// content of 1 MB and a lesson with 500 exercises. Each is measured for opening the lesson
// editor (build and first layout), typing one character into the content field, and saving
// (write, reload, refresh). Opening the lesson set editor on 2000 lessons is measured too.
#include "lesson_set_generator.h"

#include "io/json_document.h"
#include "models/lesson.h"
#include "platform/memory_preferences_store.h"
#include "platform/plugin_registry.h"
#include "screens/editor/lesson_editor_screen.h"
#include "screens/editor/lesson_list_editor_screen.h"
#include "services/error_log_service.h"
#include "services/localization_service.h"
#include "services/storage_service.h"
#include "widgets/custom_html_editor.h"
#include "widgets/editor_list_view.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
// The target size of the big lesson's content, counted in UTF-8 bytes, where accented letters take
// two bytes each.
constexpr qsizetype kContentBytes = 1024 * 1024;
constexpr int kExercises = 500;
constexpr int kQuestionsPerExercise = 4;
constexpr int kLessons = 2000;

// Formatted content as the editor writes it: paragraphs with speech words, clips and markup.
QString contentOfAboutOneMegabyte()
{
    const QString paragraph = QStringLiteral(
        "<p style=\"text-align: left;\">En español decimos <tts word=\"hola\">hola</tts> para saludar. "
        "<b>Buenos días</b> se usa por la mañana y <i>buenas tardes</i> por la tarde. "
        "<span style=\"color: red;\">¡Ojo!</span> <mp3 src=\"en/audio/hola.mp3\">escuchar</mp3></p>\n"
        "<ul><li>uno</li>\n<li>dos</li></ul>\n");
    QString html;
    html.reserve(kContentBytes + paragraph.size());
    // The size is measured in UTF-8 and grows 64 paragraphs at a time, so the text ends a little
    // above one megabyte rather than exactly on it.
    while (html.toUtf8().size() < kContentBytes)
        html += paragraph.repeated(64);
    return html;
}

// 500 exercises of 4 option questions each, 2,000 questions in all, stored in the many_exercises
// lesson.
Json exercises()
{
    Json list = Json::array();
    for (int e = 0; e < kExercises; ++e) {
        Json questions = Json::array();
        for (int q = 0; q < kQuestionsPerExercise; ++q)
            questions.push_back({{"question", "Pregunta " + std::to_string(q) + ": el gato _ en la casa"},
                                 {"hint", "estar"},
                                 {"choices", Json::array({"está", "es", "son"})},
                                 {"hidden_answer", "está"}});
        list.push_back({{"title", "Ejercicio " + std::to_string(e)}, {"type", "options"}, {"questions", questions}});
    }
    return list;
}

// A lesson set with the two large lessons and 2000 ordinary ones, opened in the store.
struct Workspace {
    // Members are built in declaration order: folder first, then root computed from its path, then
    // the registry, all before the constructor body runs.
    QTemporaryDir folder;
    QString root = QDir(folder.path()).filePath(QStringLiteral("lessonsets"));
    PluginRegistry registry;

    Workspace()
    {
        // The two large lessons go into the same en folder as the generated set. Loading comes
        // last, so the store reads every file written here.
        LessonSetGenerator::write(root, kLessons);
        writeLesson(QStringLiteral("big_content"), [](Json& lesson) {
            lesson["main_content_html"] = contentOfAboutOneMegabyte().toStdString();
        });
        writeLesson(QStringLiteral("many_exercises"), [](Json& lesson) { lesson["exercises"] = exercises(); });
        auto preferences = std::make_unique<MemoryPreferencesStore>();
        preferences->setString(StorageService::kLocaleOverrideKey, QStringLiteral("en"));
        registry.registerPreferences(QStringLiteral("memory"), std::move(preferences));
        // The registry with English preferences is made active before StorageService::init, and
        // the error log is placed inside the temporary folder.
        PluginRegistry::setActive(&registry);
        StorageService::instance().init();
        ErrorLogService::instance().setLogPath(QDir(folder.path()).filePath(QStringLiteral("errors.txt")));
        LocalizationService::instance().load(root);
    }

    template <typename Change>
    void writeLesson(const QString& id, Change change) const
    {
        // Starts from a minimal lesson with no exercises and sort_order -1, then lets change add
        // or replace fields. The file is named after the id, as en/<id>.json.
        Json lesson = {{"lesson_id", id.toStdString()}, {"lesson_name", id.toStdString()}, {"sort_order", -1},
                       {"exercises", Json::array()}};
        change(lesson);
        QFile file(root + QStringLiteral("/en/") + id + QStringLiteral(".json"));
        file.open(QIODevice::WriteOnly);
        file.write(JsonDocument::toCompactUtf8(lesson));
    }

    // Built by the first benchmark that calls it and kept for the rest of the run. Each benchmark
    // calls it before its timed loop, so generation is never measured.
    static Workspace& instance()
    {
        static Workspace workspace;
        return workspace;
    }

    // Searches the loaded lessons linearly by id and returns a copy; an unknown id yields a
    // default-constructed Lesson.
    static Lesson lesson(const QString& id)
    {
        for (const auto& lesson : LocalizationService::instance().lessons()) {
            if (lesson->lessonId == id)
                return *lesson;
        }
        return {};
    }
};

// Showing the screen and then processing pending events makes the first layout and paint happen
// inside this call, so the opening time includes them.
std::unique_ptr<LessonEditorScreen> openEditor(const QString& id)
{
    auto screen = std::make_unique<LessonEditorScreen>(Workspace::lesson(id), QStringLiteral("en"));
    screen->resize(900, 800);
    screen->show();
    QApplication::processEvents();
    return screen;
}

void typeOneCharacter(QPlainTextEdit* field)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(field, &press);
    QApplication::sendEvent(field, &release);
    QApplication::processEvents();
}

// The screen is built and destroyed in every iteration, so both its construction and its teardown
// fall inside the measured time.
void BM_OpenLessonEditor(benchmark::State& state, const QString& id)
{
    Workspace::instance();
    for (auto _ : state) {
        auto screen = openEditor(id);
        benchmark::DoNotOptimize(screen->contentEditor()->text().size());
    }
}

// The editor is opened once, outside the loop. Each iteration appends one more 'a' at the end of
// the content, so the field grows by one character per iteration, and content_chars reports the
// final length.
void BM_TypeOneCharacter(benchmark::State& state, const QString& id)
{
    Workspace::instance();
    auto screen = openEditor(id);
    QPlainTextEdit* field = screen->contentEditor()->sourceField();
    field->setFocus();
    field->moveCursor(QTextCursor::End);
    for (auto _ : state)
        typeOneCharacter(field);
    state.counters["content_chars"] = static_cast<double>(screen->contentEditor()->text().size());
}

// Typing runs with the timing paused, so only saveLesson is measured and each save has a fresh
// edit behind it. file_bytes is the size of the lesson file after the last save.
void BM_SaveLesson(benchmark::State& state, const QString& id)
{
    Workspace::instance();
    auto screen = openEditor(id);
    QPlainTextEdit* field = screen->contentEditor()->sourceField();
    field->setFocus();
    for (auto _ : state) {
        state.PauseTiming();
        typeOneCharacter(field);
        state.ResumeTiming();
        if (!screen->saveLesson())
            state.SkipWithError("saving failed");
    }
    QFile written(*Workspace::lesson(id).filePath);
    state.counters["file_bytes"] = static_cast<double>(written.size());
}

// Only the switch to tab index 1 and the events it triggers are timed. Returning to tab 0 and
// typing happen with the clock paused, so each timed switch follows a change to the content.
void BM_RenderPreview(benchmark::State& state)
{
    Workspace::instance();
    auto screen = openEditor(QStringLiteral("big_content"));
    CustomHtmlEditor* editor = screen->contentEditor();
    QPlainTextEdit* field = editor->sourceField();
    for (auto _ : state) {
        state.PauseTiming();
        editor->tabs()->setCurrentIndex(0);
        typeOneCharacter(field);
        state.ResumeTiming();
        editor->tabs()->setCurrentIndex(1);
        QApplication::processEvents();
    }
}

// A new set editor is created, shown and destroyed in every iteration, so each measurement covers
// its construction, first layout and teardown.
void BM_OpenLessonSetEditor(benchmark::State& state)
{
    Workspace::instance();
    for (auto _ : state) {
        LessonListEditorScreen screen;
        screen.resize(900, 800);
        screen.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(screen.lessonList()->count());
    }
    state.counters["lessons"] = static_cast<double>(LocalizationService::instance().lessons().size());
}

// Each capture passes the lesson id as the extra argument, which names the runs
// BM_OpenLessonEditor/content_1MB and so on.
BENCHMARK_CAPTURE(BM_OpenLessonEditor, content_1MB, QStringLiteral("big_content"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenLessonEditor, exercises_500, QStringLiteral("many_exercises"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TypeOneCharacter, content_1MB, QStringLiteral("big_content"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TypeOneCharacter, exercises_500, QStringLiteral("many_exercises"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveLesson, content_1MB, QStringLiteral("big_content"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveLesson, exercises_500, QStringLiteral("many_exercises"))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderPreview)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenLessonSetEditor)->Unit(benchmark::kMillisecond);
}  // namespace

// Unlike bench_main.cpp, this entry point records and prints no figures; it only produces Google
// Benchmark's table.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
