/*
 * Drives the lesson's button and flashcard editors through the lesson editor, against a colours
 * lesson written in SetUp that has one button with a clip and one flashcard with a note. Each test
 * opens an editor screen and then presses add, edit or delete on rows and fills the form dialogs.
 * It checks the message shown, the list rows and the JSON read back from the lesson file. The
 * tests cover required fields, the read-only clip field and its clear button, a clip picked into
 * the active locale's audio folder, deleting the last row, and a save that fails.
 */
#include "content_editor_fixture.h"

#include "screens/editor/lesson_buttons_editor_screen.h"
#include "screens/editor/lesson_flashcards_editor_screen.h"
#include "screens/lesson_details_screen.h"
#include "widgets/media_reference_field.h"
#include "widgets/mp3_files_dialog.h"

namespace {
// Replaces the fixture's default colours.json. The existing clip and note let the tests check that
// an edit of other fields keeps them.
const QByteArray kLesson = R"({"lesson_id":"colours","lesson_name":"Colours","sort_order":1,"exercises":[],
  "button_list":[{"button_name":"Red","tts":"rojo","mp3":"en/audio/red.mp3"}],
  "flash_cards":[{"front":"rojo","back":"red","note":"a colour"}]})";

class ButtonAndFlashcardEditorsTest : public ContentEditorFixture {
protected:
    void SetUp() override
    {
        // The base SetUp already opened the set with its own colours lesson.
        ContentEditorFixture::SetUp();
        customSet().file(QStringLiteral("en/colours.json"), kLesson);
        // The set is opened again so that stored() returns the lesson just written rather than the
        // one the base SetUp built.
        openCustomSet();
    }
};

TEST_F(ButtonAndFlashcardEditorsTest, ButtonsNeedANameAndSpeechAndKeepTheirClipUntilItIsRemoved)
{
    auto* screen = openFromLessonEditor<LessonButtonsEditorScreen>("editButtonsEntry");
    ASSERT_NE(screen, nullptr);
    // A row's subtitle joins the TTS line and the MP3 line with a newline.
    EXPECT_EQ(screen->buttonSection()->list()->item(0).subtitle, QStringLiteral("TTS: rojo\nMP3: en/audio/red.mp3"));

    pressAdd(screen->buttonSection());
    // Leaving the TTS empty is refused with a message, and the form stays open, as the next
    // assertion requires.
    fillDialog({QStringLiteral("Blue"), QString()});
    EXPECT_EQ(message(), QStringLiteral("Please enter both button name and TTS"));
    ASSERT_NE(dialog<FormDialog>(), nullptr);
    // This fills the same dialog that is still open, now with both fields.
    fillDialog({QStringLiteral("Blue"), QStringLiteral("azul")});
    EXPECT_EQ(screen->buttonSection()->list()->item(1).subtitle, QStringLiteral("TTS: azul\nMP3: none"));
    // A button added without a clip stores mp3 as JSON null, and its row shows "none".
    EXPECT_EQ(file()["button_list"][1]["mp3"], nullptr);

    // Editing keeps the clip; the field takes no typing; its clear button removes the clip.
    clickRow(screen->buttonSection()->list(), 0, EditorListDelegate::Button::Edit);
    auto* form = dialog<FormDialog>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Edit Button"));
    auto* mp3 = form->findChild<MediaReferenceField*>();
    EXPECT_TRUE(mp3->field()->lineEdit()->isReadOnly());
    // Only the name field is retyped here. The saved row below shows that the TTS and the clip
    // path were kept.
    fillDialog({QStringLiteral("Rojo")});
    EXPECT_EQ(message(), QStringLiteral("Button updated successfully!"));
    EXPECT_EQ(file()["button_list"][0], JsonDocument::parse(R"({"button_name":"Rojo","tts":"rojo","mp3":"en/audio/red.mp3"})"));
    clickRow(screen->buttonSection()->list(), 0, EditorListDelegate::Button::Edit);
    // The edit dialog is reopened. Clearing the clip and confirming writes null in place of the
    // path.
    click(dialog<FormDialog>()->findChild<MediaReferenceField*>()->clearButton());
    click(dialog<FormDialog>()->confirmButton());
    EXPECT_EQ(file()["button_list"][0]["mp3"], nullptr);

    // Two rows exist at this point: the original and Blue. Each pass deletes row 0 and answers the
    // "Delete Button" question, so the list ends empty.
    for (int left = 2; left > 0; --left) {
        clickRow(screen->buttonSection()->list(), 0, EditorListDelegate::Button::Delete);
        EXPECT_EQ(dialog<ConfirmDialog>()->windowTitle(), QStringLiteral("Delete Button"));
        confirmDeletion();
    }
    EXPECT_EQ(message(), QStringLiteral("Button deleted successfully!"));
    EXPECT_TRUE(screen->buttonSection()->emptyLabel()->isVisible());
    EXPECT_EQ(screen->buttonSection()->emptyLabel()->text(), QStringLiteral("No buttons found."));
    EXPECT_EQ(file()["button_list"], Json::array());
}

TEST_F(ButtonAndFlashcardEditorsTest, APickedClipGoesIntoTheLocalesAudioFolder)
{
    // The ru locale gets its interface strings and its own copy of the lesson, and it is made
    // current before the screen is built for "ru".
    customSet().uiJson(QStringLiteral("ru"), kStrings).file(QStringLiteral("ru/colours.json"), kLesson);
    LocalizationService::instance().switchLocale(QStringLiteral("ru"));
    FolderTree::write(environment.root(), {{QStringLiteral("hello.mp3"), "ID3 new"}});
    // The file chooser's next answer is hello.mp3 from outside the set. "Add new" therefore copies
    // it into ru/audio rather than en/audio.
    environment.files().nextAnswer = QDir(environment.root()).filePath(QStringLiteral("hello.mp3"));
    auto* screen = push(new LessonButtonsEditorScreen(*stored(), QStringLiteral("ru")));
    pressAdd(screen->buttonSection());
    click(dialog<FormDialog>()->findChild<MediaReferenceField*>()->pickButton());
    clickButton(dialog<Mp3FilesDialog>(), "addNewMp3Button");
    EXPECT_EQ(FolderTree::readBytes(root() + QStringLiteral("/ru/audio/hello.mp3")), "ID3 new");
    fillDialog({QStringLiteral("Hi"), QStringLiteral("privet")});
    // file() reads paths relative to the en folder, hence "../ru/". The new button stores the clip
    // path with the ru prefix.
    EXPECT_EQ(file(QStringLiteral("../ru/colours.json"))["button_list"][1]["mp3"], "ru/audio/hello.mp3");
}

TEST_F(ButtonAndFlashcardEditorsTest, FlashcardsKeepTheirNoteAndTheLastOneCanGo)
{
    auto* screen = openFromLessonEditor<LessonFlashcardsEditorScreen>("editFlashcardsEntry");
    ASSERT_NE(screen, nullptr);
    // Clicking a row away from its buttons opens the edit form for that card.
    clickRow(screen->cardSection()->list(), 0);
    EXPECT_EQ(dialog<FormDialog>()->windowTitle(), QStringLiteral("Edit Flashcard"));
    fillDialog({QStringLiteral("rojo"), QStringLiteral("red (colour)")});
    EXPECT_EQ(message(), QStringLiteral("Flashcard updated successfully!"));
    EXPECT_EQ(file()["flash_cards"][0], JsonDocument::parse(R"json({"front":"rojo","back":"red (colour)","note":"a colour"})json"));

    pressAdd(screen->cardSection());
    // A single space counts as filled, so only the empty second field triggers the message. The
    // next call, with two spaces, is accepted.
    fillDialog({QStringLiteral(" "), QString()});
    EXPECT_EQ(message(), QStringLiteral("Please enter both subject and means"));
    fillDialog({QStringLiteral(" "), QStringLiteral(" ")});
    EXPECT_EQ(message(), QStringLiteral("Flashcard added successfully!"));
    // A card added through the form stores the note as null, while the edited card above kept its
    // note.
    EXPECT_EQ(file()["flash_cards"][1], JsonDocument::parse(R"({"front":" ","back":" ","note":null})"));

    // The original card and the one just added are deleted in turn from row 0.
    for (int left = 2; left > 0; --left) {
        clickRow(screen->cardSection()->list(), 0, EditorListDelegate::Button::Delete);
        confirmDeletion();
    }
    EXPECT_EQ(message(), QStringLiteral("Flashcard deleted successfully!"));
    EXPECT_EQ(screen->cardSection()->emptyLabel()->text(), QStringLiteral("No flashcards found."));
    EXPECT_EQ(file()["flash_cards"], Json::array());
    // With no flashcards left, the lesson details screen offers no flashcards button.
    auto* lesson = push(new LessonDetailsScreen(stored(), std::nullopt));
    EXPECT_EQ(lesson->findChild<QPushButton*>(QStringLiteral("flashcardsButton")), nullptr);
}

TEST_F(ButtonAndFlashcardEditorsTest, AFailedSaveLeavesTheListAndTheDialogAsTheyWere)
{
    auto* screen = openFromLessonEditor<LessonFlashcardsEditorScreen>("editFlashcardsEntry");
    ASSERT_NE(screen, nullptr);
    // The file's bytes are read before it is replaced. The final check only confirms there was a
    // real lesson file to begin with.
    const QByteArray before = FolderTree::readBytes(enFile(QStringLiteral("colours.json")));
    // A folder in place of the lesson file: the store cannot replace it.
    QFile::remove(enFile(QStringLiteral("colours.json")));
    // Creating a directory at the lesson file's path makes the next save fail.
    QDir().mkpath(enFile(QStringLiteral("colours.json")));
    pressAdd(screen->cardSection());
    fillDialog({QStringLiteral("azul"), QStringLiteral("blue")});
    // The failure is reported with the save error's text appended to the prefix.
    EXPECT_TRUE(message().startsWith(QStringLiteral("Error saving lesson: "))) << message().toStdString();
    // The form stays open and the list keeps its single row, so nothing from the failed add shows
    // in the editor.
    EXPECT_NE(dialog<FormDialog>(), nullptr);
    EXPECT_EQ(screen->cardSection()->list()->count(), 1);
    EXPECT_FALSE(before.isEmpty());
}
}  // namespace
