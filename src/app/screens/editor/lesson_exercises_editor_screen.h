#pragma once

#include "screens/editor/lesson_items_editor_screen.h"
#include "widgets/form_dialog.h"

#include <QPointer>



// The exercises of one lesson: listed with their kind, added in a dialog (title and kind),
// deleted after a question, reordered, and opened in the exercise editor. Add, delete and move
// are saved at once; after the exercise editor the list follows the store.
class LessonExercisesEditorScreen : public LessonItemsEditorScreen {
    Q_OBJECT

public:
    LessonExercisesEditorScreen(Lesson lesson, QString locale, QWidget* parent = nullptr);

    EditorListSection* exerciseSection() const { return section_; }
    const QList<Exercise>& exercises() const { return exercises_; }
    FormDialog* addDialog() const { return dialog_; }

    static QString iconOf(ExerciseType type);

protected:
    void refreshLists() override;

private:
    void addExercise();
    void editExercise(int row);
    bool commit(QList<Exercise> exercises, const QString& message = QString());

    QList<Exercise> exercises_;
    EditorListSection* section_;
    QPointer<FormDialog> dialog_;
};
