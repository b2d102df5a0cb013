/*
 * Builds fill-in and multiple-choice drills from a table's rows. Both generators check the table's
 * shape, then for each row pick an answer cell with findSuitableAnswerCell, word the question
 * through questionFor and collect it; the options kind also gives each question choices from a
 * pool gathered once per call. The collected questions are shuffled before being wrapped as a
 * single exercise. askableCell is the one test of whether a cell counts, shared by the drill
 * check, the answer search and the pool.
 */
#include "services/table_exercise_generator.h"

#include <QRandomGenerator>
#include <algorithm>
#include <random>

namespace {

std::mt19937 freshRandomSource()
{
    // Four values from the system generator seed the Mersenne Twister, so each call shuffles in a
    // different order.
    std::seed_seq seed{QRandomGenerator::system()->generate(), QRandomGenerator::system()->generate(),
                       QRandomGenerator::system()->generate(), QRandomGenerator::system()->generate()};
    return std::mt19937(seed);
}

bool hasDrillShape(const Table& table, const QList<int>& selection)
{
    // A quick shape test; a table that passes may still yield no question when no row has an
    // askable cell, which the callers catch with their empty-list check.
    return !table.data.isEmpty() && table.columns.size() >= 2 && !selection.isEmpty();
}

// The cell of `row` at `column` when it stands under a heading and holds something.
const TableCell* askableCell(const QList<TableCell>& row, int column, qsizetype columnCount)
{
    // With 3 headings, a row of 5 cells and column 3, the cell exists but is refused, as it stands
    // under no heading.
    if (column < 0 || column >= row.size() || column >= columnCount)
        return nullptr;
    const TableCell& cell = row.at(column);
    return cell.content.isEmpty() ? nullptr : &cell;
}

// "<first heading> for <row's first cell> and <answer column's heading>", what both kinds ask.
QString subject(const Table& table, const QList<TableCell>& row, int answerColumn)
{
    return table.columns.at(0) + QStringLiteral(" for ") + row.at(0).content + QStringLiteral(" and ") +
           table.columns.at(answerColumn);
}

Question questionFor(const Table& table, const QList<TableCell>& row,
                     const TableExerciseGenerator::AnswerCell& answer, const QString& opening,
                     const QString& closing)
{
    const QString about = subject(table, row, answer.column);
    Question question;
    question.question = opening + about + closing;
    question.hint = QStringLiteral("Think about the ") + about + QStringLiteral(".");
    question.hiddenAnswer = answer.cell.content;
    return question;
}

Exercise exerciseOf(ExerciseType type, const QString& title, QList<Question> questions)
{
    Exercise exercise;
    exercise.type = type;
    exercise.title = title;
    exercise.questions = std::move(questions);
    return exercise;
}

QStringList distractorPool(const Table& table, const QList<int>& selection)
{
    QStringList pool;
    for (const QList<TableCell>& row : table.data) {
        for (const int column : selection) {
            if (const TableCell* cell = askableCell(row, column, table.columns.size()))
                pool.append(cell->content);
        }
    }
    return pool;
}

QStringList choicesFor(const QString& answer, QStringList pool, std::mt19937& random)
{
    // The pool is taken by value, so each question removes and shuffles in its own copy while the
    // caller's pool stays in table order.
    pool.removeOne(answer);
    std::shuffle(pool.begin(), pool.end(), random);
    QStringList choices{answer};
    // mid() takes fewer when the pool is short: a pool of 3 gives 4 choices in all.
    choices.append(pool.mid(0, TableExerciseGenerator::kMaxDistractors));
    // Shuffled again so the answer is not always first.
    std::shuffle(choices.begin(), choices.end(), random);
    return choices;
}

} // namespace

bool TableExerciseGenerator::canGenerateExercises(const Table& table)
{
    if (table.data.isEmpty() || table.columns.size() < 2)
        return false;
    return std::any_of(table.data.cbegin(), table.data.cend(), [&](const QList<TableCell>& row) {
        // Column 0 is skipped as it names the row; any later column counts, whatever selection a
        // caller will pass.
        for (int column = 1; column < row.size(); ++column) {
            if (askableCell(row, column, table.columns.size()))
                return true;
        }
        return false;
    });
}

std::optional<TableExerciseGenerator::AnswerCell>
TableExerciseGenerator::findSuitableAnswerCell(const QList<TableCell>& row, const QList<int>& selection,
                                               qsizetype columnCount)
{
    for (const int column : selection) {
        if (const TableCell* cell = askableCell(row, column, columnCount))
            return AnswerCell{*cell, column};
    }
    return std::nullopt;
}

QList<Exercise> TableExerciseGenerator::generateFillExercises(const Table& table, const QList<int>& selection)
{
    if (!hasDrillShape(table, selection))
        return {};
    std::mt19937 random = freshRandomSource();
    QList<Question> questions;
    for (const QList<TableCell>& row : table.data) {
        if (const auto answer = findSuitableAnswerCell(row, selection, table.columns.size()))
            questions.append(
                questionFor(table, row, *answer, QStringLiteral("Fill the "), QStringLiteral(".")));
    }
    if (questions.isEmpty())
        return {};
    std::shuffle(questions.begin(), questions.end(), random);
    return {exerciseOf(ExerciseType::fill, QStringLiteral("Table Exercise: ") + table.title,
                       std::move(questions))};
}

QList<Exercise> TableExerciseGenerator::generateOptionsExercises(const Table& table,
                                                                 const QList<int>& selection)
{
    if (!hasDrillShape(table, selection))
        return {};
    std::mt19937 random = freshRandomSource();
    // Gathered once from every row, so a question's distractors may come from other rows and from
    // any selected column.
    const QStringList pool = distractorPool(table, selection);
    QList<Question> questions;
    for (const QList<TableCell>& row : table.data) {
        const auto answer = findSuitableAnswerCell(row, selection, table.columns.size());
        if (!answer)
            continue;
        Question question =
            questionFor(table, row, *answer, QStringLiteral("What is the "), QStringLiteral("?"));
        question.choices = choicesFor(answer->cell.content, pool, random);
        questions.append(std::move(question));
    }
    if (questions.isEmpty())
        return {};
    std::shuffle(questions.begin(), questions.end(), random);
    return {exerciseOf(ExerciseType::options, QStringLiteral("Table Options Exercise: ") + table.title,
                       std::move(questions))};
}
