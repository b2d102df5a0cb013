#pragma once

#include "models/exercise.h"
#include "models/table.h"
#include "models/table_exercise_type.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

struct Lesson;
class CallingScreen;

// Where a table drill is started from: one table (a table card, a table list, the paging
// screen) or a lesson's whole table collection.
struct TableDrillSource {
    std::optional<Table> singleTable;
    std::optional<QList<Table>> tableCollection;

    static TableDrillSource single(const Table& table) { return {table, std::nullopt}; }
    static TableDrillSource collection(const QList<Table>& tables) { return {std::nullopt, tables}; }
};

// Starts generated table drills: opens the set-up screen for the table a source names, and turns
// the learner's choice into a fill-in or multiple-choice exercise credited to a lesson.
//
// A drill is an experience-point exercise: every answer moves the lesson's points by one, and
// no exercise score is stored. Speech tags are taken out of every text the drill shows or
// judges, keeping the words they wrap, so a cell written as a speakable word is asked and
// expected as that word.
class ExerciseInitiationService {
public:
    // How long a wrong answer's correction stays before the drill moves on.
    static constexpr int kRevealMilliseconds = 3000;

    // The table a source drills: its single table, otherwise the first table of its collection
    // (only that one, even when later tables have drill material); none for an empty collection.
    static std::optional<Table> tableToDrill(const TableDrillSource& source);

    // Opens the set-up screen for tableToDrill(source) and `lesson` on top of the calling screen,
    // or shows "no_table_available_for_exercise" there when there is no table.
    static void showTableExerciseSetup(CallingScreen& caller, const std::shared_ptr<Lesson>& lesson,
                                       const TableDrillSource& source);

    // Generates the drill and opens its exercise screen on top of the calling screen; shows
    // "no_exercises_generated_for_table" when the chosen columns give no question. Does nothing
    // when the calling screen is gone.
    static void initiateTableExercise(CallingScreen& caller, TableExerciseType kind,
                                      const std::shared_ptr<Lesson>& lesson, const QList<int>& selection,
                                      const Table& table);

    // The drill exercise itself, without opening anything: none when nothing was generated.
    static std::optional<Exercise> buildTableDrill(TableExerciseType kind, const Lesson& lesson,
                                                   const QList<int>& selection, const Table& table);

    // The text without speech tags: every opening "<tts ...>" and every "</tts>" (lower case, as
    // the editor writes them) goes; the words between them stay.
    static QString stripTtsTags(const QString& text);
    // The question with stripTtsTags applied to every text it holds; the image is kept as it is.
    static Question stripTtsTags(const Question& question);
};
