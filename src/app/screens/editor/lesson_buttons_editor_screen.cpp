/*
 * Lists a lesson's buttons, each with its speech text and MP3 clip, and edits them in a dialog.
 * The record section built in the constructor handles add, delete and move, and calls back into
 * commit with a whole new list and into openButtonDialog with a row. commit hands that list to
 * commitList together with buttons_. refreshLists redraws the section from buttons_. Picking a
 * clip opens a second dialog over the button dialog, and its choice goes straight into the
 * dialog's MP3 field.
 */
#include "screens/editor/lesson_buttons_editor_screen.h"

#include "services/lesson_audio_folder.h"
#include "services/lesson_audio_usage.h"
#include "services/localization_service.h"
#include "widgets/editor_list_section.h"
#include "widgets/form_dialog.h"
#include "widgets/form_field.h"
#include "widgets/media_reference_field.h"
#include "widgets/mp3_files_dialog.h"

#include <QDir>
#include <QVBoxLayout>

LessonButtonsEditorScreen::LessonButtonsEditorScreen(Lesson lesson, QString locale, QWidget* parent)
    : LessonItemsEditorScreen(std::move(lesson), std::move(locale), QStringLiteral("Edit Buttons"),
                              QStringLiteral("lessonButtonsEditorScreen"), parent),
      buttons_(this->lesson().buttons.value_or(QList<Button>()))
{
    addLessonHeading(body(), QStringLiteral("Buttons for Lesson: "));
    section_ = addRecordSection<Button>(
        body(),
        {QStringLiteral("Buttons"), QStringLiteral("No buttons found."), QStringLiteral("buttons"), QStringLiteral("Add Button"),
         QStringLiteral("Delete Button"), QStringLiteral("Button deleted successfully!")},
        buttons_, [this](QList<Button> buttons, const QString& message) { return commit(std::move(buttons), message); },
        [](const Button& button) { return button.buttonName; }, [this](int row) { openButtonDialog(row); });
    // Fills the section once for the list the screen opened with.
    refreshLists();
}

void LessonButtonsEditorScreen::refreshLists()
{
    QList<EditorListItem> items;
    for (const Button& button : buttons_) {
        // A button without a clip shows, for example, "TTS: Hello" over "MP3: none".
        const QString subtitle = QStringLiteral("TTS: %1\nMP3: %2").arg(button.tts, button.mp3.value_or(QStringLiteral("none")));
        items.append({button.buttonName, subtitle, QStringLiteral("volume_up"), QColor()});
    }
    section_->setItems(std::move(items));
}

bool LessonButtonsEditorScreen::commit(QList<Button> buttons, const QString& message)
{
    return commitList(&LessonChanges::buttons, buttons_, std::move(buttons), message);
}

void LessonButtonsEditorScreen::openButtonDialog(int row)
{
    // Any row outside the list, -1 included, opens the add form, so the dialog never reads past
    // the end of buttons_.
    const bool adding = row < 0 || row >= buttons_.size();
    // The confirm lambda captures this copy, and the saved button is built from it with copyWith.
    const Button shown = adding ? Button{} : buttons_.at(row);
    auto* dialog = new FormDialog(adding ? QStringLiteral("Add New Button") : QStringLiteral("Edit Button"),
                                  adding ? QStringLiteral("Add") : QStringLiteral("Save"), this);
    dialog->setObjectName(QStringLiteral("buttonDialog"));
    FormField* name = dialog->addField(QStringLiteral("Button Name"), QStringLiteral("buttonName"), shown.buttonName);
    FormField* tts = dialog->addField(QStringLiteral("TTS"), QStringLiteral("buttonTts"), shown.tts);
    auto* mp3 = new MediaReferenceField(QStringLiteral("MP3 (optional)"), QStringLiteral("buttonMp3"),
                                        QStringLiteral("Choose MP3"), QStringLiteral("Remove MP3"), dialog);
    mp3->setText(shown.mp3.value_or(QString()));
    dialog->body()->addWidget(mp3);
    connect(mp3, &MediaReferenceField::pickRequested, this, [this, mp3] { pickMp3(mp3); });
    // Returns false, leaving the author's input in place, when a required field is empty;
    // otherwise returns what commit returns.
    dialog->setOnConfirm([this, name, tts, mp3, shown, row, adding] {
        if (!FormDialog::markEmpty({name, tts}, QStringLiteral("Required"))) {
            showMessage(QStringLiteral("Please enter both button name and TTS"));
            return false;
        }
        Button button = shown.copyWith(name->text(), tts->text());
        // The field cannot be typed into: it is empty only when the button has no clip or the
        // author removed it.
        button.mp3 = mp3->text().isEmpty() ? std::nullopt : std::optional<QString>(mp3->text());
        // Adding passes -1 as the position and editing passes the row, so an edited button stays
        // where it was.
        return commit(placed(buttons_, adding ? -1 : row, button),
                      adding ? QStringLiteral("Button added successfully!") : QStringLiteral("Button updated successfully!"));
    });
    // Held so that the clip picker can be stacked on this dialog while it is open.
    dialog_ = dialog;
    dialog->open();
}

// Clips live in the locale's audio folder of the custom lesson set, where the audio player finds
// a reference "<locale>/audio/<file>". The dialog offers the clips already there and adds new
// ones, asking before a clip of the same name is replaced.
void LessonButtonsEditorScreen::pickMp3(MediaReferenceField* field)
{
    const std::optional<QString> root = LocalizationService::instance().customBasePath();
    // Without a custom lesson set there is no root, so the locale file path stays empty.
    const QString localeFile = root ? QDir(*root).filePath(locale() + QStringLiteral("/lesson.json")) : QString();
    auto* clips = new Mp3FilesDialog(LessonAudioFolder(localeFile, root), locale(),
                                     [](const QString& reference) { return LessonAudioUsage::lessonsPlaying(reference); },
                                     this, dialog_ ? static_cast<QWidget*>(dialog_) : this);
    // A chosen reference only fills the field; the button changes only when the button dialog is
    // confirmed.
    connect(clips, &Mp3FilesDialog::referenceChosen, field, &MediaReferenceField::setText);
    clips->open();
}
