/*
 * Starts table drills. It resolves a source to one table and asks the table generator for fill-in
 * or options exercises over the chosen columns. It pools and shuffles all their questions into a
 * single drill and hands the drill to the calling screen. Speech tags are stripped from each
 * question before shuffling. The screen-facing functions report problems through the caller's
 * message instead of returning them.
 */
#include "services/exercise_initiation_service.h"

#include "models/lesson.h"
#include "services/calling_screen.h"
#include "services/localization_service.h"
#include "services/table_exercise_generator.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>
#include <random>

namespace {

QString uiString(const char* key)
{
    return LocalizationService::instance().getString(QString::fromUtf8(key));
}

// Keeps absence apart from an empty list: none stays none, while each present text is stripped.
std::optional<QStringList> stripped(const std::optional<QStringList>& texts)
{
    if (!texts)
        return std::nullopt;
    QStringList result;
    result.reserve(texts->size());
    for (const QString& text : *texts)
        result.append(ExerciseInitiationService::stripTtsTags(text));
    return result;
}

std::optional<QString> stripped(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    return ExerciseInitiationService::stripTtsTags(*text);
}

void shuffle(QList<Question>& questions)
{
    // A fresh generator is seeded from two system random words on each call, so drills differ from
    // run to run.
    std::seed_seq seed{QRandomGenerator::system()->generate(), QRandomGenerator::system()->generate()};
    std::mt19937 random(seed);
    std::shuffle(questions.begin(), questions.end(), random);
}

} // namespace

std::optional<Table> ExerciseInitiationService::tableToDrill(const TableDrillSource& source)
{
    // A single table wins even when a collection is also set.
    if (source.singleTable)
        return source.singleTable;
    if (source.tableCollection && !source.tableCollection->isEmpty())
        return source.tableCollection->first();
    return std::nullopt;
}

void ExerciseInitiationService::showTableExerciseSetup(CallingScreen& caller,
                                                       const std::shared_ptr<Lesson>& lesson,
                                                       const TableDrillSource& source)
{
    const std::optional<Table> table = tableToDrill(source);
    if (!table) {
        caller.showMessage(uiString("no_table_available_for_exercise"));
        return;
    }
    caller.openTableExerciseSetup(*table, lesson);
}

void ExerciseInitiationService::initiateTableExercise(CallingScreen& caller, TableExerciseType kind,
                                                      const std::shared_ptr<Lesson>& lesson,
                                                      const QList<int>& selection, const Table& table)
{
    // The drill is built before the check for a shown caller; only opening it or showing the
    // message depends on the screen still being there.
    const std::optional<Exercise> drill = buildTableDrill(kind, *lesson, selection, table);
    if (!caller.isShown())
        return;
    if (!drill) {
        caller.showMessage(uiString("no_exercises_generated_for_table"));
        return;
    }
    caller.openExercise(lesson, *drill);
}

std::optional<Exercise> ExerciseInitiationService::buildTableDrill(TableExerciseType kind,
                                                                   const Lesson& lesson,
                                                                   const QList<int>& selection,
                                                                   const Table& table)
{
    // Any kind other than fillIn is generated as a multiple-choice drill.
    const QList<Exercise> generated =
        kind == TableExerciseType::fillIn
            ? TableExerciseGenerator::generateFillExercises(table, selection)
            : TableExerciseGenerator::generateOptionsExercises(table, selection);
    if (generated.isEmpty())
        return std::nullopt;
    QList<Question> questions;
    for (const Exercise& exercise : generated) {
        for (const Question& question : exercise.questions)
            questions.append(stripTtsTags(question));
    }
    // Questions from every generated exercise are pooled and shuffled together, so one drill mixes
    // all of them.
    shuffle(questions);

    Exercise drill;
    drill.title = QStringLiteral("Table: ") + stripTtsTags(table.title);
    drill.type = kind == TableExerciseType::fillIn ? ExerciseType::fill : ExerciseType::options;
    drill.questions = std::move(questions);
    drill.onMistakeReveal = true;
    drill.revealPeriod = kRevealMilliseconds;
    drill.autoplayTts = false;
    drill.onMistakePlayTts = true;
    drill.isXpExercise = true;
    drill.associatedLessonId = lesson.lessonId;
    return drill;
}

QString ExerciseInitiationService::stripTtsTags(const QString& text)
{
    // Compiled once; "[^>]*" takes any attributes up to the first ">", so "<tts
    // lang=es>perro</tts>" becomes "perro".
    static const QRegularExpression openingTag(QStringLiteral("<tts[^>]*>"));
    QString result = text;
    result.remove(openingTag);
    result.remove(QStringLiteral("</tts>"));
    return result;
}

Question ExerciseInitiationService::stripTtsTags(const Question& question)
{
    Question copy = question;
    copy.question = stripTtsTags(question.question);
    copy.hint = stripTtsTags(question.hint);
    copy.hiddenAnswer = stripped(question.hiddenAnswer);
    copy.hiddenAnswers = stripped(question.hiddenAnswers);
    // choices is not optional, so it is wrapped to reuse the list helper; value() cannot throw
    // because a present list always yields a present result.
    copy.choices = stripped(std::optional<QStringList>(question.choices)).value();
    copy.leftItems = stripped(question.leftItems);
    copy.rightItems = stripped(question.rightItems);
    copy.textToScramble = stripped(question.textToScramble);
    return copy;
}
