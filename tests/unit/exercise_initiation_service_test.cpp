/*
 * Tests ExerciseInitiationService, which turns a lesson table into a drill exercise and asks a
 * CallingScreen to open a table set-up, open an exercise or show a message. RecordingScreen stores
 * each request as one text line, so a test can compare the whole sequence of calls. The fixture
 * starts the services with the English locale, and ui() reads the expected messages from
 * LocalizationService. The tests cover choosing a table from a single or collection source, the
 * fields of a built drill, fill-in drills, columns with nothing to ask, a screen that is no longer
 * shown, and how speech tags are stripped from text and from question fields.
 */
#include "models/lesson.h"
#include "services/calling_screen.h"
#include "services/exercise_initiation_service.h"
#include "services/localization_service.h"
#include "services/storage_service.h"
#include "support/table_builder.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using TableBuilder::tableOf;

// Speakable forms, as the built-in tables are written.
Table speakableTable(const QString& title = QStringLiteral(R"(<tts word="sein">sein</tts> im Präsens)"))
{
    // Two rows under the headers Person and Present; the Present cells are wrapped in tts tags, so
    // any drill built from this table has to strip them.
    return tableOf({"Person", "Present"},
                   {{"ich", R"(<tts word="bin">bin</tts>)"}, {"du", R"(<tts word="bist">bist</tts>)"}},
                   title);
}

// Records what the service asked the screen to do, as one line each.
class RecordingScreen : public CallingScreen {
public:
    // Tests set shown to false to stand for a screen that has gone.
    bool isShown() const override { return shown; }
    void showMessage(const QString& text) override { calls.push_back("message: " + text.toStdString()); }
    void openTableExerciseSetup(const Table& table, const std::shared_ptr<Lesson>& lesson) override
    {
        calls.push_back("setup: " + table.title.toStdString() + " for " + lesson->lessonId.toStdString());
    }
    void openExercise(const std::shared_ptr<Lesson>& lesson, const Exercise& exercise) override
    {
        calls.push_back("exercise: " + exercise.title.toStdString() + " for " +
                        lesson->lessonId.toStdString());
        // Keeps a copy of the opened exercise so its fields can be inspected after the call.
        opened = exercise;
    }

    bool shown = true;
    std::vector<std::string> calls;
    std::optional<Exercise> opened;
};

class ExerciseInitiationServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        environment.initServices();
        StorageService::instance().setLocaleOverride(QStringLiteral("en"));
        LocalizationService::instance().load(std::nullopt);
        // The id "verbs" appears at the end of every recorded setup and exercise line.
        lesson->lessonId = QStringLiteral("verbs");
    }

    // Looks up a UI string by key in the English strings loaded in SetUp, so expectations do not
    // spell out message text.
    static std::string ui(const char* key)
    {
        return LocalizationService::instance().getString(QString::fromLatin1(key)).toStdString();
    }

    TestEnvironment environment;
    std::shared_ptr<Lesson> lesson = std::make_shared<Lesson>();
    RecordingScreen screen;
};

// A single source opens its own table. A collection opens its first table. An empty collection and
// a default-constructed source both produce the no_table_available_for_exercise message, in call
// order.
TEST_F(ExerciseInitiationServiceTest, TheSetUpOpensForTheSingleTableOrTheCollectionsFirstTable)
{
    const Table first = tableOf({"Person", "Present"}, {{"ich", ""}}, QStringLiteral("First"));
    const Table second = speakableTable(QStringLiteral("Second"));
    ExerciseInitiationService::showTableExerciseSetup(screen, lesson, TableDrillSource::single(second));
    // The first table is taken even though only the second one has anything to drill.
    ExerciseInitiationService::showTableExerciseSetup(screen, lesson,
                                                      TableDrillSource::collection({first, second}));
    ExerciseInitiationService::showTableExerciseSetup(screen, lesson, TableDrillSource::collection({}));
    ExerciseInitiationService::showTableExerciseSetup(screen, lesson, TableDrillSource{});
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"setup: Second for verbs", "setup: First for verbs",
                                                      "message: " + ui("no_table_available_for_exercise"),
                                                      "message: " + ui("no_table_available_for_exercise")}));
}

TEST_F(ExerciseInitiationServiceTest, TheDrillIsAnXpExerciseForTheLessonWithoutSpeechTags)
{
    // Column set {1} selects the Present column, and options asks for a multiple-choice drill.
    ExerciseInitiationService::initiateTableExercise(screen, TableExerciseType::options, lesson, {1},
                                                     speakableTable());
    ASSERT_TRUE(screen.opened);
    const Exercise& drill = *screen.opened;
    // The exercise title is "Table: " followed by the table title with its tts tag removed.
    EXPECT_EQ(screen.calls, std::vector<std::string>{"exercise: Table: sein im Präsens for verbs"});
    EXPECT_EQ(drill.type, ExerciseType::options);
    EXPECT_TRUE(drill.isXpExercise);
    EXPECT_EQ(drill.associatedLessonId, QStringLiteral("verbs"));
    // On a mistake the answer is revealed for 3000 ms and spoken. There is no autoplay, and the
    // optional delay and speaker-icon fields stay unset.
    EXPECT_TRUE(drill.onMistakeReveal);
    EXPECT_EQ(drill.revealPeriod, 3000);
    EXPECT_FALSE(drill.autoplayTts);
    EXPECT_TRUE(drill.onMistakePlayTts);
    EXPECT_FALSE(drill.correctAnswerDelay.has_value());
    EXPECT_FALSE(drill.showSpeakerIcon.has_value());

    std::vector<std::string> asked;
    // Choices and then questions are sorted so the check does not depend on the order in which
    // they come.
    for (const Question& question : drill.questions) {
        QStringList choices = question.choices;
        choices.sort();
        asked.push_back(question.question.toStdString() + " = " + question.hiddenAnswer->toStdString() +
                        " | " + choices.join(QLatin1Char(',')).toStdString());
    }
    std::sort(asked.begin(), asked.end());
    // Each row gives one question built from the row's Person value and the asked column. The
    // answer is that row's cell without tags, and the choices are the cells of the column, here
    // bin and bist.
    EXPECT_EQ(asked, (std::vector<std::string>{"What is the Person for du and Present? = bist | bin,bist",
                                               "What is the Person for ich and Present? = bin | bin,bist"}));
}

TEST_F(ExerciseInitiationServiceTest, AFillInDrillRunsInTheFillInScreen)
{
    // buildTableDrill returns the drill without a screen, so its type and questions can be checked
    // directly.
    const auto drill =
        ExerciseInitiationService::buildTableDrill(TableExerciseType::fillIn, *lesson, {1}, speakableTable());
    ASSERT_TRUE(drill);
    // A fillIn table drill becomes an ExerciseType::fill exercise whose questions have no choices
    // and answers free of tags.
    EXPECT_EQ(drill->type, ExerciseType::fill);
    EXPECT_EQ(drill->questions.size(), 2);
    for (const Question& question : drill->questions) {
        EXPECT_TRUE(question.choices.isEmpty());
        EXPECT_FALSE(question.hiddenAnswer->contains(QLatin1Char('<')))
            << question.hiddenAnswer->toStdString();
    }
}

TEST_F(ExerciseInitiationServiceTest, ColumnsWithNothingToAskShowAMessageInstead)
{
    // Column {2} (Past) holds only an empty cell, so no question can be made and the
    // no_exercises_generated_for_table message is shown instead.
    const Table table = tableOf({"Person", "Present", "Past"}, {{"ich", "bin", ""}});
    ExerciseInitiationService::initiateTableExercise(screen, TableExerciseType::fillIn, lesson, {2}, table);
    EXPECT_EQ(screen.calls, std::vector<std::string>{"message: " + ui("no_exercises_generated_for_table")});
}

TEST_F(ExerciseInitiationServiceTest, NothingHappensOnAScreenThatIsGone)
{
    // With the screen gone neither call records anything, not even a message for the out-of-range
    // column {5}.
    screen.shown = false;
    ExerciseInitiationService::initiateTableExercise(screen, TableExerciseType::fillIn, lesson, {1},
                                                     speakableTable());
    ExerciseInitiationService::initiateTableExercise(screen, TableExerciseType::fillIn, lesson, {5},
                                                     speakableTable());
    EXPECT_TRUE(screen.calls.empty());
}

// The tts tag is removed with any attributes, in either quote style, and its inner text stays.
// Other tags such as b or mp3 and the upper-case TTS are left as they are, and empty text stays
// empty.
TEST(ExerciseInitiationServiceStripTest, OnlySpeechTagsGoAndTheirWordsStay)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {R"(<tts word="ich bin">I am</tts>)", "I am"},
        {R"(a <tts>b</tts> <tts word='c' lang="de">c</tts>)", "a b c"},
        {R"(<b>bold</b> <mp3 src="x.mp3">clip</mp3>)", R"(<b>bold</b> <mp3 src="x.mp3">clip</mp3>)"},
        // The editor writes lower case; other spellings are not speech tags to this rule.
        {R"(<TTS word="x">x</TTS>)", R"(<TTS word="x">x</TTS>)"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExerciseInitiationService::stripTtsTags(QString::fromUtf8(c.text)).toStdString(),
                  c.expected)
            << c.text;

    // Every text field of a Question is set to tagged text, to check that the Question overload
    // strips each one while image keeps its raw value.
    Question question;
    question.question = QStringLiteral(R"(<tts word="q">q</tts>?)");
    question.hint = QStringLiteral(R"(<tts word="h">h</tts>)");
    question.hiddenAnswer = QStringLiteral(R"(<tts word="a">a</tts>)");
    question.hiddenAnswers = QStringList{QStringLiteral(R"(<tts word="b">b</tts>)")};
    question.choices = {QStringLiteral(R"(<tts word="c">c</tts>)")};
    question.leftItems = QStringList{QStringLiteral(R"(<tts word="l">l</tts>)")};
    question.rightItems = QStringList{QStringLiteral(R"(<tts word="r">r</tts>)")};
    question.textToScramble = QStringLiteral(R"(<tts word="s">s</tts> t)");
    question.image = QStringLiteral(R"(<tts word="i">i</tts>)");
    const Question stripped = ExerciseInitiationService::stripTtsTags(question);
    EXPECT_EQ(stripped.question, QStringLiteral("q?"));
    EXPECT_EQ(stripped.hint, QStringLiteral("h"));
    EXPECT_EQ(stripped.hiddenAnswer, QStringLiteral("a"));
    EXPECT_EQ(stripped.hiddenAnswers, QStringList{QStringLiteral("b")});
    EXPECT_EQ(stripped.choices, QStringList{QStringLiteral("c")});
    EXPECT_EQ(stripped.leftItems, QStringList{QStringLiteral("l")});
    EXPECT_EQ(stripped.rightItems, QStringList{QStringLiteral("r")});
    EXPECT_EQ(stripped.textToScramble, QStringLiteral("s t"));
    EXPECT_EQ(stripped.image, question.image) << "the picture is left as it is";
}
} // namespace
