/*
 * Checks how lesson records are read from and written to JSON: the record fromJson readers, toJson
 * with its fixed key order and nulls for absent values, the ParseError kind and field path on bad
 * input, and the entries the shared error log receives on some failures. Helpers parse text with
 * JsonDocument and compare compact output, so key order counts in every string comparison.
 * Parameterised suites give each failure and answer case a name that becomes its test name. Log
 * tests point the process-wide error log at a temporary file and reset it after each test.
 */
#include "io/json_document.h"
#include "models/lesson.h"
#include "models/remote_lesson.h"
#include "services/error_log_service.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

Json parse(const std::string& text)
{
    // Every input here is valid JSON, so failures come from the record readers, not from parsing.
    return JsonDocument::parse(QByteArray::fromStdString(text));
}

// Compact text, so one string comparison checks values, key order and spacing together.
std::string compact(const Json& value)
{
    return JsonDocument::toCompactUtf8(value).toStdString();
}

// Keys in the order items() yields them; since key order is kept, this is the order toJson wrote
// them.
std::vector<std::string> keysOf(const Json& object)
{
    std::vector<std::string> keys;
    for (const auto& item : object.items())
        keys.push_back(item.key());
    return keys;
}

// A lesson object around the given exercises (JSON text of the list).
std::string lessonWithExercises(const std::string& exercises)
{
    // The list text is spliced in unchecked and must be valid JSON; "[]" gives
    // {"lesson_id":"l1","lesson_name":"One","exercises":[]}.
    return R"({"lesson_id":"l1","lesson_name":"One","exercises":)" + exercises + "}";
}

Question readQuestion(const std::string& text)
{
    return Question::fromJson(parse(text));
}

ParseError lessonFailure(const std::string& text)
{
    // Returns the thrown ParseError; a read that succeeds is recorded as a failure and an
    // InvalidValue error with empty texts is returned so the caller's checks still run.
    try {
        Lesson::fromJson(parse(text), std::nullopt);
    } catch (const ParseError& error) {
        return error;
    }
    ADD_FAILURE() << "lesson read without error: " << text;
    return ParseError(ParseError::Kind::InvalidValue, QString(), QString());
}

QByteArray readFixture(const char* name)
{
    // The folder comes from the WORDWELL_TEST_DATA_DIR macro; a file that will not open is
    // reported and reads as empty bytes.
    QFile file(QStringLiteral(WORDWELL_TEST_DATA_DIR "/lessons/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

}  // namespace

// ---- Lesson defaults and writing ----------------------------------------------------------

TEST(LessonJson, MinimalLessonReadsDefaultsAndWritesAllSeventeenKeys)
{
    // Only the three required keys are given; every other field takes its default, 999 for the
    // sort order, yet the written form carries all seventeen keys, with empty strings for texts
    // and null for absent lists and exam fields.
    const Lesson lesson = Lesson::fromJson(parse(lessonWithExercises("[]")), QStringLiteral("/x/l1.json"));
    EXPECT_EQ(lesson.lessonId, QStringLiteral("l1"));
    EXPECT_EQ(lesson.lessonName, QStringLiteral("One"));
    EXPECT_EQ(lesson.sortOrder, 999);
    EXPECT_TRUE(lesson.iconName.isEmpty());
    EXPECT_TRUE(lesson.shortDescription.isEmpty());
    EXPECT_TRUE(lesson.mainContentHtml.isEmpty());
    EXPECT_FALSE(lesson.tables || lesson.tableCollection || lesson.flashCards || lesson.miniStories
                 || lesson.buttons);
    EXPECT_TRUE(lesson.exercises.isEmpty());
    EXPECT_FALSE(lesson.isExam || lesson.examDuration || lesson.examEmail || lesson.examPassedScore);
    EXPECT_FALSE(lesson.isExamLesson());
    EXPECT_EQ(lesson.filePath, QStringLiteral("/x/l1.json"));
    EXPECT_EQ(lesson.xp, 0);
    EXPECT_EQ(lesson.totalScore(), 0);

    // is_locked is written false rather than null, unlike is_exam, which stays null when not
    // given.
    EXPECT_EQ(compact(lesson.toJson()),
              R"({"lesson_id":"l1","lesson_name":"One","sort_order":999,"icon_name":"",)"
              R"("short_description":"","main_content_html":"","tables":null,"table_collection":null,)"
              R"("flash_cards":null,"mini_stories":null,"button_list":null,"exercises":[],)"
              R"("is_locked":false,"is_exam":null,"exam_duration":null,"exam_email":null,)"
              R"("exam_passed_score":null})");
}

TEST(LessonJson, NullsReadLikeMissingKeys)
{
    // A null reads as if the key were missing, so the sort order falls back to 999; with
    // std::nullopt passed, filePath stays absent.
    const Lesson lesson = Lesson::fromJson(
        parse(R"({"lesson_id":"l1","lesson_name":"One","exercises":[],"sort_order":null,"icon_name":null,)"
              R"("tables":null,"button_list":null,"is_exam":null,"exam_email":null})"),
        std::nullopt);
    EXPECT_EQ(lesson.sortOrder, 999);
    EXPECT_TRUE(lesson.iconName.isEmpty());
    EXPECT_FALSE(lesson.tables || lesson.buttons || lesson.isExam || lesson.examEmail);
    EXPECT_FALSE(lesson.filePath);
}

TEST(LessonJson, LockFlagIsNeverRead)
{
    // is_locked true in the input is dropped: the lesson reads unlocked and writes false, while
    // setting the field by hand writes true.
    const Lesson lesson =
        Lesson::fromJson(parse(R"({"lesson_id":"a","lesson_name":"A","exercises":[],"is_locked":true})"),
                         std::nullopt);
    EXPECT_FALSE(lesson.isLocked);
    EXPECT_EQ(lesson.toJson()["is_locked"], Json(false));

    Lesson locked = lesson;
    locked.isLocked = true;
    EXPECT_EQ(locked.toJson()["is_locked"], Json(true));
}

TEST(LessonJson, OnlyTrueMakesAnExam)
{
    // Only a JSON true makes an exam; false and null do not, and the text "true" is refused
    // outright in the failure cases below.
    const struct {
        const char* isExam;
        bool exam;
    } cases[] = {{"true", true}, {"false", false}, {"null", false}};
    for (const auto& c : cases) {
        const Lesson lesson = Lesson::fromJson(
            parse(std::string(R"({"lesson_id":"a","lesson_name":"A","exercises":[],"is_exam":)") + c.isExam + "}"),
            std::nullopt);
        EXPECT_EQ(lesson.isExamLesson(), c.exam) << c.isExam;
    }
}

TEST(LessonJson, FullLessonSurvivesReadWriteRead)
{
    // The fixture must already be in the canonical form for the key-for-key comparison below.
    const Json original = JsonDocument::parse(readFixture("full_lesson.json"));
    const Lesson lesson = Lesson::fromJson(original, QStringLiteral("/sets/es/greetings.json"));

    // The fixture is written in the canonical form, so writing gives it back key for key
    // (ordered_json compares key order too).
    const Json written = lesson.toJson();
    EXPECT_EQ(written, original) << compact(written);

    // A second pass through compact text and back must write the same text again, so nothing
    // drifts when a written lesson is reread.
    const Json rewritten = Lesson::fromJson(JsonDocument::parse(JsonDocument::toCompactUtf8(written)), std::nullopt).toJson();
    EXPECT_EQ(compact(rewritten), compact(written));

    EXPECT_EQ(lesson.lessonName, QString::fromUtf8("Greetings — Приветствия"));
    // The fixture's passed score of -1 is kept as read.
    EXPECT_EQ(lesson.examPassedScore, -1);
    EXPECT_TRUE(lesson.isExamLesson());
    ASSERT_EQ(lesson.exercises.size(), 5);
    EXPECT_EQ(lesson.exercises[1].associatedLessonId, QStringLiteral("numbers"));
    EXPECT_EQ(lesson.exercises[3].questions[0].hiddenAnswers,
              QStringList({QStringLiteral("yo"), QStringLiteral("soy"), QStringLiteral("Ana")}));
    // fill 1 + options 1 (one question has no answer) + match 1 + rearrange 1 + hearing 0
    EXPECT_EQ(lesson.totalScore(), 4);
}

TEST(LessonJson, LooseFormsSettleAfterOneWrite)
{
    // Plain-text cells, a number answer and a scramble-only question are written in their
    // object and text forms; writing what was read back again changes nothing more.
    const Json loose = parse(
        R"({"lesson_id":"l","lesson_name":"L","exercises":[{"type":"rearrange","questions":[)"
        R"({"text_to_scramble":"a b c"},{"hidden_answer":7}]}],)"
        R"("tables":[{"data":[["x",1,null,true]]}]})");
    const Json once = Lesson::fromJson(loose, std::nullopt).toJson();
    const Json twice = Lesson::fromJson(parse(compact(once)), std::nullopt).toJson();
    EXPECT_EQ(compact(twice), compact(once));
    // Each plain cell becomes an object with its text and a false flag: 1 becomes "1", null
    // becomes "null", true becomes "true".
    EXPECT_EQ(compact(once["tables"][0]["data"]),
              R"([[{"content":"x","isTtsTarget":false},{"content":"1","isTtsTarget":false},)"
              R"({"content":"null","isTtsTarget":false},{"content":"true","isTtsTarget":false}]])");
    // The scramble-only question gets its sentence as a text answer, and the number 7 the text
    // "7".
    EXPECT_EQ(once["exercises"][0]["questions"][0]["hidden_answer"], Json("a b c"));
    EXPECT_EQ(once["exercises"][0]["questions"][1]["hidden_answer"], Json("7"));
}

// ---- Failures ------------------------------------------------------------------------------

struct LessonFailureCase {
    // Used as the test name by the generator below, so each must be unique and usable as a test
    // name.
    const char* name;
    std::string json;
    ParseError::Kind kind;
    // Expected field path, dots between keys and brackets for list indexes, empty for an error on
    // the root value.
    const char* field;
};
// Lets gtest show a failing row by its name instead of its bytes.
void PrintTo(const LessonFailureCase& row, std::ostream* out) { *out << row.name; }

class LessonJsonFailure : public ::testing::TestWithParam<LessonFailureCase> {};

TEST_P(LessonJsonFailure, FailsAsAWholeNamingTheField)
{
    const LessonFailureCase& c = GetParam();
    // Each row must fail the whole read; on a mismatch error.what() is printed to show the full
    // message.
    const ParseError error = lessonFailure(c.json);
    EXPECT_EQ(error.kind(), c.kind) << error.what();
    EXPECT_EQ(error.field(), QString::fromUtf8(c.field)) << error.what();
}

// The two identity keys most rows share, so each row differs only in the part it breaks.
const std::string kIds = R"("lesson_id":"l","lesson_name":"L")";

// A text "3" and the fraction 3.0 are both mismatches for sort_order, so only a JSON integer is
// taken; a wrong exercise type name is an InvalidValue while a missing or numeric type is a
// TypeMismatch; a missing or null exercises list fails too; and a list at the root names no field.
INSTANTIATE_TEST_SUITE_P(
    Cases, LessonJsonFailure,
    ::testing::Values(
        LessonFailureCase{"SortOrderText", "{" + kIds + R"(,"exercises":[],"sort_order":"3"})",
                          ParseError::Kind::TypeMismatch, "sort_order"},
        LessonFailureCase{"SortOrderFraction", "{" + kIds + R"(,"exercises":[],"sort_order":3.0})",
                          ParseError::Kind::TypeMismatch, "sort_order"},
        LessonFailureCase{"ExercisesMissing", "{" + kIds + "}", ParseError::Kind::TypeMismatch, "exercises"},
        LessonFailureCase{"ExercisesNull", "{" + kIds + R"(,"exercises":null})",
                          ParseError::Kind::TypeMismatch, "exercises"},
        LessonFailureCase{"LessonIdMissing", R"({"lesson_name":"L","exercises":[]})",
                          ParseError::Kind::TypeMismatch, "lesson_id"},
        LessonFailureCase{"LessonNameNumber", R"({"lesson_id":"l","lesson_name":5,"exercises":[]})",
                          ParseError::Kind::TypeMismatch, "lesson_name"},
        LessonFailureCase{"TypeCapitalised", "{" + kIds + R"(,"exercises":[{"type":"Fill"}]})",
                          ParseError::Kind::InvalidValue, "exercises[0].type"},
        LessonFailureCase{"TypePadded", "{" + kIds + R"(,"exercises":[{"type":"fill "}]})",
                          ParseError::Kind::InvalidValue, "exercises[0].type"},
        LessonFailureCase{"TypeMissing", "{" + kIds + R"(,"exercises":[{"title":"t"}]})",
                          ParseError::Kind::TypeMismatch, "exercises[0].type"},
        LessonFailureCase{"TypeNumber", "{" + kIds + R"(,"exercises":[{"type":0}]})",
                          ParseError::Kind::TypeMismatch, "exercises[0].type"},
        LessonFailureCase{"ExerciseNotObject", "{" + kIds + R"(,"exercises":[{"type":"fill"},"fill"]})",
                          ParseError::Kind::TypeMismatch, "exercises[1]"},
        LessonFailureCase{"QuestionHintNumber",
                          "{" + kIds + R"(,"exercises":[{"type":"fill"},{"type":"fill","questions":[{"hint":5}]}]})",
                          ParseError::Kind::TypeMismatch, "exercises[1].questions[0].hint"},
        LessonFailureCase{"ChoiceNotText",
                          "{" + kIds + R"(,"exercises":[{"type":"options","questions":[{"choices":["a",1]}]}]})",
                          ParseError::Kind::TypeMismatch, "exercises[0].questions[0].choices[1]"},
        LessonFailureCase{"HiddenAnswerListNotText",
                          "{" + kIds + R"(,"exercises":[{"type":"fill","questions":[{"hidden_answer":["a",{}]}]}]})",
                          ParseError::Kind::TypeMismatch, "exercises[0].questions[0].hidden_answer[1]"},
        LessonFailureCase{"RevealPeriodFraction",
                          "{" + kIds + R"(,"exercises":[{"type":"fill","reveal_period":1.5}]})",
                          ParseError::Kind::TypeMismatch, "exercises[0].reveal_period"},
        LessonFailureCase{"IsExamText", "{" + kIds + R"(,"exercises":[],"is_exam":"true"})",
                          ParseError::Kind::TypeMismatch, "is_exam"},
        LessonFailureCase{"ExamDurationFraction", "{" + kIds + R"(,"exercises":[],"exam_duration":60.5})",
                          ParseError::Kind::TypeMismatch, "exam_duration"},
        LessonFailureCase{"TablesNotList", "{" + kIds + R"(,"exercises":[],"tables":{}})",
                          ParseError::Kind::TypeMismatch, "tables"},
        LessonFailureCase{"TableDataMissing", "{" + kIds + R"(,"exercises":[],"tables":[{"title":"t"}]})",
                          ParseError::Kind::TypeMismatch, "tables[0].data"},
        LessonFailureCase{"TableRowNotList", "{" + kIds + R"(,"exercises":[],"table_collection":[{"data":[[],"x"]}]})",
                          ParseError::Kind::TypeMismatch, "table_collection[0].data[1]"},
        LessonFailureCase{"TableCellWithoutContent",
                          "{" + kIds + R"(,"exercises":[],"tables":[{"data":[["a",{"isTtsTarget":true}]]}]})",
                          ParseError::Kind::TypeMismatch, "tables[0].data[0][1].content"},
        LessonFailureCase{"StoryLinesMissing", "{" + kIds + R"(,"exercises":[],"mini_stories":[{"title":"s"}]})",
                          ParseError::Kind::TypeMismatch, "mini_stories[0].lines"},
        LessonFailureCase{"StoryLineNotObject",
                          "{" + kIds + R"(,"exercises":[],"mini_stories":[{"lines":[null]}]})",
                          ParseError::Kind::TypeMismatch, "mini_stories[0].lines[0]"},
        LessonFailureCase{"ButtonMp3Number", "{" + kIds + R"(,"exercises":[],"button_list":[{"mp3":5}]})",
                          ParseError::Kind::TypeMismatch, "button_list[0].mp3"},
        LessonFailureCase{"FlashCardNoteList", "{" + kIds + R"(,"exercises":[],"flash_cards":[{"note":[]}]})",
                          ParseError::Kind::TypeMismatch, "flash_cards[0].note"},
        LessonFailureCase{"NotAnObject", R"(["lesson_id"])", ParseError::Kind::TypeMismatch, ""}),
    [](const ::testing::TestParamInfo<LessonFailureCase>& info) { return std::string(info.param.name); });

TEST(LessonJson, ReadsListsBeforeTheIdentity)
{
    // The lists come first: a lesson without an id but with a broken exercise reports the
    // exercise.
    const ParseError error = lessonFailure(R"({"exercises":[{"type":"Fill"}]})");
    EXPECT_EQ(error.kind(), ParseError::Kind::InvalidValue);
    EXPECT_EQ(error.field(), QStringLiteral("exercises[0].type"));
    // The message quotes the field, lists the five accepted names in order and quotes the value it
    // got.
    EXPECT_STREQ(error.what(),
                 "Invalid value in field \"exercises[0].type\": expected one of fill, options, match, "
                 "rearrange, hearing, got \"Fill\"");
}

TEST(LessonJson, ExerciseTypeNamesAreExact)
{
    // For each type, its name maps back to it, the upper-case name maps to nothing, and an
    // exercise read with that name writes the same name.
    for (const ExerciseType type : kAllExerciseTypes) {
        const QString name = exerciseTypeName(type);
        EXPECT_EQ(exerciseTypeFromName(name), type);
        EXPECT_EQ(exerciseTypeFromName(name.toUpper()), std::nullopt);
        const Exercise exercise =
            Exercise::fromJson(parse(R"({"type":")" + name.toStdString() + R"("})"));
        EXPECT_EQ(exercise.type, type);
        EXPECT_EQ(exercise.toJson()["type"], Json(name.toStdString()));
    }
    EXPECT_EQ(exerciseTypeName(ExerciseType::fill), QStringLiteral("fill"));
    EXPECT_EQ(exerciseTypeName(ExerciseType::hearing), QStringLiteral("hearing"));
    EXPECT_EQ(exerciseTypeFromName(QString()), std::nullopt);
}

// ---- Questions -----------------------------------------------------------------------------

struct AnswerCase {
    const char* name;
    std::string question;
    // hiddenAnswer is the text form and hiddenAnswers the list form; a question can hold both, as
    // the ListAndScramble row shows.
    std::optional<QString> hiddenAnswer;
    std::optional<QStringList> hiddenAnswers;
    std::string written;  // the "hidden_answer" written back; empty: the key is left out
};
void PrintTo(const AnswerCase& row, std::ostream* out) { *out << row.name; }

class QuestionAnswerJson : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(QuestionAnswerJson, ReadsAndWritesTheAnswer)
{
    const AnswerCase& c = GetParam();
    const Question question = readQuestion(c.question);
    EXPECT_EQ(question.hiddenAnswer, c.hiddenAnswer);
    EXPECT_EQ(question.hiddenAnswers, c.hiddenAnswers);

    // When a list and a text form are both present, the text form is the one written.
    const Json written = question.toJson();
    if (c.written.empty()) {
        EXPECT_FALSE(written.contains("hidden_answer")) << compact(written);
    } else {
        // When written, hidden_answer is the question's last key, after text_to_scramble.
        EXPECT_EQ(keysOf(written).back(), "hidden_answer");
        EXPECT_EQ(compact(written["hidden_answer"]), c.written);
    }
}

// Numbers, fractions and booleans are read as their text, 42 as "42" and false as "false"; an
// empty text is kept and written as ""; null reads like a missing key; text_to_scramble fills the
// text form only when it is absent, so an explicit text wins; and the text form is written even
// when a list was read.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuestionAnswerJson,
    ::testing::Values(
        AnswerCase{"Text", R"({"hidden_answer":"hola"})", QStringLiteral("hola"), std::nullopt, R"("hola")"},
        AnswerCase{"Number", R"({"hidden_answer":42})", QStringLiteral("42"), std::nullopt, R"("42")"},
        AnswerCase{"Fraction", R"({"hidden_answer":2.5})", QStringLiteral("2.5"), std::nullopt, R"("2.5")"},
        AnswerCase{"Boolean", R"({"hidden_answer":false})", QStringLiteral("false"), std::nullopt, R"("false")"},
        AnswerCase{"EmptyText", R"({"hidden_answer":""})", QString(), std::nullopt, R"("")"},
        AnswerCase{"List", R"({"hidden_answer":["a","b"]})", std::nullopt,
                   QStringList({QStringLiteral("a"), QStringLiteral("b")}), R"(["a","b"])"},
        AnswerCase{"EmptyList", R"({"hidden_answer":[]})", std::nullopt, QStringList(), "[]"},
        AnswerCase{"None", R"({"question":"q"})", std::nullopt, std::nullopt, ""},
        AnswerCase{"NullNone", R"({"hidden_answer":null})", std::nullopt, std::nullopt, ""},
        AnswerCase{"ScrambleFallback", R"({"text_to_scramble":"I am here"})", QStringLiteral("I am here"),
                   std::nullopt, R"("I am here")"},
        AnswerCase{"NullAnswerScrambleFallback", R"({"hidden_answer":null,"text_to_scramble":"go"})",
                   QStringLiteral("go"), std::nullopt, R"("go")"},
        AnswerCase{"TextBeatsScramble", R"({"hidden_answer":"x","text_to_scramble":"y z"})", QStringLiteral("x"),
                   std::nullopt, R"("x")"},
        // A list leaves the text form absent, so the sentence still fills it, and the text
        // form is the one written.
        AnswerCase{"ListAndScramble", R"({"hidden_answer":["y","z"],"text_to_scramble":"y z"})",
                   QStringLiteral("y z"), QStringList({QStringLiteral("y"), QStringLiteral("z")}),
                   R"("y z")"}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST(LessonJson, QuestionReadsEveryField)
{
    const Question question = readQuestion(
        R"({"question":"Q","hint":"H","choices":["a","b"],"image":"img.png","left_items":["l"],)"
        R"("right_items":["r"],"text_to_scramble":"s t"})");
    // Each of the seven fields is read as given, the optional ones included.
    EXPECT_EQ(question.question, QStringLiteral("Q"));
    EXPECT_EQ(question.hint, QStringLiteral("H"));
    EXPECT_EQ(question.choices, QStringList({QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(question.image, QStringLiteral("img.png"));
    EXPECT_EQ(question.leftItems, QStringList({QStringLiteral("l")}));
    EXPECT_EQ(question.rightItems, QStringList({QStringLiteral("r")}));
    EXPECT_EQ(question.textToScramble, QStringLiteral("s t"));

    // An empty object leaves texts and choices empty and the four optional fields absent.
    const Question empty = readQuestion("{}");
    EXPECT_TRUE(empty.question.isEmpty() && empty.hint.isEmpty() && empty.choices.isEmpty());
    EXPECT_FALSE(empty.image || empty.leftItems || empty.rightItems || empty.textToScramble);
}

// ---- Tables --------------------------------------------------------------------------------

TEST(LessonJson, TableRowCellsOfAnyKind)
{
    // Row one mixes a speakable string, a number and null; row two an upper-case tag, an object
    // flagged speakable and an object holding <tts> with no flag.
    const Table table = Table::fromJson(
        parse(R"({"data":[["<tts word=\"ser\">ser</tts>",7,null],)"
              R"(["<TTS word=\"X\">X</TTS>",{"content":"obj","isTtsTarget":true},{"content":"<tts>"}]]})"));
    ASSERT_EQ(table.data.size(), 2);
    const struct {
        QString content;
        bool speakable;
    } expected[2][3] = {
        {{QStringLiteral("<tts word=\"ser\">ser</tts>"), true}, {QStringLiteral("7"), false},
         {QStringLiteral("null"), false}},
        // An object cell keeps its own flag, whatever its text.
        {{QStringLiteral("<TTS word=\"X\">X</TTS>"), true}, {QStringLiteral("obj"), true},
         {QStringLiteral("<tts>"), false}},
    };
    for (int row = 0; row < 2; ++row) {
        // Each row keeps all three cells, null included, in their order.
        ASSERT_EQ(table.data[row].size(), 3);
        for (int column = 0; column < 3; ++column) {
            EXPECT_EQ(table.data[row][column].content, expected[row][column].content) << row << "," << column;
            EXPECT_EQ(table.data[row][column].isTtsTarget, expected[row][column].speakable) << row << "," << column;
        }
    }
    // With only data given, the title and columns are empty and strings is absent.
    EXPECT_TRUE(table.title.isEmpty());
    EXPECT_TRUE(table.columns.isEmpty());
    EXPECT_FALSE(table.strings);
}

TEST(LessonJson, TableCellFromString)
{
    // Each string keeps its text exactly; every case here containing "<tts" in any letter case is
    // speakable and none of the others is, so "<tt s>", a bare "tts" and the escaped "&lt;tts" are
    // not.
    const struct {
        const char* text;
        bool speakable;
    } cases[] = {
        {"plain", false},     {"<tts word=\"a\">a</tts>", true}, {"x <TtS>", true},
        {"<tt s>", false},    {"tts", false},                   {"", false},
        {"&lt;tts", false},   {"Ünïcödé <Tts>", true},
    };
    for (const auto& c : cases) {
        const TableCell cell = TableCell::fromString(QString::fromUtf8(c.text));
        EXPECT_EQ(cell.content, QString::fromUtf8(c.text));
        EXPECT_EQ(cell.isTtsTarget, c.speakable) << c.text;
    }
}

// ---- Error log entries ---------------------------------------------------------------------

class LessonJsonLog : public ::testing::Test {
protected:
    // The error log is shared by the whole process, so each test sends it to a file in its own
    // temporary folder and TearDown resets it for the tests after.
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        ErrorLogService::instance().setLogPath(dir_.filePath(QStringLiteral("errors.txt")));
    }
    void TearDown() override { ErrorLogService::instance().resetForTests(); }

    // Requires that the read throws a ParseError, then returns what the log holds at that point.
    static QStringList entriesAfterFailing(const std::string& text)
    {
        EXPECT_THROW(Lesson::fromJson(parse(text), std::nullopt), ParseError);
        return ErrorLogService::instance().getErrors();
    }

private:
    QTemporaryDir dir_;
};

TEST_F(LessonJsonLog, NamesMissingAndNullIdentityFields)
{
    // With both names missing, two entries are written, lesson_id before lesson_name, each quoting
    // the input in the log's own form without quotes, so the text "3" shows as 3.
    EXPECT_EQ(entriesAfterFailing(R"({"exercises":[],"sort_order":"3","icon_name":"home"})"),
              QStringList({
                  QStringLiteral("Failed to parse Lesson from JSON. Field: lesson_id, JSON: "
                                 "{exercises: [], sort_order: 3, icon_name: home}"),
                  QStringLiteral("Failed to parse Lesson from JSON. Field: lesson_name, JSON: "
                                 "{exercises: [], sort_order: 3, icon_name: home}"),
              }));
}

TEST_F(LessonJsonLog, NamesOnlyTheFieldThatIsMissing)
{
    // A null name counts as missing, and only the absent name gets an entry.
    EXPECT_EQ(entriesAfterFailing(R"({"lesson_id":null,"lesson_name":"N","exercises":[]})"),
              QStringList({QStringLiteral("Failed to parse Lesson from JSON. Field: lesson_id, JSON: "
                                          "{lesson_id: null, lesson_name: N, exercises: []}")}));
    // Clearing keeps the first read's entry out of the second result.
    ErrorLogService::instance().clearErrors();
    EXPECT_EQ(entriesAfterFailing(R"({"lesson_id":"x","exercises":{"a":[1,true]}})"),
              QStringList({QStringLiteral("Failed to parse Lesson from JSON. Field: lesson_name, JSON: "
                                          "{lesson_id: x, exercises: {a: [1, true]}}")}));
}

TEST_F(LessonJsonLog, WritesNothingWhenTheIdentityIsPresentOrTheTypeNameIsWrong)
{
    // Both names present: a type mismatch writes no lesson entry.
    EXPECT_TRUE(entriesAfterFailing(R"({"lesson_id":"a","lesson_name":"A","exercises":[],"sort_order":3.0})").isEmpty());
    // An unknown exercise kind is not a type mismatch: no entries even without the names.
    EXPECT_TRUE(entriesAfterFailing(R"({"exercises":[{"type":"Fill"}]})").isEmpty());
}

TEST_F(LessonJsonLog, NamesABrokenTableCellBeforeTheLesson)
{
    // The broken cell writes its own entry first; a lesson entry follows only because lesson_name
    // is missing here, as the second read, with both names present, shows by logging the cell
    // alone.
    EXPECT_EQ(entriesAfterFailing(R"({"lesson_id":"a","exercises":[],"tables":[{"data":[[{"isTtsTarget":true}]]}]})"),
              QStringList({
                  QStringLiteral("Failed to parse TableCell from JSON. Field: content, JSON: {isTtsTarget: true}"),
                  QStringLiteral("Failed to parse Lesson from JSON. Field: lesson_name, JSON: "
                                 "{lesson_id: a, exercises: [], tables: [{data: [[{isTtsTarget: true}]]}]}"),
              }));
    ErrorLogService::instance().clearErrors();
    EXPECT_EQ(entriesAfterFailing(R"({"lesson_id":"a","lesson_name":"A","exercises":[],)"
                                  R"("table_collection":[{"data":[[{"content":5}]]}]})"),
              QStringList({QStringLiteral("Failed to parse TableCell from JSON. Field: content, JSON: {content: 5}")}));
}

// ---- Score ---------------------------------------------------------------------------------

TEST(LessonJson, TotalScoreCountsMatchQuestionsAndAnsweredOthers)
{
    // The match exercise counts each of its 4 questions though none has an answer, and fill counts
    // only its non-empty answers, a and c, so 4 + 2 = 6.
    const Lesson example = Lesson::fromJson(
        parse(lessonWithExercises(
            R"([{"type":"match","questions":[{},{},{},{}]},)"
            R"({"type":"fill","questions":[{"hidden_answer":"a"},{"hidden_answer":""},{"hidden_answer":"c"}]}])")),
        std::nullopt);
    EXPECT_EQ(example.totalScore(), 6);

    // The expected total is written as one term per exercise, in the order rearrange, options,
    // hearing; the rearrange questions mix a list answer, an empty list, a sentence to scramble
    // and no answer at all.
    const Lesson mixed = Lesson::fromJson(
        parse(lessonWithExercises(
            R"([{"type":"rearrange","questions":[{"hidden_answer":["a"]},{"hidden_answer":[]},{"text_to_scramble":"x y"},{}]},)"
            R"({"type":"options","questions":[{"hidden_answer":0},{"choices":["a"]}]},)"
            R"({"type":"hearing","questions":[{"hidden_answer":"h"}]}])")),
        std::nullopt);
    EXPECT_EQ(mixed.totalScore(), 2 + 1 + 1);

    // An empty text answer falls back to a non-empty list.
    Question both;
    both.hiddenAnswer = QString();
    both.hiddenAnswers = QStringList({QStringLiteral("a")});
    Exercise exercise;
    exercise.type = ExerciseType::fill;
    exercise.questions = {both};
    Lesson built;
    built.exercises = {exercise};
    EXPECT_EQ(built.totalScore(), 1);
}

// ---- Key order of every written record ------------------------------------------------------

TEST(LessonJson, EveryRecordWritesItsKeysInOrder)
{
    using Keys = std::vector<std::string>;
    Question question;
    // An answer is set so hidden_answer appears; a question with no answer leaves the key out, as
    // the next test shows.
    question.hiddenAnswers = QStringList({QStringLiteral("a")});
    EXPECT_EQ(keysOf(question.toJson()), (Keys{"question", "hint", "choices", "image", "left_items", "right_items",
                                               "text_to_scramble", "hidden_answer"}));
    // Exercise writes eleven keys and Lesson seventeen, each in this fixed order.
    EXPECT_EQ(keysOf(Exercise().toJson()),
              (Keys{"title", "type", "questions", "on_mistake_reveal", "reveal_period", "autoplay_tts_onload_question",
                    "on_mistake_play_tts", "correct_answer_delay", "show_speaker_icon", "is_xp_exercise",
                    "associated_lesson_id"}));
    EXPECT_EQ(keysOf(Button().toJson()), (Keys{"button_name", "tts", "mp3"}));
    EXPECT_EQ(keysOf(MiniStory().toJson()), (Keys{"title", "lines"}));
    EXPECT_EQ(keysOf(MiniStoryLine().toJson()), (Keys{"speaker", "originalText", "translation", "notes"}));
    EXPECT_EQ(keysOf(Flashcard().toJson()), (Keys{"front", "back", "note"}));
    EXPECT_EQ(keysOf(Table().toJson()), (Keys{"title", "columns", "data", "strings"}));
    EXPECT_EQ(keysOf(TableCell().toJson()), (Keys{"content", "isTtsTarget"}));
    EXPECT_EQ(keysOf(Lesson().toJson()),
              (Keys{"lesson_id", "lesson_name", "sort_order", "icon_name", "short_description", "main_content_html",
                    "tables", "table_collection", "flash_cards", "mini_stories", "button_list", "exercises",
                    "is_locked", "is_exam", "exam_duration", "exam_email", "exam_passed_score"}));
}

TEST(LessonJson, RecordsWriteAbsentValuesAsNull)
{
    // An exercise writes 0 and false for its plain numbers and flags, null for the delay, speaker
    // icon and linked lesson, and "fill" as its default type; a question with no answer omits
    // hidden_answer entirely.
    EXPECT_EQ(compact(Exercise().toJson()),
              R"({"title":"","type":"fill","questions":[],"on_mistake_reveal":false,"reveal_period":0,)"
              R"("autoplay_tts_onload_question":false,"on_mistake_play_tts":false,"correct_answer_delay":null,)"
              R"("show_speaker_icon":null,"is_xp_exercise":false,"associated_lesson_id":null})");
    EXPECT_EQ(compact(Question().toJson()),
              R"({"question":"","hint":"","choices":[],"image":null,"left_items":null,"right_items":null,)"
              R"("text_to_scramble":null})");
    EXPECT_EQ(compact(Button().toJson()), R"({"button_name":"","tts":"","mp3":null})");
    EXPECT_EQ(compact(MiniStoryLine().toJson()), R"({"speaker":"","originalText":"","translation":"","notes":null})");
    EXPECT_EQ(compact(Flashcard().toJson()), R"({"front":"","back":"","note":null})");
    EXPECT_EQ(compact(Table().toJson()), R"({"title":"","columns":[],"data":[],"strings":null})");
}

// ---- Copy operations -----------------------------------------------------------------------

TEST(LessonJson, LessonCopyReplacesOnlyTheGivenLists)
{
    Lesson lesson = Lesson::fromJson(JsonDocument::parse(readFixture("full_lesson.json")), QStringLiteral("/p.json"));
    lesson.xp = 12;
    lesson.isLocked = true;

    Flashcard card;
    card.front = QStringLiteral("new");
    // The designated initializers name only the lists to replace; a named empty list replaces the
    // old one, while unnamed lists, filePath, xp and isLocked carry over.
    const Lesson copy = lesson.copyWith({.flashCards = QList<Flashcard>{card}, .exercises = QList<Exercise>{}});
    EXPECT_EQ(copy.filePath, QStringLiteral("/p.json"));
    EXPECT_EQ(copy.xp, 12);
    EXPECT_TRUE(copy.isLocked);
    ASSERT_TRUE(copy.flashCards);
    ASSERT_EQ(copy.flashCards->size(), 1);
    EXPECT_EQ(copy.flashCards->front().front, QStringLiteral("new"));
    EXPECT_TRUE(copy.exercises.isEmpty());

    // Everything else is written exactly as before.
    Json expected = lesson.toJson();
    // Only the two replaced lists may differ from the source lesson's written form.
    expected["flash_cards"] = Json::array({card.toJson()});
    expected["exercises"] = Json::array();
    EXPECT_EQ(copy.toJson(), expected);

    // With nothing named, the copy writes exactly what the source does.
    EXPECT_EQ(lesson.copyWith({}).toJson(), lesson.toJson());
}

TEST(LessonJson, RecordCopiesCarryOverWhatTheyDoNotReplace)
{
    Exercise exercise = Exercise::fromJson(parse(
        R"({"title":"T","type":"options","reveal_period":5,"correct_answer_delay":700,"show_speaker_icon":true,)"
        R"("associated_lesson_id":"other"})"));
    // Only the questions are replaced; the title, type, reveal period, delay, speaker icon and
    // linked lesson read above carry over.
    const Exercise kept = exercise.copyWith({readQuestion(R"({"question":"q"})")});
    EXPECT_EQ(kept.questions.size(), 1);
    EXPECT_EQ(kept.title, QStringLiteral("T"));
    EXPECT_EQ(kept.type, ExerciseType::options);
    EXPECT_EQ(kept.revealPeriod, 5);
    EXPECT_EQ(kept.correctAnswerDelay, 700);
    EXPECT_EQ(kept.showSpeakerIcon, true);
    EXPECT_EQ(kept.associatedLessonId, QStringLiteral("other"));
    // After the questions the arguments follow the written key order: title U, type match, reveal
    // on mistake true, period 9, autoplay true, play TTS on mistake true, delay 100, speaker icon
    // false, XP true; associated_lesson_id is not among them, so "other" is kept.
    const Exercise changed = exercise.copyWith({}, QStringLiteral("U"), ExerciseType::match, true, 9, true, true, 100,
                                               false, true);
    EXPECT_EQ(compact(changed.toJson()),
              R"({"title":"U","type":"match","questions":[],"on_mistake_reveal":true,"reveal_period":9,)"
              R"("autoplay_tts_onload_question":true,"on_mistake_play_tts":true,"correct_answer_delay":100,)"
              R"("show_speaker_icon":false,"is_xp_exercise":true,"associated_lesson_id":"other"})");

    const Question question = readQuestion(
        R"({"question":"q","hint":"h","choices":["c"],"image":"i","left_items":["l"],"right_items":["r"],)"
        R"("text_to_scramble":"s","hidden_answer":["a"]})");
    // Question, hint and choices are replaced and the rest kept; the written answer is "s", not
    // ["a"], because the list read leaves the text form to text_to_scramble and the text form is
    // the one written.
    const Question sameAnswers = question.copyWith(QStringLiteral("q2"), QStringLiteral("h2"), {});
    EXPECT_EQ(compact(sameAnswers.toJson()),
              R"({"question":"q2","hint":"h2","choices":[],"image":"i","left_items":["l"],"right_items":["r"],)"
              R"("text_to_scramble":"s","hidden_answer":"s"})");
    // The later arguments set, in turn, the text answer, the list answer, the image, the left and
    // right items, and the sentence to scramble.
    const Question newAnswers = question.copyWith(QStringLiteral("q"), QString(), {}, QStringLiteral("x"),
                                                  QStringList({QStringLiteral("y")}), QStringLiteral("j"),
                                                  QStringList(), QStringList(), QStringLiteral("t"));
    EXPECT_EQ(newAnswers.hiddenAnswer, QStringLiteral("x"));
    EXPECT_EQ(newAnswers.hiddenAnswers, QStringList({QStringLiteral("y")}));
    EXPECT_EQ(newAnswers.image, QStringLiteral("j"));
    EXPECT_EQ(newAnswers.leftItems, QStringList());
    EXPECT_EQ(newAnswers.textToScramble, QStringLiteral("t"));

    const Button button = Button::fromJson(parse(R"({"button_name":"b","tts":"t","mp3":"m.mp3"})"));
    // Without a third argument the mp3 is kept; with one it is replaced.
    EXPECT_EQ(button.copyWith(QStringLiteral("B"), QStringLiteral("T")).mp3, QStringLiteral("m.mp3"));
    EXPECT_EQ(button.copyWith(QStringLiteral("B"), QStringLiteral("T"), QStringLiteral("n.mp3")).mp3,
              QStringLiteral("n.mp3"));

    // The first three arguments replace speaker, original text and translation and keep the notes
    // "n"; a fourth sets the notes.
    const MiniStoryLine line = MiniStoryLine::fromJson(parse(R"({"speaker":"a","notes":"n"})"));
    const MiniStoryLine newLine = line.copyWith(QStringLiteral("s"), QStringLiteral("o"), QStringLiteral("t"));
    EXPECT_EQ(compact(newLine.toJson()), R"({"speaker":"s","originalText":"o","translation":"t","notes":"n"})");
    EXPECT_EQ(line.copyWith({}, {}, {}, QStringLiteral("m")).notes, QStringLiteral("m"));

    const MiniStory story = MiniStory::fromJson(parse(R"({"title":"x","lines":[{}]})"));
    EXPECT_EQ(compact(story.copyWith(QStringLiteral("y"), {newLine}).toJson()),
              R"({"title":"y","lines":[{"speaker":"s","originalText":"o","translation":"t","notes":"n"}]})");

    const Flashcard card = Flashcard::fromJson(parse(R"({"front":"f","back":"b","note":"n"})"));
    // The note is kept when only front and back are given.
    EXPECT_EQ(compact(card.copyWith(QStringLiteral("F"), QStringLiteral("B")).toJson()),
              R"({"front":"F","back":"B","note":"n"})");

    const Table table = Table::fromJson(parse(R"({"title":"t","columns":["c"],"data":[["x"]],"strings":["s"]})"));
    // strings is not among the arguments and is kept; the new cell made from "<tts>" is written as
    // speakable.
    EXPECT_EQ(compact(table.copyWith(QStringLiteral("T"), {QStringLiteral("C")}, {{TableCell::fromString(QStringLiteral("<tts>"))}})
                          .toJson()),
              R"({"title":"T","columns":["C"],"data":[[{"content":"<tts>","isTtsTarget":true}]],"strings":["s"]})");
}

// ---- Remote lessons ------------------------------------------------------------------------

TEST(LessonJson, RemoteLessonReadsServerEntries)
{
    // The six keys a server entry must carry; photoBase64 and directoryType are optional, and
    // directoryType defaults to "public".
    const std::string required =
        R"("code":"c1","authorName":"Ann","email":"a@b.c","website":"w","language":"es","shortDescription":"d")";
    const RemoteLesson lesson = RemoteLesson::fromJson(parse("{" + required + "}"));
    EXPECT_EQ(lesson.code, QStringLiteral("c1"));
    EXPECT_EQ(lesson.authorName, QStringLiteral("Ann"));
    EXPECT_EQ(lesson.shortDescription, QStringLiteral("d"));
    EXPECT_FALSE(lesson.photoBase64);
    EXPECT_EQ(lesson.directoryType, QStringLiteral("public"));

    const RemoteLesson privateLesson =
        RemoteLesson::fromJson(parse("{" + required + R"(,"photoBase64":"AAAA","directoryType":"private"})"));
    EXPECT_EQ(privateLesson.photoBase64, QStringLiteral("AAAA"));
    EXPECT_EQ(privateLesson.directoryType, QStringLiteral("private"));

    // Dropping any one of the six required keys must fail the read with a TypeMismatch naming that
    // key; a read that succeeds is reported as a failure.
    for (const char* key : {"code", "authorName", "email", "website", "language", "shortDescription"}) {
        Json entry = parse("{" + required + "}");
        entry.erase(key);
        try {
            RemoteLesson::fromJson(entry);
            ADD_FAILURE() << "read without " << key;
        } catch (const ParseError& error) {
            EXPECT_EQ(error.kind(), ParseError::Kind::TypeMismatch);
            EXPECT_EQ(error.field(), QString::fromUtf8(key));
        }
    }
}
