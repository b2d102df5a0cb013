#pragma once

#include "screens/editor/lesson_items_editor_screen.h"
#include "widgets/form_dialog.h"

#include <QPointer>


class MediaReferenceField;

// The speak and play buttons of one lesson: listed with their speech text and MP3, added and
// changed in a dialog, deleted after a question, reordered; every change is saved at once.
class LessonButtonsEditorScreen : public LessonItemsEditorScreen {
    Q_OBJECT

public:
    LessonButtonsEditorScreen(Lesson lesson, QString locale, QWidget* parent = nullptr);

    EditorListSection* buttonSection() const { return section_; }
    const QList<Button>& buttons() const { return buttons_; }
    // The add or edit dialog while it is open.
    FormDialog* buttonDialog() const { return dialog_; }

protected:
    void refreshLists() override;

private:
    // The add (row -1) and edit dialog.
    void openButtonDialog(int row);
    void pickMp3(MediaReferenceField* field);
    bool commit(QList<Button> buttons, const QString& message = QString());

    QList<Button> buttons_;
    EditorListSection* section_;
    QPointer<FormDialog> dialog_;
};
