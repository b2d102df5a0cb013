#pragma once

#include "screens/editor/lesson_items_editor_screen.h"

class ExerciseTypeField;
class FormField;
class SwitchRow;

// One exercise: title, kind, the settings of its question loop and its questions. Question
// changes (add, edit, delete, move) are written at once, into the exercise as it was opened;
// title, kind and settings only by the save button, which closes the screen. Changing the kind
// shows at once which fields the questions are edited with; the questions themselves are kept.
// The exercise is found in the lesson by its position, so two exercises alike stay two.
class ExerciseDetailsEditorScreen : public LessonItemsEditorScreen {
    Q_OBJECT

public:
    ExerciseDetailsEditorScreen(Lesson lesson, QString locale, int exerciseIndex, QWidget* parent = nullptr);

    FormField* field(const QString& objectName) const;
    SwitchRow* switchRow(const QString& objectName) const;
    ExerciseTypeField* typeField() const { return type_; }
    EditorListSection* questionSection() const { return questions_; }
    const QList<Question>& questions() const { return questionList_; }

    // The save button. False when writing failed and the screen stayed open.
    bool saveExercise();

protected:
    void refreshLists() override;
    bool hasUnsavedChanges() const override;

private:
    void buildForm();
    SwitchRow* addSwitch(const QString& title, const QString& objectName, bool checked);
    void openQuestion(int row);
    bool writeQuestions(QList<Question> questions);
    Exercise editedExercise() const;
    // Title, kind and settings as the form shows them (the questions left out).
    Json settingsJson() const;
    QString subtitleOf(const Question& question) const;
    static QString titleOf(const Question& question);

    Exercise opened_;
    Json openedSettings_;
    int index_;
    QList<Question> questionList_;
    FormField* title_ = nullptr;
    ExerciseTypeField* type_ = nullptr;
    SwitchRow* reveal_ = nullptr;
    SwitchRow* autoplay_ = nullptr;
    SwitchRow* playOnMistake_ = nullptr;
    SwitchRow* speakerIcon_ = nullptr;
    SwitchRow* xp_ = nullptr;
    FormField* revealPeriod_ = nullptr;
    FormField* correctDelay_ = nullptr;
    EditorListSection* questions_ = nullptr;
};
