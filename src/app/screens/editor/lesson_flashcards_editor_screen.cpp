/*
 * Keeps the lesson's flash cards in cards_ and shows them in one record section whose add and edit
 * buttons both open openCardDialog. Every change ends in commit, whether it comes from the dialog
 * or from the section's delete and move actions. commit writes the lesson through commitList, and
 * only when that write succeeds does it replace cards_ and redraw the list.
 */
#include "screens/editor/lesson_flashcards_editor_screen.h"

#include "widgets/editor_list_section.h"
#include "widgets/form_dialog.h"
#include "widgets/form_field.h"

#include <QVBoxLayout>

LessonFlashcardsEditorScreen::LessonFlashcardsEditorScreen(Lesson lesson, QString locale, QWidget* parent)
    : LessonItemsEditorScreen(std::move(lesson), std::move(locale), QStringLiteral("Edit Flashcards"),
                              QStringLiteral("lessonFlashcardsEditorScreen"), parent),
      cards_(this->lesson().flashCards.value_or(QList<Flashcard>()))
{
    addLessonHeading(body(), QStringLiteral("Flashcards for Lesson: "));
    // cards_ is handed over by reference, so the delete and move actions always see the current
    // list; the card's front is the name used in the delete question.
    section_ = addRecordSection<Flashcard>(
        body(),
        {QStringLiteral("Flashcards"), QStringLiteral("No flashcards found."), QStringLiteral("flashcards"),
         QStringLiteral("Add Flashcard"), QStringLiteral("Delete Flashcard"), QStringLiteral("Flashcard deleted successfully!")},
        cards_, [this](QList<Flashcard> cards, const QString& message) { return commit(std::move(cards), message); },
        [](const Flashcard& card) { return card.front; }, [this](int row) { openCardDialog(row); });
    refreshLists();
}

// Front and back as plain text: the list shows the markup an author typed, not its rendering.
void LessonFlashcardsEditorScreen::refreshLists()
{
    QList<EditorListItem> items;
    for (const Flashcard& card : cards_)
        items.append({card.front, card.back, QStringLiteral("style"), QColor()});
    section_->setItems(std::move(items));
}

bool LessonFlashcardsEditorScreen::commit(QList<Flashcard> cards, const QString& message)
{
    return commitList(&LessonChanges::flashCards, cards_, std::move(cards), message);
}

void LessonFlashcardsEditorScreen::openCardDialog(int row)
{
    // Any row outside the list is treated as a new card: the add button passes -1, and placed then
    // appends the card at the end.
    const bool adding = row < 0 || row >= cards_.size();
    // Editing starts from the stored card, so copyWith changes only front and back and keeps the
    // card's other fields; adding starts from an empty Flashcard.
    const Flashcard shown = adding ? Flashcard{} : cards_.at(row);
    auto* dialog = new FormDialog(adding ? QStringLiteral("Add New Flashcard") : QStringLiteral("Edit Flashcard"),
                                  adding ? QStringLiteral("Add") : QStringLiteral("Save"), this);
    dialog->setObjectName(QStringLiteral("flashcardDialog"));
    FormField* subject = dialog->addField(QStringLiteral("Subject"), QStringLiteral("flashcardSubject"), shown.front);
    FormField* means = dialog->addField(QStringLiteral("Means"), QStringLiteral("flashcardMeans"), shown.back);
    dialog->setOnConfirm([this, subject, means, shown, row, adding] {
        // Both fields are required. The confirm callback returns false for an empty field, just as
        // it returns commit's false when the write fails.
        if (!FormDialog::markEmpty({subject, means}, QStringLiteral("Required"))) {
            showMessage(QStringLiteral("Please enter both subject and means"));
            return false;
        }
        return commit(placed(cards_, adding ? -1 : row, shown.copyWith(subject->text(), means->text())),
                      adding ? QStringLiteral("Flashcard added successfully!") : QStringLiteral("Flashcard updated successfully!"));
    });
    // dialog_ is a QPointer, so cardDialog() yields null once the dialog object has been
    // destroyed.
    dialog_ = dialog;
    dialog->open();
}
