#pragma once

#include "models/lesson.h"
#include "screens/editor/editor_screen.h"

class CustomHtmlEditor;
class FormField;
class QLabel;
class SwitchRow;

// Edits the fields of one lesson (name, id, sort order, icon, description, content, exam
// settings) and saves the whole lesson through the lesson set store, which reorders the lesson
// list by the sort order. It also leads to the editors of the lesson's tables, exercises, flash
// cards, mini stories and buttons.
//
// The screen follows the store: whenever the store changes (a sub-editor saved the lesson, for
// one), the fields are filled again from the store's copy of the lesson. Unsaved edits are
// therefore asked about before a sub-editor opens, and before the screen is left.
class LessonEditorScreen : public EditorScreen {
    Q_OBJECT

public:
    LessonEditorScreen(Lesson lesson, QString locale, QWidget* parent = nullptr);

    const Lesson& currentLesson() const { return lesson_; }
    const QString& locale() const { return locale_; }
    FormField* field(const QString& objectName) const;
    CustomHtmlEditor* contentEditor() const { return contentEditor_; }
    SwitchRow* examSwitch() const { return examSwitch_; }

    // Where the lesson's file is, or where the store will write it for a new lesson; empty when
    // there is no custom lesson set to write to.
    bool takenByAnotherLesson(const QString& lessonId) const;
    QString fileLocation() const;

    // The save button: validate, write, reload, close with a message. False when it stayed open.
    bool saveLesson();

protected:
    bool hasUnsavedChanges() const override;

private:
    // The text of every field as the author sees it.
    struct Values {
        QString name, id, sortOrder, iconName, description, content, examDuration, examEmail, examPassedScore;
        bool isExam = false;
        bool operator==(const Values&) const = default;
    };

    void buildForm();
    void addSubEditorEntries();
    void openSubEditor(int index);
    void fill(const Values& values);
    Values valuesOf(const Lesson& lesson) const;
    Values currentValues() const;
    bool validate();
    Lesson buildLesson() const;
    bool writeLesson();
    void onStoreChanged();
    void updateIconPreview();
    void showExamFields(bool shown);

    Lesson lesson_;
    QString locale_;
    Values loaded_;
    QString content_;
    FormField* name_ = nullptr;
    FormField* id_ = nullptr;
    FormField* sortOrder_ = nullptr;
    FormField* iconName_ = nullptr;
    QLabel* iconPreview_ = nullptr;
    FormField* description_ = nullptr;
    CustomHtmlEditor* contentEditor_ = nullptr;
    SwitchRow* examSwitch_ = nullptr;
    QWidget* examFields_ = nullptr;
    FormField* examDuration_ = nullptr;
    FormField* examEmail_ = nullptr;
    FormField* examPassedScore_ = nullptr;
    bool filling_ = false;
};
