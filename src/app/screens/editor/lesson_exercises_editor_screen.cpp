/*
 * Lists a lesson's exercises with an icon per kind and adds new ones in a small dialog. Edits go
 * to a nested ExerciseDetailsEditorScreen. Changes to the list go through commit, which saves them
 * with saveLessonChange and updates exercises_ only when the save succeeds. After the nested
 * screen returns, the list is read again from the lesson as stored, because that screen writes the
 * lesson itself.
 */
#include "screens/editor/lesson_exercises_editor_screen.h"

#include "screens/editor/exercise_details_editor_screen.h"
#include "widgets/editor_list_section.h"
#include "widgets/exercise_type_field.h"
#include "widgets/form_dialog.h"
#include "widgets/form_field.h"

#include <QVBoxLayout>

LessonExercisesEditorScreen::LessonExercisesEditorScreen(Lesson lesson, QString locale, QWidget* parent)
    : LessonItemsEditorScreen(std::move(lesson), std::move(locale), QStringLiteral("Edit Exercises"),
                              QStringLiteral("lessonExercisesEditorScreen"), parent),
      exercises_(this->lesson().exercises)
{
    addLessonHeading(body(), QStringLiteral("Exercises for Lesson: "));
    section_ = addRecordSection<Exercise>(
        body(),
        {QStringLiteral("Exercises"), QStringLiteral("No exercises found."), QStringLiteral("exercises"),
         QStringLiteral("Add Exercise"), QStringLiteral("Delete Exercise"), QStringLiteral("Exercise deleted successfully!")},
        exercises_, [this](QList<Exercise> exercises, const QString& message) { return commit(std::move(exercises), message); },
        [](const Exercise& exercise) { return exercise.title; },
        [this](int row) { row < 0 ? addExercise() : editExercise(row); });
    refreshLists();
}

QString LessonExercisesEditorScreen::iconOf(ExerciseType type)
{
    switch (type) {
    case ExerciseType::fill:
        return QStringLiteral("keyboard");
    case ExerciseType::options:
        return QStringLiteral("list");
    case ExerciseType::match:
        return QStringLiteral("compare_arrows");
    case ExerciseType::rearrange:
        return QStringLiteral("sort");
    case ExerciseType::hearing:
        return QStringLiteral("volume_up");
    }
    // Reached only by a value outside the listed kinds.
    return QStringLiteral("quiz");
}

void LessonExercisesEditorScreen::refreshLists()
{
    QList<EditorListItem> items;
    for (const Exercise& exercise : exercises_)
        items.append({exercise.title, QStringLiteral("Type: ") + exerciseTypeName(exercise.type), iconOf(exercise.type), QColor()});
    section_->setItems(std::move(items));
}

bool LessonExercisesEditorScreen::commit(QList<Exercise> exercises, const QString& message)
{
    LessonChanges changes;
    changes.exercises = exercises;
    // On failure exercises_ and the list stay as they were, so the screen still shows what is
    // stored.
    if (!saveLessonChange(changes, message))
        return false;
    exercises_ = std::move(exercises);
    refreshLists();
    return true;
}


void LessonExercisesEditorScreen::addExercise()
{
    auto* dialog = new FormDialog(QStringLiteral("Add New Exercise"), QStringLiteral("Add"), this);
    dialog->setObjectName(QStringLiteral("addExerciseDialog"));
    FormField* title = dialog->addField(QStringLiteral("Title"), QStringLiteral("exerciseTitle"));
    // A new exercise starts with the options kind selected.
    auto* type = new ExerciseTypeField(ExerciseType::options, dialog);
    dialog->body()->addWidget(type);
    dialog->setOnConfirm([this, title, type] {
        // Only the title is checked; the kind field always has a value.
        if (!FormDialog::markEmpty({title}, QStringLiteral("Required"))) {
            showMessage(QStringLiteral("Please enter title and select a type"));
            return false;
        }
        Exercise exercise;
        exercise.title = title->text();
        exercise.type = type->type();
        QList<Exercise> exercises = exercises_;
        // New exercises go to the end; the section's move handles reordering.
        exercises.append(exercise);
        return commit(std::move(exercises), QStringLiteral("Exercise added successfully!"));
    });
    dialog_ = dialog;
    dialog->open();
}

void LessonExercisesEditorScreen::editExercise(int row)
{
    if (row < 0 || row >= exercises_.size())
        return;
    // The details screen finds the exercise by this position in the lesson it is given.
    openNested(new ExerciseDetailsEditorScreen(lesson(), locale(), row), [this] {
        // Picks up what the details screen wrote before exercises_ is read again from lesson().
        followStore();
        exercises_ = lesson().exercises;
        refreshLists();
    });
}

