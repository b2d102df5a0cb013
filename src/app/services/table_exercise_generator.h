#pragma once

#include "models/exercise.h"
#include "models/table.h"

#include <QList>
#include <optional>

// Turns a grammar table into a drill: for each row, one cell of the chosen columns becomes the
// answer, and the row's first cell with the column headings makes up the question. Nothing is
// stored; the results are ordinary exercise records.
//
// A column selection is an ordered list of column indexes (1 and up; the first column holds
// what a row is about and is never asked). Its order matters: when a row has answers in several
// selected columns, the first selected one in list order wins, and the pool of multiple-choice
// distractors is gathered in list order.
//
// Only cells under a column heading take part: a row may hold more cells than the table has
// headings (the table editor drops a heading whose text is cleared, and keeps its cells), and
// such cells are neither shown in the table nor asked, since the question would have no heading
// to name them by.
//
// Each generating call seeds a new random source and uses it for all of its shuffles.
class TableExerciseGenerator {
public:
    // A cell chosen as the answer of its row, with its column index.
    struct AnswerCell {
        TableCell cell;
        int column = 0;
    };

    // The table has drill material: at least one row, at least two headings, and a non-empty
    // cell under some heading after the first.
    static bool canGenerateExercises(const Table& table);

    // One fill-in exercise titled "Table Exercise: " + title, one question per row that has an
    // answer, in random order; an empty list when no row has one (or the table has no rows,
    // fewer than two headings, or the selection is empty).
    static QList<Exercise> generateFillExercises(const Table& table, const QList<int>& selection);

    // One multiple-choice exercise titled "Table Options Exercise: " + title. Each question
    // offers its answer and up to five distractors drawn from every non-empty selected cell of
    // the table (the answer's own copy taken out once, so a duplicate may still appear), in
    // random order. Empty in the same cases as generateFillExercises.
    static QList<Exercise> generateOptionsExercises(const Table& table, const QList<int>& selection);

    // The first column of the selection, in list order, that the row has a non-empty cell for;
    // none when there is no such column.
    static std::optional<AnswerCell>
    findSuitableAnswerCell(const QList<TableCell>& row, const QList<int>& selection, qsizetype columnCount);

    // At most this many distractors are offered beside the answer.
    static constexpr int kMaxDistractors = 5;
};
