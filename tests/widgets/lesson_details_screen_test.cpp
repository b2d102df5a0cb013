/*
 * Tests for the learner's lesson screen. Each case builds a Lesson from inline JSON, pushes a
 * LessonDetailsScreen onto a Navigator, shows it, and waits briefly so layout has run. It then
 * finds child widgets by object name and checks them. SetUp starts the services, forces the "en"
 * locale and loads localization before any screen is built. The cases cover section headings, tts
 * tags that speak the taught word, speak buttons that prefer a sound file over speech, table rows
 * fitted to the columns, and how the exercise tile grid lays out tiles and marks finished
 * exercises.
 */
#include "io/json_document.h"
#include "models/lesson.h"
#include "screens/lesson_details_screen.h"
#include "services/localization_service.h"
#include "services/storage_service.h"
#include "support/test_environment.h"
#include "widgets/exercise_tile.h"
#include "widgets/exercise_tile_grid.h"
#include "widgets/navigator.h"
#include "widgets/rich_text_view.h"
#include "widgets/table_view.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Parses the JSON text and wraps the resulting Lesson in a shared_ptr, which is the form
// LessonDetailsScreen takes; the second fromJson argument is always nullopt here.
std::shared_ptr<Lesson> lessonFrom(const char* json)
{
    return std::make_shared<Lesson>(Lesson::fromJson(JsonDocument::parse(QByteArray(json)), std::nullopt));
}

class LessonDetailsScreenTest : public ::testing::Test {
protected:
    // The locale override is set before load is called, so the strings the tests compare against
    // come from the "en" locale and not from the machine's settings.
    void SetUp() override
    {
        environment.initServices();
        StorageService::instance().setLocaleOverride(QStringLiteral("en"));
        LocalizationService::instance().load(std::nullopt);
    }

    // The 900 pixel height is fixed and only the width varies. The 20 ms wait lets queued show and
    // layout events run, so child geometry such as customElementRect is valid before a test clicks
    // on it.
    LessonDetailsScreen* show(const std::shared_ptr<Lesson>& lesson, int width = 800)
    {
        auto* screen = new LessonDetailsScreen(lesson, std::nullopt);
        navigator.push(screen);
        navigator.resize(width, 900);
        navigator.show();
        QTest::qWait(20);
        return screen;
    }
    // Reads the headings in findChildren order. The first test compares the whole list, so an
    // extra or missing section changes the result.
    QStringList headings(LessonDetailsScreen* screen) const
    {
        QStringList texts;
        for (const QLabel* label : screen->findChildren<QLabel*>(QStringLiteral("sectionHeading")))
            texts.append(label->text());
        return texts;
    }

    // Members are destroyed in reverse order, so the navigator and its screens go away before the
    // environment whose services they use.
    TestEnvironment environment;
    Navigator navigator;
};

// With an empty exercise list and no button_list, only the content heading is shown and no
// exercise grid is created at all: exerciseGrid() returns nullptr rather than an empty grid.
TEST_F(LessonDetailsScreenTest, ALessonWithOnlyContentShowsOnlyTheContentSection)
{
    LessonDetailsScreen* screen = show(lessonFrom(R"({"lesson_id":"a","lesson_name":"A","main_content_html":"<p>Hola</p>","exercises":[]})"));
    EXPECT_EQ(headings(screen), QStringList{LocalizationService::instance().getString(QStringLiteral("lesson_content_title"))});
    EXPECT_EQ(screen->exerciseGrid(), nullptr);
    EXPECT_TRUE(screen->findChild<RichTextView*>(QStringLiteral("lessonContent"))->plainText().contains(QStringLiteral("Hola")));
}

// Clicking the centre of the first tts element speaks the word attribute ("buenos días"), not the
// inner text ("good morning"). The recorded calls show the voice switched to es-ES just for that
// word and then set back to en-US.
TEST_F(LessonDetailsScreenTest, WordsInTheContentSpeakInTheLanguageTaught)
{
    LessonDetailsScreen* screen = show(lessonFrom(
        R"({"lesson_id":"a","lesson_name":"A","main_content_html":"<p>Say <tts word=\"buenos días\">good morning</tts> now</p>","exercises":[]})"));
    auto* content = screen->findChild<RichTextView*>(QStringLiteral("lessonContent"));
    ASSERT_EQ(content->customElementCount(), 1);
    QTest::mouseClick(content, Qt::LeftButton, {}, content->customElementRect(0).center());
    EXPECT_EQ(environment.speech().calls,
              (QStringList{QStringLiteral("language:es-ES"), QStringLiteral("speak:buenos días"),
                           QStringLiteral("language:en-US")}));
}

// The first button has both tts and mp3, and only its sound plays, recorded with a "data:" prefix
// on the asset path. The second button has an empty mp3, so it falls back to speaking its tts
// text.
TEST_F(LessonDetailsScreenTest, ButtonsPlayTheirSoundOrSpeakTheirText)
{
    LessonDetailsScreen* screen = show(lessonFrom(R"({"lesson_id":"a","lesson_name":"A","exercises":[],
        "button_list":[{"button_name":"Both","tts":"hola","mp3":"assets/audio/hola.mp3"},
                       {"button_name":"Speak","tts":"gracias","mp3":""}]})"));
    const QList<QPushButton*> buttons = screen->findChildren<QPushButton*>(QStringLiteral("speakButton"));
    ASSERT_EQ(buttons.size(), 2);
    QTest::mouseClick(buttons[0], Qt::LeftButton);
    EXPECT_EQ(environment.audio().played, QStringList{QStringLiteral("data:assets/audio/hola.mp3")});
    EXPECT_TRUE(environment.speech().calls.isEmpty()) << "a button with a sound does not speak";
    QTest::mouseClick(buttons[1], Qt::LeftButton);
    EXPECT_TRUE(environment.speech().calls.contains(QStringLiteral("speak:gracias")));
}

// There are three columns. The first row has two cells and gets an empty third cell. The second
// row has four cells and is cut to the first three ("1", "2", "3"). The view then holds 2 rows × 3
// = 6 cell views and 3 heading views.
TEST_F(LessonDetailsScreenTest, TableRowsArePaddedOrCutToTheColumns)
{
    Table table;
    table.columns = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    table.data = {{TableCell::fromString(QStringLiteral("1")), TableCell::fromString(QStringLiteral("2"))},
                  {TableCell::fromString(QStringLiteral("1")), TableCell::fromString(QStringLiteral("2")),
                   TableCell::fromString(QStringLiteral("3")), TableCell::fromString(QStringLiteral("4"))}};
    const QList<QList<TableCell>> rows = TableView::normalizedRows(table);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].size(), 3);
    EXPECT_TRUE(rows[0][2].content.isEmpty());
    EXPECT_EQ(rows[1].size(), 3);
    EXPECT_EQ(rows[1][2].content, QStringLiteral("3"));

    TableView view(table);
    EXPECT_EQ(view.findChildren<RichTextView*>(QStringLiteral("tableCell")).size(), 6);
    EXPECT_EQ(view.findChildren<RichTextView*>(QStringLiteral("tableHeading")).size(), 3);
}

// The three parts follow different rules. The title speaks the text inside the tag ("to speak"),
// while the heading and the cell speak the word attribute ("yo", "hablo"). The view is sized and
// shown first so that the element rectangles exist for the clicks.
TEST_F(LessonDetailsScreenTest, ATableTitleSpeaksTheInnerTextWhileHeadingsAndCellsSpeakTheWord)
{
    Table table;
    table.title = QStringLiteral(R"(<tts word="hablar">to speak</tts>)");
    table.columns = {QStringLiteral(R"(<tts word="yo">I</tts>)")};
    table.data = {{TableCell::fromString(QStringLiteral(R"(<tts word="hablo">I speak</tts>)"))}};
    TableView view(table);
    view.resize(400, 300);
    view.show();
    QStringList spoken;
    QObject::connect(&view, &TableView::ttsActivated, [&](const QString& text) { spoken.append(text); });
    auto* title = view.findChild<RichTextView*>(QStringLiteral("tableTitle"));
    auto* heading = view.findChild<RichTextView*>(QStringLiteral("tableHeading"));
    auto* cell = view.findChild<RichTextView*>(QStringLiteral("tableCell"));
    QTest::mouseClick(title, Qt::LeftButton, {}, title->customElementRect(0).center());
    QTest::mouseClick(heading, Qt::LeftButton, {}, heading->customElementRect(0).center());
    QTest::mouseClick(cell, Qt::LeftButton, {}, cell->customElementRect(0).center());
    EXPECT_EQ(spoken, (QStringList{QStringLiteral("to speak"), QStringLiteral("yo"), QStringLiteral("hablo")}));
}

// 600 pixels is the last width with 2 columns, and 601 already gives 4.
TEST_F(LessonDetailsScreenTest, TilesShowFourPerRowAbove600PixelsAndMarkFinishedExercises)
{
    EXPECT_EQ(ExerciseTileGrid::columnsForWidth(600), 2);
    EXPECT_EQ(ExerciseTileGrid::columnsForWidth(601), 4);

    // Stored scores for lesson "t": exercise 0 scores 2 and has 2 questions, so it is Finished.
    // Exercise 1 scores 1 of 2, so it gets no mark. Exercise 2 has no questions and no score.
    StorageService::instance().setExerciseScore(QStringLiteral("t"), 0, 2);
    StorageService::instance().setExerciseScore(QStringLiteral("t"), 1, 1);
    LessonDetailsScreen* screen = show(lessonFrom(R"({"lesson_id":"t","lesson_name":"T","exercises":[
        {"title":"One","type":"fill","questions":[{"hidden_answer":"a"},{"hidden_answer":"b"}]},
        {"title":"Two","type":"match","questions":[{},{}]},
        {"title":"Three","type":"hearing","questions":[]},
        {"title":"Four","type":"options","questions":[{"hidden_answer":"x"}]},
        {"title":"Five","type":"rearrange","questions":[{"text_to_scramble":"a b"}]}]})"));
    const QList<QWidget*>& tiles = screen->exerciseGrid()->tiles();
    ASSERT_EQ(tiles.size(), 5);
    // The static_cast assumes each grid tile is an ExerciseTile.
    const auto mark = [&](int i) { return static_cast<ExerciseTile*>(tiles[i])->mark(); };
    EXPECT_EQ(mark(0), ExerciseTile::Mark::Finished);
    EXPECT_EQ(mark(1), ExerciseTile::Mark::None) << "1 of 2 is not finished";
    EXPECT_EQ(mark(2), ExerciseTile::Mark::None) << "an exercise without questions is never marked";
    EXPECT_EQ(tiles[0]->accessibleName(), QStringLiteral("One"));

    // At 602 pixels, tiles 0 and 3 share a row and tile 4 starts the next one. At 400 pixels,
    // tiles 0 and 1 share a row and tile 2 wraps. The grid is resized to its heightForWidth first,
    // and the tiles stay square at both widths.
    for (const auto& [width, perRow] : {std::pair{602, 4}, std::pair{400, 2}}) {
        screen->exerciseGrid()->resize(width, screen->exerciseGrid()->heightForWidth(width));
        EXPECT_EQ(tiles[perRow - 1]->y(), tiles[0]->y()) << width;
        EXPECT_GT(tiles[perRow]->y(), tiles[0]->y()) << width;
        EXPECT_EQ(tiles[0]->width(), tiles[0]->height());
    }
}
}  // namespace
