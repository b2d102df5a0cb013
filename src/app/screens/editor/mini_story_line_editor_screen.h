#pragma once

#include "models/mini_story_line.h"
#include "screens/editor/editor_screen.h"

class FormField;

// One line of a mini story: speaker, original text, translation and notes. It writes nothing:
// saving hands the edited line to lineSaved() and closes; back returns nothing. Notes cleared
// here keep the line's earlier notes.
class MiniStoryLineEditorScreen : public EditorScreen {
    Q_OBJECT

public:
    explicit MiniStoryLineEditorScreen(MiniStoryLine line, QWidget* parent = nullptr);

    FormField* field(const QString& objectName) const;
    MiniStoryLine editedLine() const;
    void saveLine();

Q_SIGNALS:
    void lineSaved(const MiniStoryLine& line);

protected:
    bool hasUnsavedChanges() const override;

private:
    MiniStoryLine original_;
    FormField* speaker_;
    FormField* originalText_;
    FormField* translation_;
    FormField* notes_;
};
