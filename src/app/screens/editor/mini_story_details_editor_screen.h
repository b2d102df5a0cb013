#pragma once

#include "screens/editor/lesson_items_editor_screen.h"

class FormField;
class QPushButton;

// One mini story: its title and its lines. A line is added in a form above the lines, changed
// in the line editor, deleted after a question or moved; every line change writes the story
// (with the title as typed) at once. The save button writes the title alone as well. A new
// story reaches the lesson with its first write. The story is found in the lesson by its
// position, so two stories alike stay two.
class MiniStoryDetailsEditorScreen : public LessonItemsEditorScreen {
    Q_OBJECT

public:
    // storyIndex -1: a new story, "New Mini Story" without lines.
    MiniStoryDetailsEditorScreen(Lesson lesson, QString locale, int storyIndex, QWidget* parent = nullptr);

    FormField* field(const QString& objectName) const;
    EditorListSection* lineSection() const { return section_; }
    QWidget* newLineForm() const { return form_; }
    const QList<MiniStoryLine>& lines() const { return lines_; }

    // "Save Line" of the new-line form.
    void saveNewLine();
    // The save button: writes the story and closes.
    bool saveStory();

protected:
    void refreshLists() override;
    bool hasUnsavedChanges() const override;

private:
    QWidget* buildNewLineForm();
    void openNewLineForm();
    void closeNewLineForm();
    void editLine(int row);
    bool writeStory(QList<MiniStoryLine> lines);

    int index_;
    MiniStory opened_;
    QString writtenTitle_;
    QList<MiniStoryLine> lines_;
    FormField* title_;
    EditorListSection* section_ = nullptr;
    QWidget* form_ = nullptr;
    QList<FormField*> formFields_;
};
