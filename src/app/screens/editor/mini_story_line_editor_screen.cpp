/*
 * Edits a copy of one line in four fields filled from original_. editedLine() builds the result
 * from the fields with copyWith(), and hasUnsavedChanges() compares its JSON with the original's.
 * Saving emits the edited line and then leaves, so whoever receives lineSaved does the writing.
 */
#include "screens/editor/mini_story_line_editor_screen.h"

#include "widgets/form_field.h"

#include <QVBoxLayout>

MiniStoryLineEditorScreen::MiniStoryLineEditorScreen(MiniStoryLine line, QWidget* parent)
    : EditorScreen(QStringLiteral("Edit Mini Story Line"), QStringLiteral("miniStoryLineEditorScreen"), parent),
      original_(std::move(line)), speaker_(new FormField(QStringLiteral("Speaker"), QStringLiteral("speaker"))),
      originalText_(new FormField(QStringLiteral("Original Text"), QStringLiteral("originalText"), FormField::Kind::MultiLine)),
      translation_(new FormField(QStringLiteral("Translation"), QStringLiteral("translation"), FormField::Kind::MultiLine)),
      notes_(new FormField(QStringLiteral("Notes (Optional)"), QStringLiteral("notes"), FormField::Kind::MultiLine))
{
    speaker_->setText(original_.speaker);
    originalText_->setText(original_.originalText);
    translation_->setText(original_.translation);
    notes_->setText(original_.notes.value_or(QString()));
    notes_->setHelperText(QStringLiteral("Emptying the notes keeps the notes the line had."));
    for (FormField* field : {speaker_, originalText_, translation_, notes_})
        scrollingPage()->addWidget(field);
    addFloatingSaveButton(QStringLiteral("Save Line"));
    connect(this, &EditorScreen::saveRequested, this, &MiniStoryLineEditorScreen::saveLine);
}

FormField* MiniStoryLineEditorScreen::field(const QString& objectName) const
{
    return findChild<FormField*>(objectName + QStringLiteral("Field"));
}

MiniStoryLine MiniStoryLineEditorScreen::editedLine() const
{
    const QString notes = notes_->text();
    // An empty notes field goes to copyWith() as nullopt, the case the helper text describes.
    return original_.copyWith(speaker_->text(), originalText_->text(), translation_->text(),
                              notes.isEmpty() ? std::nullopt : std::optional<QString>(notes));
}

bool MiniStoryLineEditorScreen::hasUnsavedChanges() const
{
    // Comparing the JSON forms checks every field of the line in one step.
    return editedLine().toJson() != original_.toJson();
}

void MiniStoryLineEditorScreen::saveLine()
{
    // The signal is emitted before leave(), so the receiver gets the line while this screen still
    // exists.
    Q_EMIT lineSaved(editedLine());
    leave();
}
