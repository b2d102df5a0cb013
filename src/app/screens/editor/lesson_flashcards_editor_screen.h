#pragma once

#include "screens/editor/lesson_items_editor_screen.h"
#include "widgets/form_dialog.h"

#include <QPointer>



// The flash cards of one lesson, front as "Subject" and back as "Means": listed, added and
// changed in a dialog (a card's note is kept), deleted after a question, reordered; every change
// is saved at once.
class LessonFlashcardsEditorScreen : public LessonItemsEditorScreen {
    Q_OBJECT

public:
    LessonFlashcardsEditorScreen(Lesson lesson, QString locale, QWidget* parent = nullptr);

    EditorListSection* cardSection() const { return section_; }
    const QList<Flashcard>& cards() const { return cards_; }
    FormDialog* cardDialog() const { return dialog_; }

protected:
    void refreshLists() override;

private:
    // The add (row -1) and edit dialog.
    void openCardDialog(int row);
    bool commit(QList<Flashcard> cards, const QString& message = QString());

    QList<Flashcard> cards_;
    EditorListSection* section_;
    QPointer<FormDialog> dialog_;
};
