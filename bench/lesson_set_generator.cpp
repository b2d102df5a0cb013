/*
 * Generates lesson sets on disk for the benchmarks. write puts a ui.json, built from the bundled
 * English strings, and numbered lesson JSON files under <root>/en. Each lesson is filled with
 * content, tables, cards, a story and five exercises. writeClips adds random binary clips under
 * <root>/en/audio. Both return the bytes written, summed over the files.
 */
#include "lesson_set_generator.h"

#include "io/asset_bundle.h"
#include "io/json.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <string>

namespace {
std::string n(int value) { return std::to_string(value); }

// Every question carries the fields of all exercise types; kind only changes the question text.
Json question(int lesson, int index, const char* kind)
{
    Json q = Json::object();
    q["question"] = "Pregunta " + n(index) + " de la lección " + n(lesson) + ": el gato _ en la casa (" + kind + ")";
    q["hint"] = "Piensa en el verbo estar";
    q["choices"] = Json::array({"está", "es", "son", "estamos"});
    q["image"] = nullptr;
    q["left_items"] = Json::array({"uno", "dos", "tres", "cuatro"});
    q["right_items"] = Json::array({"one", "two", "three", "four"});
    q["text_to_scramble"] = "el gato está en la casa";
    q["hidden_answer"] = "está";
    return q;
}

// The caller sets the question count; every other setting is the same for every exercise.
Json exercise(int lesson, const char* type, int questions)
{
    Json e = Json::object();
    e["title"] = std::string("Práctica ") + type;
    e["type"] = type;
    Json list = Json::array();
    for (int i = 0; i < questions; ++i)
        list.push_back(question(lesson, i, type));
    e["questions"] = list;
    e["on_mistake_reveal"] = true;
    e["reveal_period"] = 2000;
    e["autoplay_tts_onload_question"] = true;
    e["on_mistake_play_tts"] = false;
    e["correct_answer_delay"] = 800;
    e["show_speaker_icon"] = true;
    e["is_xp_exercise"] = false;
    e["associated_lesson_id"] = nullptr;
    return e;
}

// Each data row holds two cell objects, the second marked as a speech target, followed by a plain
// string as its third cell.
Json table(int rows)
{
    Json t = Json::object();
    t["title"] = "<b>Presente de <tts word=\"hablar\">hablar</tts></b>";
    t["columns"] = Json::array({"Persona", "Verbo", "Traducción"});
    Json data = Json::array();
    for (int r = 0; r < rows; ++r)
        data.push_back(Json::array({Json{{"content", "yo " + n(r)}, {"isTtsTarget", false}},
                                    Json{{"content", "<tts word=\"hablo\">hablo</tts>"}, {"isTtsTarget", true}},
                                    "I speak"}));
    t["data"] = data;
    t["strings"] = Json::array({"Regular -ar verb."});
    return t;
}

// Each lesson gets 8 paragraphs of content, a 6-row table, an 8-row table collection, 6 flash
// cards, a 6-line story and five exercises with 4+4+2+3+3 = 16 questions.
Json lesson(int index)
{
    Json l = Json::object();
    l["lesson_id"] = "lesson_" + n(index);
    l["lesson_name"] = "Lección número " + n(index);
    // Spreads sort orders over 0 to 1999 out of step with the index: lesson 1 gets 7919 % 2000 =
    // 1919, and lesson 2 gets 15838 % 2000 = 1838. Since 7919 shares no factor with 2000, indexes
    // 0 to 1999 all get distinct orders.
    l["sort_order"] = (index * 7919) % 2000;
    l["icon_name"] = "school";
    l["short_description"] = "Saludos, números y verbos en presente";
    std::string html = "<h2>Lección " + n(index) + "</h2>";
    for (int p = 0; p < 8; ++p)
        html += "<p>En español decimos <tts word=\"hola\">hola</tts> para saludar. <b>Buenos días</b> se usa "
                "por la mañana y <i>buenas tardes</i> por la tarde. <mp3 src=\"en/audio/hola.mp3\">🔊</mp3></p>";
    l["main_content_html"] = html;
    l["tables"] = Json::array({table(6)});
    l["table_collection"] = Json::array({table(8)});
    Json cards = Json::array();
    for (int c = 0; c < 6; ++c)
        cards.push_back(Json{{"front", "la casa " + n(c)}, {"back", "the house"}, {"note", nullptr}});
    l["flash_cards"] = cards;
    Json lines = Json::array();
    for (int s = 0; s < 6; ++s)
        lines.push_back(Json{{"speaker", s % 2 ? "Ana" : "Luis"}, {"originalText", "¿Cómo estás hoy?"},
                             {"translation", "How are you today?"}, {"notes", nullptr}});
    l["mini_stories"] = Json::array({Json{{"title", "En el café"}, {"lines", lines}}});
    l["button_list"] = Json::array({Json{{"button_name", "Hola"}, {"tts", "hola"}, {"mp3", nullptr}}});
    l["exercises"] = Json::array({exercise(index, "fill", 4), exercise(index, "options", 4),
                                  exercise(index, "match", 2), exercise(index, "rearrange", 3),
                                  exercise(index, "hearing", 3)});
    l["is_locked"] = false;
    l["is_exam"] = nullptr;
    l["exam_duration"] = nullptr;
    l["exam_email"] = nullptr;
    l["exam_passed_score"] = nullptr;
    return l;
}

// Returns the bytes written, or 0 when the file cannot be opened, so the totals count only files
// that opened.
qint64 writeFile(const QString& path, const std::string& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    return file.write(text.data(), static_cast<qint64>(text.size()));
}
}  // namespace

qint64 LessonSetGenerator::write(const QString& root, int lessonCount)
{
    const QString english = QDir(root).filePath(QStringLiteral("en"));
    QDir().mkpath(english);
    // Every key of the built-in strings is there, as in a set that has been opened before, so
    // that loading it writes nothing.
    Json strings = Json::parse(AssetBundle::read(QStringLiteral("assets/en/ui.json")).toStdString());
    strings["teaching"] = "es-ES";
    strings["app_title"] = "Benchmark course";
    strings["app_description"] = "2,000 generated lessons";
    // The lesson files are named lesson_0.json upward, matching their lesson_id values.
    qint64 bytes = writeFile(english + QStringLiteral("/ui.json"), strings.dump());
    for (int i = 0; i < lessonCount; ++i)
        bytes += writeFile(english + QStringLiteral("/lesson_%1.json").arg(i), lesson(i).dump());
    return bytes;
}

qint64 LessonSetGenerator::writeClips(const QString& root, int count, int bytesEach)
{
    const QString audio = QDir(root).filePath(QStringLiteral("en/audio"));
    QDir().mkpath(audio);
    // A fixed seed makes the clip bytes the same on every run.
    QRandomGenerator random(20240601);
    // One buffer is refilled for each clip. fillRange fills whole 32-bit words, so with bytesEach
    // 6800 all 1700 words are random, while a size not divisible by 4 would leave its last bytes
    // zero.
    std::string clip(static_cast<size_t>(bytesEach), '\0');
    qint64 bytes = 0;
    for (int i = 0; i < count; ++i) {
        random.fillRange(reinterpret_cast<quint32*>(clip.data()), clip.size() / sizeof(quint32));
        // Names are zero-padded to five digits, clip_00000.mp3 to clip_17499.mp3 for 17,500 clips,
        // so they sort in numeric order.
        bytes += writeFile(audio + QStringLiteral("/clip_%1.mp3").arg(i, 5, 10, QLatin1Char('0')), clip);
    }
    return bytes;
}
