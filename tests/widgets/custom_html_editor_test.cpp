/*
 * Tests CustomHtmlEditor, an HTML source field with a toolbar, a preview tab and an MP3 clip
 * dialog, hosted in a bare widget pushed on the navigator. SetUp lays out an en audio folder with
 * two clips and a non-mp3 file, plus a second lesson "Other" whose button plays zebra.mp3. It also
 * writes two files under picked/ that the file chooser's preset answers point to. Every text the
 * editor reports through its change callback is appended to `changes`. The tests cover toolbar
 * inserts with and without a caret, TTS word insertion and escaping, preview rendering and speech,
 * clips added under a taken name, deleting clips still in use, and a set without an audio folder.
 */
#include "editor_fixture.h"

#include "models/lesson.h"
#include "screens/editor/lesson_editor_screen.h"
#include "widgets/confirm_dialog.h"
#include "widgets/custom_html_editor.h"
#include "widgets/mp3_files_dialog.h"
#include "widgets/rich_text_view.h"
#include "widgets/text_input_dialog.h"
#include "widgets/form_field.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

namespace {
class CustomHtmlEditorTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        // readme.txt sits in the audio folder so that the clip list can be checked to show only
        // the .mp3 files, sorted by name.
        customSet()
            .uiJson(QStringLiteral("en"), kStrings)
            .file(QStringLiteral("en/audio/zebra.mp3"), "z")
            .file(QStringLiteral("en/audio/apple.mp3"), "a")
            .file(QStringLiteral("en/audio/readme.txt"), "t")
            .file(QStringLiteral("en/other.json"),
                  R"({"lesson_id":"other","lesson_name":"Other","sort_order":2,"exercises":[],)"
                  R"("button_list":[{"button_name":"Zebra","tts":"zebra","mp3":"en/audio/zebra.mp3"}]})");
        // These files sit outside the lesson set under the environment root. They are only reached
        // through environment.files().nextAnswer.
        FolderTree::write(environment.root(), {{QStringLiteral("picked/apple.mp3"), "new apple"},
                                               {QStringLiteral("picked/song.mp3"), "song"}});
        openCustomSet();
    }

    // An editor inside a screen, as the lesson editor holds it.
    CustomHtmlEditor* show(const QString& html)
    {
        // The editor's parent is this plain widget, which owns it once the widget is pushed. The
        // size leaves room for the preview to lay out.
        auto* screen = new QWidget;
        auto* editor = new CustomHtmlEditor(
            html, QStringLiteral("en"), [this](const QString& text) { changes.append(text); },
            enFile(QStringLiteral("mine.json")), screen);
        editor->resize(700, 400);
        push(screen);
        return editor;
    }
    QString picked(const char* name) const
    {
        // Builds the absolute path of a file under picked/, used as the file chooser's next
        // answer.
        return QDir(environment.root()).filePath(QStringLiteral("picked/") + QString::fromUtf8(name));
    }
    Mp3FilesDialog* openMp3Dialog(CustomHtmlEditor* editor)
    {
        click(editor->toolbarButton(QStringLiteral("mp3Button")));
        return dialog<Mp3FilesDialog>();
    }
    static void choose(Mp3FilesDialog* clips, const QString& name)
    {
        // fileList() is searched by text. A name that is not listed gives index -1, which leaves
        // nothing selected.
        clips->fileList()->setCurrentIndex(clips->fileList()->findText(name));
    }

    // Each text the editor reported, in order. last() is the latest state the owner saw.
    QStringList changes;
};

TEST_F(CustomHtmlEditorTest, BeforeTheFieldHadACaretTheToolbarAppends)
{
    CustomHtmlEditor* editor = show(QStringLiteral("Hello"));
    // A start of -1 means the field has never held a caret. Bold then appends an empty pair of
    // tags at the end rather than wrapping anything.
    EXPECT_EQ(editor->selection().start, -1);
    click(editor->toolbarButton(QStringLiteral("boldButton")));
    EXPECT_EQ(editor->text(), QStringLiteral("Hello<b></b>"));
    click(editor->toolbarButton(QStringLiteral("textColorButton")));
    // Text colour needs a selection, so nothing changes. The owner's last report is still the bold
    // insert.
    EXPECT_EQ(editor->text(), QStringLiteral("Hello<b></b>")) << "nothing selected, nothing coloured";
    EXPECT_EQ(changes.last(), QStringLiteral("Hello<b></b>"));
    EXPECT_EQ(editor->sourceField()->placeholderText(), QStringLiteral("Type your HTML content here..."));
}

TEST_F(CustomHtmlEditorTest, EveryChangeReachesTheOwnerAndThePreview)
{
    CustomHtmlEditor* editor = show(QString());
    // The click gives the field a caret, so the typed text and the later selection go where the
    // caret is.
    QTest::mouseClick(editor->sourceField()->viewport(), Qt::LeftButton);
    QTest::keyClicks(editor->sourceField(), QStringLiteral("ab"));
    EXPECT_EQ(changes.last(), QStringLiteral("ab"));
    const qsizetype before = changes.size();
    // Shift+Left selects the "b" just typed. That selection change alone adds a report, and the
    // TTS insert below wraps the selected "b".
    QTest::keyClick(editor->sourceField(), Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_GT(changes.size(), before) << "a change of the selection alone is reported too";

    click(editor->toolbarButton(QStringLiteral("ttsButton")));
    auto* word = dialog<TextInputDialog>();
    ASSERT_NE(word, nullptr);
    // Confirming an empty word leaves the text as it was.
    click(word->confirmButton());
    EXPECT_EQ(editor->text(), QStringLiteral("ab")) << "an empty word inserts nothing";
    click(editor->toolbarButton(QStringLiteral("ttsButton")));
    QTest::keyClicks(dialog<TextInputDialog>()->field()->editor(), QStringLiteral("say \"bee\""));
    click(dialog<TextInputDialog>()->confirmButton());
    // Quotes in the word are escaped as &quot; inside the attribute, and the selected "b" becomes
    // the element's content.
    EXPECT_EQ(editor->text(), QStringLiteral("a<tts word=\"say &quot;bee&quot;\">b</tts>"));

    // Tab 1 is the preview. settle() lets it render before the preview's text and elements are
    // read.
    editor->tabs()->setCurrentIndex(1);
    settle();
    EXPECT_EQ(editor->renderedText(), editor->text());
    RichTextView* preview = editor->preview();
    ASSERT_EQ(preview->customElementCount(), 1);
    EXPECT_EQ(preview->customElementText(0), QStringLiteral("b"));
    // Clicking the rendered tts element speaks its word attribute, not the visible "b".
    QTest::mouseClick(preview, Qt::LeftButton, {}, preview->customElementRect(0).center());
    const qsizetype spoken = environment.speech().calls.indexOf(QStringLiteral("speak:say \"bee\""));
    ASSERT_GT(spoken, 0);
    // The speech service's language is set to es-ES by the call just before the speak call.
    EXPECT_EQ(environment.speech().calls.at(spoken - 1), QStringLiteral("language:es-ES")) << "in the language taught";
}

TEST_F(CustomHtmlEditorTest, AnEmptyElementIsDrawnAsAnEmptyBox)
{
    CustomHtmlEditor* editor = show(QStringLiteral("<mp3 src=\"en/audio/apple.mp3\"></mp3>x"));
    editor->tabs()->setCurrentIndex(1);
    settle();
    ASSERT_EQ(editor->preview()->customElementCount(), 1);
    // The mp3 element has no content but is still drawn as a box wider than 4 pixels, so it can be
    // seen and clicked.
    EXPECT_GT(editor->preview()->customElementRect(0).width(), 4);
}

TEST_F(CustomHtmlEditorTest, TheMp3DialogListsTheClipsAndUsesOne)
{
    CustomHtmlEditor* editor = show(QStringLiteral("x"));
    QTest::mouseClick(editor->sourceField()->viewport(), Qt::LeftButton);
    // With everything selected, the chosen clip wraps the existing "x" instead of being inserted
    // at the caret.
    editor->sourceField()->selectAll();
    Mp3FilesDialog* clips = openMp3Dialog(editor);
    ASSERT_NE(clips, nullptr);
    EXPECT_EQ(clips->windowTitle(), QStringLiteral("Manage MP3 Files"));
    EXPECT_EQ(clips->fileNames(), (QStringList{QStringLiteral("apple.mp3"), QStringLiteral("zebra.mp3")}));
    auto* use = clips->findChild<QPushButton*>(QStringLiteral("useSelectedButton"));
    // "Use selected" stays disabled until a clip is chosen in the list.
    EXPECT_FALSE(use->isEnabled()) << "no selection at first";
    choose(clips, QStringLiteral("apple.mp3"));
    EXPECT_TRUE(use->isEnabled());
    click(use);
    EXPECT_EQ(editor->text(), QStringLiteral("<mp3 src=\"en/audio/apple.mp3\">x</mp3>"));
}

TEST_F(CustomHtmlEditorTest, AnMp3WhoseNameIsTakenIsReplacedOrKeptBesideOnlyWhenAsked)
{
    CustomHtmlEditor* editor = show(QString());
    // The picked file is named apple.mp3, which already exists in en/audio, so adding it asks what
    // to do.
    environment.files().nextAnswer = picked("apple.mp3");

    clickButton(openMp3Dialog(editor), "addNewMp3Button");
    ASSERT_NE(dialog<AppDialog>(), nullptr);
    // Cancel copies nothing: the old bytes stay and the editor text is unchanged. The clip dialog
    // is then closed so the next round opens a fresh one.
    clickButton(navigator->findChild<AppDialog*>(QStringLiteral("audioFileExistsDialog")), "cancelButton");
    EXPECT_EQ(FolderTree::readBytes(enFile(QStringLiteral("audio/apple.mp3"))), "a");
    EXPECT_EQ(editor->text(), QString());
    click(dialog<Mp3FilesDialog>()->findChild<QPushButton*>(QStringLiteral("cancelButton")));

    clickButton(openMp3Dialog(editor), "addNewMp3Button");
    clickButton(navigator->findChild<AppDialog*>(QStringLiteral("audioFileExistsDialog")), "keepBothButton");
    // "Keep both" stores the copy as "apple (2).mp3" beside the original, inserts that path and
    // reports it in the message.
    EXPECT_EQ(FolderTree::readBytes(enFile(QStringLiteral("audio/apple (2).mp3"))), "new apple");
    EXPECT_EQ(FolderTree::readBytes(enFile(QStringLiteral("audio/apple.mp3"))), "a");
    EXPECT_EQ(editor->text(), QStringLiteral("<mp3 src=\"en/audio/apple (2).mp3\"></mp3>"));
    EXPECT_EQ(message(), QStringLiteral("apple (2).mp3 added."));

    clickButton(openMp3Dialog(editor), "addNewMp3Button");
    // "Replace" overwrites the existing apple.mp3 with the picked file's bytes.
    clickButton(navigator->findChild<AppDialog*>(QStringLiteral("audioFileExistsDialog")), "replaceButton");
    EXPECT_EQ(FolderTree::readBytes(enFile(QStringLiteral("audio/apple.mp3"))), "new apple");

    // With no preset answer the chooser returns nothing, so "Add new" does nothing and the clip
    // dialog stays open.
    environment.files().nextAnswer.reset();
    Mp3FilesDialog* clips = openMp3Dialog(editor);
    clickButton(clips, "addNewMp3Button");
    EXPECT_TRUE(clips->isVisible()) << "nothing picked: nothing happens";
}

TEST_F(CustomHtmlEditorTest, DeletingAClipStillPlayedSomewhereAsksFirst)
{
    CustomHtmlEditor* editor = show(QStringLiteral("<mp3 src=\"en/audio/apple.mp3\">a</mp3>"));
    Mp3FilesDialog* clips = openMp3Dialog(editor);
    choose(clips, QStringLiteral("apple.mp3"));
    clickButton(clips, "deleteSelectedButton");
    auto* ask = dialog<ConfirmDialog>();
    ASSERT_NE(ask, nullptr);
    // apple.mp3 is played by this editor's own text, so the question names this lesson's content.
    // Cancelling keeps the file.
    EXPECT_TRUE(ask->findChild<QLabel*>(QStringLiteral("dialogText"))->text().contains(QStringLiteral("this lesson's content")));
    click(ask->cancelButton());
    EXPECT_TRUE(QFile::exists(enFile(QStringLiteral("audio/apple.mp3"))));

    choose(clips, QStringLiteral("zebra.mp3"));
    clickButton(clips, "deleteSelectedButton");
    ask = dialog<ConfirmDialog>();
    ASSERT_NE(ask, nullptr);
    // zebra.mp3 is played by a button of the lesson "Other", which the question names. Confirming
    // removes the file and refreshes the list.
    EXPECT_TRUE(ask->findChild<QLabel*>(QStringLiteral("dialogText"))->text().contains(QStringLiteral("\"Other\"")));
    click(ask->confirmButton());
    EXPECT_FALSE(QFile::exists(enFile(QStringLiteral("audio/zebra.mp3"))));
    EXPECT_EQ(clips->fileNames(), QStringList{QStringLiteral("apple.mp3")});
    EXPECT_EQ(message(), QStringLiteral("zebra.mp3 deleted."));

    // The file is written while the dialog is open, so the dialog is closed and reopened to list
    // it.
    FolderTree::write(root(), {{QStringLiteral("en/audio/unused.mp3"), "u"}});
    click(dialog<Mp3FilesDialog>()->findChild<QPushButton*>(QStringLiteral("cancelButton")));
    clips = openMp3Dialog(editor);
    choose(clips, QStringLiteral("unused.mp3"));
    clickButton(clips, "deleteSelectedButton");
    // No text and no lesson plays unused.mp3, so it is deleted without a question.
    EXPECT_EQ(dialog<ConfirmDialog>(), nullptr) << "a clip nobody plays goes at once";
    EXPECT_FALSE(QFile::exists(enFile(QStringLiteral("audio/unused.mp3"))));
}

TEST_F(CustomHtmlEditorTest, WithoutAnAudioFolderOnlyAddingIsOffered)
{
    // With the audio folder gone, the clip list is hidden but adding is still enabled.
    QDir(root() + QStringLiteral("/en/audio")).removeRecursively();
    CustomHtmlEditor* editor = show(QString());
    Mp3FilesDialog* clips = openMp3Dialog(editor);
    EXPECT_FALSE(clips->fileList()->isVisible());
    EXPECT_TRUE(clips->findChild<QPushButton*>(QStringLiteral("addNewMp3Button"))->isEnabled());

    // The custom set is unloaded and the editor is pointed at a path under assets/. Adding is then
    // disabled and the read-only note is shown.
    LocalizationService::instance().load(std::nullopt);
    click(clips->findChild<QPushButton*>(QStringLiteral("cancelButton")));
    editor->setLessonFileLocation(QStringLiteral("assets/en/01_greetings.json"));
    clips = openMp3Dialog(editor);
    EXPECT_FALSE(clips->findChild<QPushButton*>(QStringLiteral("addNewMp3Button"))->isEnabled());
    EXPECT_TRUE(clips->findChild<QLabel*>(QStringLiteral("audioReadOnlyNote"))->isVisible());
}
}  // namespace
