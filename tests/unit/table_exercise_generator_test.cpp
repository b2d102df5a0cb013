/*
 * Checks the table exercise generator by turning its exercises into sorted text lines and
 * comparing them case by case. A parameterised suite sends each table and column selection through
 * both the fill generator and the multiple-choice generator. Separate tests cover titles, hints,
 * the limit on distractors, shuffling, the choice of answer cell and when generation is possible
 * at all. The generator shuffles, so every comparison goes through linesOf, which sorts both the
 * questions and each question's choices. The shuffle test only checks that the order changes at
 * least once within twenty runs.
 */
#include "models/table.h"
#include "services/table_exercise_generator.h"
#include "support/table_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
using Lines = std::vector<std::string>;

using TableBuilder::tableOf;

// The example of the conjugation table: the third row has nothing to ask.
Table seinTable()
{
    // Column 0 holds the row key and the other columns hold the answers. With selection {1, 2},
    // "ich" answers "bin" and "du" answers "bist", so this table gives at most two questions.
    return tableOf({"Person", "Present", "Past"},
                   {{"ich", "bin", "war"}, {"du", "bist", ""}, {"er", "", ""}});
}

// Each question as one readable line, "question = answer", with the choices sorted after a "|"
// for multiple choice; the lines sorted, since the generator shuffles the questions.
Lines linesOf(const QList<Exercise>& exercises)
{
    Lines lines;
    for (const Exercise& exercise : exercises) {
        for (const Question& question : exercise.questions) {
            // A question without a hiddenAnswer prints as "?", so it shows up as its own line in
            // the comparison and does not throw.
            std::string line =
                question.question.toStdString() + " = " + question.hiddenAnswer.value_or("?").toStdString();
            if (exercise.type == ExerciseType::options) {
                // Sorts a copy because the exercise is const. The shuffle test reads the generated
                // order from the real list.
                QStringList choices = question.choices;
                choices.sort();
                line += " | " + choices.join(QStringLiteral(", ")).toStdString();
            }
            lines.push_back(line);
        }
    }
    // Sorting makes the result independent of question order. Duplicate lines are kept, so two
    // equal questions still count as two.
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Holds one table, one column selection and the sorted lines expected from each generator. name
// labels the case through PrintTo and the name generator of the instantiation.
struct DrillCase {
    const char* name;
    Table table;
    QList<int> selection;
    Lines fill;    // what generateFillExercises asks
    Lines options; // what generateOptionsExercises asks
};

// Makes gtest print only the case name, not the whole Table, when a case fails.
void PrintTo(const DrillCase& drillCase, std::ostream* out)
{
    *out << drillCase.name;
}

class TableDrillCases : public ::testing::TestWithParam<DrillCase> {};

TEST_P(TableDrillCases, AskOneQuestionPerRowWithAnAnswer)
{
    const DrillCase& drill = GetParam();
    EXPECT_EQ(linesOf(TableExerciseGenerator::generateFillExercises(drill.table, drill.selection)),
              drill.fill);
    EXPECT_EQ(linesOf(TableExerciseGenerator::generateOptionsExercises(drill.table, drill.selection)),
              drill.options);
}

// With {2, 1}, the "ich" row answers from Past ("war") because column 2 comes first and is filled.
// "du" falls back to Present ("bist") because its Past is empty. In the expected choices, the pool
// is the filled cells of the selected columns inside the headings: bin, bist and war here. That is
// why "das" appears twice in the Haus/Kind/Mann case. Columns 7 and -1, and a third cell in a
// table with two headings, are never asked.
INSTANTIATE_TEST_SUITE_P(
    Tables, TableDrillCases,
    ::testing::Values(
        DrillCase{
            "RowsWithoutAnAnswerAreSkipped",
            seinTable(),
            {1, 2},
            {"Fill the Person for du and Present. = bist", "Fill the Person for ich and Present. = bin"},
            {"What is the Person for du and Present? = bist | bin, bist, war",
             "What is the Person for ich and Present? = bin | bin, bist, war"}},
        DrillCase{"TheFirstSelectedColumnWithAnAnswerWins",
                  seinTable(),
                  {2, 1},
                  {"Fill the Person for du and Present. = bist", "Fill the Person for ich and Past. = war"},
                  {"What is the Person for du and Present? = bist | bin, bist, war",
                   "What is the Person for ich and Past? = war | bin, bist, war"}},
        DrillCase{"EmptyCellsEverywhereGiveNothing",
                  tableOf({"Person", "Present", "Past"}, {{"ich", "", "war"}, {"du", "", ""}}),
                  {1},
                  {},
                  {}},
        DrillCase{"AOneRowTableOffersItsAnswerAlone",
                  tableOf({"Person", "Present"}, {{"ich", "bin"}}),
                  {1},
                  {"Fill the Person for ich and Present. = bin"},
                  {"What is the Person for ich and Present? = bin | bin"}},
        DrillCase{"ADuplicateAnswerKeepsItsSecondCopyAmongTheDistractors",
                  tableOf({"Word", "Gender"}, {{"Haus", "das"}, {"Kind", "das"}, {"Mann", "der"}}),
                  {1},
                  {"Fill the Word for Haus and Gender. = das", "Fill the Word for Kind and Gender. = das",
                   "Fill the Word for Mann and Gender. = der"},
                  {"What is the Word for Haus and Gender? = das | das, das, der",
                   "What is the Word for Kind and Gender? = das | das, das, der",
                   "What is the Word for Mann and Gender? = der | das, das, der"}},
        DrillCase{
            "MarkupInCellsAndHeadingsIsKeptForTheDrillToStrip",
            tableOf({"<b>Person</b>", "Present"}, {{"ich", R"(<tts word="bin">bin</tts>)"}}),
            {1},
            {R"(Fill the <b>Person</b> for ich and Present. = <tts word="bin">bin</tts>)"},
            {R"(What is the <b>Person</b> for ich and Present? = <tts word="bin">bin</tts> | <tts word="bin">bin</tts>)"}},
        DrillCase{"CellsBeyondTheHeadingsAreNeverAsked",
                  tableOf({"Person", "Present"}, {{"ich", "", "war"}, {"du", "bist", "warst"}}),
                  {2, 1},
                  {"Fill the Person for du and Present. = bist"},
                  {"What is the Person for du and Present? = bist | bist"}},
        DrillCase{"ShortRowsAndUnknownColumnsAreSkipped",
                  tableOf({"Person", "Present", "Past"}, {{"ich"}, {"du", "bist"}}),
                  {7, -1, 2, 1},
                  {"Fill the Person for du and Present. = bist"},
                  {"What is the Person for du and Present? = bist | bist"}},
        DrillCase{"ATableWithOneColumnGivesNothing", tableOf({"Person"}, {{"ich", "bin"}}), {1}, {}, {}},
        DrillCase{"ATableWithoutRowsGivesNothing", tableOf({"Person", "Present"}, {}), {1}, {}, {}},
        DrillCase{"AnEmptySelectionGivesNothing", seinTable(), {}, {}, {}}),
    [](const ::testing::TestParamInfo<DrillCase>& info) { return std::string(info.param.name); });

// Fill questions carry no choices. Every hint names the first heading, the row key and the heading
// of the answer column.
TEST(TableExerciseGeneratorTest, ExercisesCarryTheirKindTitleAndHints)
{
    const QList<Exercise> fill = TableExerciseGenerator::generateFillExercises(seinTable(), {1});
    ASSERT_EQ(fill.size(), 1);
    EXPECT_EQ(fill[0].type, ExerciseType::fill);
    EXPECT_EQ(fill[0].title.toStdString(), "Table Exercise: T");
    EXPECT_TRUE(fill[0].questions[0].choices.isEmpty());

    const QList<Exercise> options = TableExerciseGenerator::generateOptionsExercises(seinTable(), {1});
    ASSERT_EQ(options.size(), 1);
    EXPECT_EQ(options[0].type, ExerciseType::options);
    EXPECT_EQ(options[0].title.toStdString(), "Table Options Exercise: T");
    for (const Exercise& exercise : fill + options) {
        for (const Question& question : exercise.questions) {
            // The questions are shuffled and carry no row index, so the row key is read back from
            // the question text.
            const std::string row = question.question.contains(QStringLiteral(" ich ")) ? "ich" : "du";
            EXPECT_EQ(question.hint.toStdString(), "Think about the Person for " + row + " and Present.");
        }
    }
}

// Twelve distinct forms make a pool of twelve. Each question gets six choices: its own answer
// exactly once plus five others, all from the Form column and never from Person.
TEST(TableExerciseGeneratorTest, AQuestionOffersAtMostFiveDistractorsFromThePool)
{
    QList<QStringList> rows;
    for (int row = 0; row < 12; ++row)
        rows.append({QStringLiteral("p%1").arg(row), QStringLiteral("form%1").arg(row)});
    const QList<Exercise> exercises =
        TableExerciseGenerator::generateOptionsExercises(tableOf({"Person", "Form"}, rows), {1});
    ASSERT_EQ(exercises.size(), 1);
    ASSERT_EQ(exercises[0].questions.size(), 12);
    for (const Question& question : exercises[0].questions) {
        EXPECT_EQ(question.choices.size(), 6);
        EXPECT_EQ(question.choices.count(*question.hiddenAnswer), 1) << question.question.toStdString();
        for (const QString& choice : question.choices)
            EXPECT_TRUE(choice.startsWith(QStringLiteral("form"))) << choice.toStdString();
    }
}

// Passes if, within twenty runs, the first question is once not the p00 row and the answer is once
// not the first choice.
TEST(TableExerciseGeneratorTest, QuestionsAndChoicesAreShuffled)
{
    QList<QStringList> rows;
    for (int row = 0; row < 12; ++row)
        rows.append(
            {QStringLiteral("p%1").arg(row, 2, 10, QLatin1Char('0')), QStringLiteral("f%1").arg(row)});
    const Table table = tableOf({"Person", "Form"}, rows);
    // Twenty runs in the written order would be a one in 12!^20 chance for a fair shuffle.
    bool questionsMoved = false;
    bool answerMoved = false;
    // Stops early once both kinds of movement have been seen.
    for (int run = 0; run < 20 && !(questionsMoved && answerMoved); ++run) {
        const QList<Question> questions =
            TableExerciseGenerator::generateOptionsExercises(table, {1})[0].questions;
        questionsMoved |= !questions[0].question.contains(QStringLiteral(" p00 "));
        answerMoved |= questions[0].choices.indexOf(*questions[0].hiddenAnswer) != 0;
    }
    EXPECT_TRUE(questionsMoved);
    EXPECT_TRUE(answerMoved);
}

// The last argument is the heading count of the three-column table. Selection order decides the
// result: row 0 with {2, 1} gives war in column 2, row 1 skips its empty Past and gives bist, and
// column 5 lies beyond the headings and is passed over.
TEST(TableExerciseGeneratorTest, FindsTheFirstSelectedColumnWithContent)
{
    const Table table = seinTable();
    const auto answer = [&](int row, const QList<int>& selection) {
        const auto cell = TableExerciseGenerator::findSuitableAnswerCell(table.data[row], selection, 3);
        return cell ? QStringLiteral("%1:%2").arg(cell->column).arg(cell->cell.content).toStdString()
                    : "none";
    };
    EXPECT_EQ(answer(0, {2, 1}), "2:war");
    EXPECT_EQ(answer(1, {2, 1}), "1:bist");
    EXPECT_EQ(answer(2, {1, 2}), "none");
    EXPECT_EQ(answer(0, {5, 1}), "1:bin");
    EXPECT_EQ(answer(0, {}), "none");
}

// Generation is possible only when some row has a filled cell after the first column and inside
// the headings. A single such cell in the last row is enough.
TEST(TableExerciseGeneratorTest, CanGenerateOnlyWithContentAfterTheFirstColumn)
{
    struct Case {
        const char* name;
        Table table;
        bool expected;
    };
    const Case cases[] = {
        {"conjugation table", seinTable(), true},
        {"only first column filled", tableOf({"Person", "Present"}, {{"ich", ""}, {"du"}}), false},
        {"one column", tableOf({"Person"}, {{"ich", "bin"}}), false},
        {"no rows", tableOf({"Person", "Present"}, {}), false},
        {"content only beyond the headings", tableOf({"Person", "Present"}, {{"ich", "", "war"}}), false},
        {"one filled cell in the last row", tableOf({"A", "B", "C"}, {{"x", "", ""}, {"y", "", "z"}}), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TableExerciseGenerator::canGenerateExercises(c.table), c.expected) << c.name;
}
} // namespace
