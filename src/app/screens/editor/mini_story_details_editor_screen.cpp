/*
 * Edits one story of the lesson, found by its position index_, with its lines in lines_ and its
 * title in a form field. Each line change builds a new line list and passes it to writeStory(): a
 * line added in the hidden new-line form, a line changed through the line editor's lineSaved
 * signal, or a delete or move in the section. writeStory() puts the whole story, with the title as
 * typed, into the lesson's story list and saves it; lines_ changes only on success. writtenTitle_
 * holds the last title written, so hasUnsavedChanges() can spot a title edit. The save button
 * writes once more and leaves.
 */
#include "screens/editor/mini_story_details_editor_screen.h"

#include "screens/editor/mini_story_line_editor_screen.h"
#include "widgets/app_bar.h"
#include "widgets/editor_list_section.h"
#include "widgets/form_field.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// An index outside the list, -1 included, gives a placeholder story titled "New Mini Story" with
// no lines.
MiniStory storyAt(const Lesson& lesson, int index)
{
    const QList<MiniStory> stories = lesson.miniStories.value_or(QList<MiniStory>());
    if (index >= 0 && index < stories.size())
        return stories.at(index);
    return MiniStory{QStringLiteral("New Mini Story"), {}};
}
}  // namespace

// Members are set in declaration order, so opened_ is read from the lesson before lines_ copies
// its lines.
MiniStoryDetailsEditorScreen::MiniStoryDetailsEditorScreen(Lesson lesson, QString locale, int storyIndex, QWidget* parent)
    : LessonItemsEditorScreen(std::move(lesson), std::move(locale), QString(), QStringLiteral("miniStoryDetailsEditorScreen"),
                              parent),
      index_(storyIndex), opened_(storyAt(this->lesson(), storyIndex)), lines_(opened_.lines),
      title_(new FormField(QStringLiteral("Mini Story Title"), QStringLiteral("miniStoryTitle")))
{
    appBar()->setTitle(QStringLiteral("Edit Mini Story: ") + opened_.title);
    // A new story has written nothing yet, so writtenTitle_ starts empty and hasUnsavedChanges()
    // relies on its placeholder check instead.
    writtenTitle_ = index_ >= 0 ? opened_.title : QString();
    title_->setText(opened_.title);
    auto* top = new QVBoxLayout;
    top->setContentsMargins(16, 16, 16, 0);
    top->addWidget(title_);
    body()->addLayout(top);

    // Delete and move arrive as full line lists; their message is dropped because writeStory()
    // saves without one. A negative row opens the inline form, and any other row opens the line
    // editor.
    section_ = addRecordSection<MiniStoryLine>(
        body(),
        {QStringLiteral("Lines"), QStringLiteral("No lines yet."), QStringLiteral("lines"), QStringLiteral("Add Line"),
         QStringLiteral("Delete Mini Story Line"), QString()},
        lines_, [this](QList<MiniStoryLine> lines, const QString&) { return writeStory(std::move(lines)); },
        [](const MiniStoryLine& line) { return line.originalText; }, [this](int row) { row < 0 ? openNewLineForm() : editLine(row); });
    section_->insertAboveList(buildNewLineForm());
    // The last line stays clear of the save button.
    body()->addSpacing(EditorScreen::kFloatingButtonSpace);
    addFloatingSaveButton(QStringLiteral("Save Mini Story"));
    connect(this, &EditorScreen::saveRequested, this, [this] { saveStory(); });
    refreshLists();
}

QWidget* MiniStoryDetailsEditorScreen::buildNewLineForm()
{
    form_ = new QWidget;
    form_->setObjectName(QStringLiteral("newLineForm"));
    auto* layout = new QVBoxLayout(form_);
    layout->setContentsMargins(16, 0, 16, 8);
    layout->setSpacing(8);
    const QList<QPair<QString, QString>> fields = {
        {QStringLiteral("New Line Speaker"), QStringLiteral("newLineSpeaker")},
        {QStringLiteral("New Line Original Text"), QStringLiteral("newLineOriginalText")},
        {QStringLiteral("New Line Translation"), QStringLiteral("newLineTranslation")},
        {QStringLiteral("New Line Notes (Optional)"), QStringLiteral("newLineNotes")}};
    // saveNewLine() reads these fields by position: 0 speaker, 1 original text, 2 translation, 3
    // notes, so this order must stay.
    for (const auto& [label, name] : fields) {
        auto* field = new FormField(label, name, FormField::Kind::Line, form_);
        layout->addWidget(field);
        formFields_.append(field);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), form_);
    cancel->setObjectName(QStringLiteral("cancelLineButton"));
    cancel->setProperty("flat", true);
    auto* save = new QPushButton(QStringLiteral("Save Line"), form_);
    save->setObjectName(QStringLiteral("saveLineButton"));
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &MiniStoryDetailsEditorScreen::closeNewLineForm);
    connect(save, &QPushButton::clicked, this, &MiniStoryDetailsEditorScreen::saveNewLine);
    // The form starts hidden and appears only through openNewLineForm().
    form_->hide();
    return form_;
}

void MiniStoryDetailsEditorScreen::openNewLineForm()
{
    form_->show();
    formFields_.first()->editor()->setFocus();
}

void MiniStoryDetailsEditorScreen::closeNewLineForm()
{
    // Clearing the text also stops the fields counting as typed in hasUnsavedChanges(), and the
    // next open starts blank.
    for (FormField* field : formFields_) {
        field->setText(QString());
        field->setError(QString());
    }
    form_->hide();
}

FormField* MiniStoryDetailsEditorScreen::field(const QString& objectName) const
{
    // The name gets "Field" appended, so field("miniStoryTitle") looks for a child named
    // "miniStoryTitleField".
    return findChild<FormField*>(objectName + QStringLiteral("Field"));
}

void MiniStoryDetailsEditorScreen::refreshLists()
{
    QList<EditorListItem> items;
    for (const MiniStoryLine& line : lines_)
        items.append({line.speaker + QStringLiteral(": ") + line.originalText, line.translation, QString(), QColor()});
    section_->setItems(std::move(items));
}

void MiniStoryDetailsEditorScreen::saveNewLine()
{
    // Only the original text is required; speaker, translation and notes may stay empty.
    if (formFields_.at(1)->text().isEmpty()) {
        formFields_.at(1)->setError(QStringLiteral("Required"));
        showMessage(QStringLiteral("Original Text cannot be empty"));
        return;
    }
    const QString notes = formFields_.at(3)->text();
    MiniStoryLine line{formFields_.at(0)->text(), formFields_.at(1)->text(), formFields_.at(2)->text(),
                       notes.isEmpty() ? std::nullopt : std::optional<QString>(notes)};
    // The line is appended to a copy. The form closes only if writeStory() saves, so after a
    // failed save the typed text stays.
    QList<MiniStoryLine> lines = lines_;
    lines.append(line);
    if (writeStory(std::move(lines)))
        closeNewLineForm();
}

void MiniStoryDetailsEditorScreen::editLine(int row)
{
    // Out-of-range rows are ignored.
    if (row < 0 || row >= lines_.size())
        return;
    auto* editor = new MiniStoryLineEditorScreen(lines_.at(row));
    connect(editor, &MiniStoryLineEditorScreen::lineSaved, this,
            [this, row](const MiniStoryLine& line) { writeStory(placed(lines_, row, line)); });
    // No return callback: the story was already written from the lineSaved handler.
    openNested(editor, {});
}

// The story as the screen shows it, in place of the story it was opened with, or appended.
bool MiniStoryDetailsEditorScreen::writeStory(QList<MiniStoryLine> lines)
{
    // The story list is read from the lesson on each write rather than kept as a copy.
    const QList<MiniStory> stories = lesson().miniStories.value_or(QList<MiniStory>());
    // Decided before saving, because index_ may be -1 or past the end for a story not yet written.
    const bool inLesson = index_ >= 0 && index_ < stories.size();
    LessonChanges changes;
    changes.miniStories = placed(stories, index_, opened_.copyWith(title_->text(), lines));
    if (!saveLessonChange(changes))
        return false;
    // With 3 stories in the lesson, the list written has 4 and index_ becomes 3, so later writes
    // replace this story instead of appending another.
    if (!inLesson)
        index_ = static_cast<int>(changes.miniStories->size()) - 1;
    writtenTitle_ = title_->text();
    lines_ = std::move(lines);
    refreshLists();
    return true;
}

bool MiniStoryDetailsEditorScreen::hasUnsavedChanges() const
{
    // Any text left in the new-line form counts as unsaved.
    const bool lineTyped = std::any_of(formFields_.begin(), formFields_.end(),
                                       [](const FormField* field) { return !field->text().isEmpty(); });
    // A new story still bearing its placeholder title is not reported as changed.
    const bool untouchedNewStory = index_ < 0 && title_->text() == opened_.title;
    return lineTyped || (title_->text() != writtenTitle_ && !untouchedNewStory);
}

bool MiniStoryDetailsEditorScreen::saveStory()
{
    // lines_ is written unchanged so that a title-only edit is saved; on failure the screen stays
    // open.
    if (!writeStory(lines_))
        return false;
    leave(QStringLiteral("Mini story saved successfully!"));
    return true;
}
