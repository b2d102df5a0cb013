/*
 * Tests for the lesson editor, run against a custom lesson set on disk. SetUp writes UI strings, a
 * plain lesson "first", and a hand-written "second" with flash cards and exam settings, then opens
 * the set. The helpers look up stored lessons through LocalizationService, push the list editor
 * under the lesson editor so that a save or a back lands on the list, type into form fields by
 * replacing their whole text, read the saved JSON, and click the floating save button. The cases
 * follow an author from the menu to the learner's screen, then check validation, fields kept on
 * save, refused ids, failed writes, the built-in set, reloads from the store, the discard dialog,
 * and undo.
 */
#include "editor_fixture.h"
#include "home_lesson_list.h"

#include "io/json_document.h"
#include "models/lesson.h"
#include "screens/editor/lesson_editor_screen.h"
#include "screens/editor/lesson_list_editor_screen.h"
#include "screens/lesson_details_screen.h"
#include "screens/lesson_list_drawer.h"
#include "screens/lesson_list_screen.h"
#include "support/read_only_folder.h"
#include "widgets/confirm_dialog.h"
#include "widgets/custom_html_editor.h"
#include "widgets/editor_list_view.h"
#include "widgets/form_field.h"
#include "widgets/mp3_files_dialog.h"
#include "widgets/option_tile.h"
#include "widgets/rich_text_view.h"
#include "widgets/switch_row.h"
#include "widgets/text_input_dialog.h"
#include "widgets/toggle_switch.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QToolButton>

namespace {
class LessonEditorScreenTest : public EditorFixture {
protected:
    // The base SetUp runs first because the custom set is written through it. "second" starts with
    // sort_order 2, is_exam true, exam_duration 120, one flash card and content "<p>Old</p>", and
    // later cases check these values against the saved file.
    void SetUp() override
    {
        EditorFixture::SetUp();
        customSet()
            .uiJson(QStringLiteral("en"), kStrings)
            .lesson(QStringLiteral("en"), QStringLiteral("first"), 1, QStringLiteral("First"))
            .file(QStringLiteral("en/second.json"),
                  R"({"lesson_id":"second","lesson_name":"Second","sort_order":2,"icon_name":"book",)"
                  R"("short_description":"Two","main_content_html":"<p>Old</p>","exercises":[],)"
                  R"("flash_cards":[{"front":"a","back":"b"}],"is_exam":true,"exam_duration":120,)"
                  R"("exam_email":"tutor@example.com","exam_passed_score":3})");
        openCustomSet();
    }

    // Returns the loaded lesson whose lessonId matches, or nullptr. edit() dereferences the result
    // unchecked, so callers must pass an id that exists in the set.
    std::shared_ptr<Lesson> stored(const QString& id) const
    {
        for (const auto& lesson : LocalizationService::instance().lessons()) {
            if (lesson->lessonId == id)
                return lesson;
        }
        return nullptr;
    }
    // The list editor goes underneath so that a successful save or a back press has a screen to
    // return to. The cases check this by asking for top<LessonListEditorScreen>().
    LessonEditorScreen* edit(const QString& id)
    {
        push(new LessonListEditorScreen);
        return push(new LessonEditorScreen(*stored(id), QStringLiteral("en")));
    }
    // Selecting all first makes the typed text replace the old value. An empty text becomes one
    // Backspace that deletes the selection and leaves the field empty. Because ASSERT_NE sits in a
    // void helper, a null field only ends the helper, not the test.
    static void type(FormField* field, const QString& text)
    {
        ASSERT_NE(field, nullptr);
        field->editor()->setFocus();
        if (field->lineEdit())
            field->lineEdit()->selectAll();
        else
            field->textEdit()->selectAll();
        if (text.isEmpty())
            QTest::keyClick(field->editor(), Qt::Key_Backspace);
        else
            QTest::keyClicks(field->editor(), text);
    }
    static Json readJson(const QString& path) { return JsonDocument::parse(FolderTree::readBytes(path)); }
    static void save(LessonEditorScreen* screen)
    {
        click(screen->floatingSaveButton());
    }
};

// The whole path of an author: menu, new lesson, every toolbar button, an MP3, exam fields,
// save, and the learner's lesson screen showing the result.
TEST_F(LessonEditorScreenTest, ANewLessonWrittenWithTheToolbarReachesTheLearner)
{
    // The picker answer is preset to this file, so "add new MP3" picks it without a real dialog.
    // Its bytes are checked later at the copy's destination.
    const QString clip = QDir(environment.root()).filePath(QStringLiteral("clip.mp3"));
    FolderTree::write(environment.root(), {{QStringLiteral("clip.mp3"), "ID3 audio"}});
    environment.files().nextAnswer = clip;

    auto* home = push(new LessonListScreen);
    home->drawer()->openDrawer();
    click(home->drawer()->findChild<QPushButton*>(QStringLiteral("lessonEditorEntry")));
    auto* list = top<LessonListEditorScreen>();
    ASSERT_NE(list, nullptr);
    click(list->findChild<OptionTile*>(QStringLiteral("lessonSetOptionsHeader")));
    click(list->findChild<OptionTile*>(QStringLiteral("addLessonEntry")));
    auto* screen = top<LessonEditorScreen>();
    ASSERT_NE(screen, nullptr);

    type(screen->field(QStringLiteral("lessonName")), QStringLiteral("Colours"));
    type(screen->field(QStringLiteral("lessonId")), QStringLiteral("colours"));
    type(screen->field(QStringLiteral("sortOrder")), QStringLiteral("5"));
    type(screen->field(QStringLiteral("iconName")), QStringLiteral("palette"));
    type(screen->field(QStringLiteral("shortDescription")), QStringLiteral("Red and yellow"));

    CustomHtmlEditor* content = screen->contentEditor();
    QPlainTextEdit* source = content->sourceField();
    QTest::mouseClick(source->viewport(), Qt::LeftButton);
    // Unless newLine is false, each call moves to a new line with End and Return. It then types
    // the text and selects the line with Shift+Home, so the next toolbar button wraps exactly that
    // text. For example, typeLine("bold") followed by boldButton yields "<b>bold</b>" on its own
    // line.
    const auto typeLine = [&](const QString& text, bool newLine = true) {
        if (newLine) {
            QTest::keyClick(source, Qt::Key_End);
            QTest::keyClick(source, Qt::Key_Return);
        }
        QTest::keyClicks(source, text);
        QTest::keyClick(source, Qt::Key_Home, Qt::ShiftModifier);
    };
    const auto press = [&](const char* button) { click(content->toolbarButton(QString::fromUtf8(button))); };

    // The first line is typed without a new line. The tts dialog takes the word "hola" and wraps
    // the selected "Hola". Then " listen" is typed and six Shift+Left presses select its six
    // letters, so the MP3 button wraps just "listen".
    typeLine(QStringLiteral("Hola"), false);
    press("ttsButton");
    auto* word = dialog<TextInputDialog>();
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->windowTitle(), QStringLiteral("Insert TTS Tag"));
    QTest::keyClicks(word->field()->editor(), QStringLiteral("hola"));
    click(word->confirmButton());
    QTest::keyClicks(source, QStringLiteral(" listen"));
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(source, Qt::Key_Left, Qt::ShiftModifier);
    press("mp3Button");
    auto* clips = dialog<Mp3FilesDialog>();
    ASSERT_NE(clips, nullptr);
    clickButton(clips, "addNewMp3Button");
    EXPECT_EQ(environment.files().lastExtensions, QStringList{QStringLiteral("mp3")});
    typeLine(QStringLiteral("bold"));
    press("boldButton");
    typeLine(QStringLiteral("it"));
    press("italicButton");
    typeLine(QStringLiteral("L"));
    press("alignLeftButton");
    typeLine(QStringLiteral("C"));
    press("alignCenterButton");
    typeLine(QStringLiteral("R"));
    press("alignRightButton");
    typeLine(QStringLiteral("red"));
    press("textColorButton");
    typeLine(QStringLiteral("hi"));
    press("highlightButton");
    typeLine(QStringLiteral("one"));
    press("bulletedListButton");
    typeLine(QStringLiteral("two"));
    press("numberedListButton");

    // Each line shows what one button produces. Alignment becomes a styled p, colour uses red,
    // highlight uses yellow, and each list wraps its single line as one li. The mp3 src points
    // into the set's own en/audio folder, where the clip was copied.
    const QString expected = QStringLiteral(
        "<tts word=\"hola\">Hola</tts> <mp3 src=\"en/audio/clip.mp3\">listen</mp3>\n"
        "<b>bold</b>\n<i>it</i>\n"
        "<p style=\"text-align: left;\">L</p>\n<p style=\"text-align: center;\">C</p>\n"
        "<p style=\"text-align: right;\">R</p>\n"
        "<span style=\"color: red;\">red</span>\n<span style=\"background-color: yellow;\">hi</span>\n"
        "<ul><li>one</li></ul>\n<ol><li>two</li></ol>");
    EXPECT_EQ(content->text(), expected);
    EXPECT_EQ(FolderTree::readBytes(root() + QStringLiteral("/en/audio/clip.mp3")), "ID3 audio");

    // Exam settings are kept and saved even with the switch turned off again.
    click(screen->examSwitch()->toggle());
    ASSERT_TRUE(screen->field(QStringLiteral("examDuration"))->isVisible());
    type(screen->field(QStringLiteral("examDuration")), QStringLiteral("300"));
    type(screen->field(QStringLiteral("examEmail")), QStringLiteral("tutor@example.com"));
    type(screen->field(QStringLiteral("examPassedScore")), QStringLiteral("2"));
    click(screen->examSwitch()->toggle());
    EXPECT_FALSE(screen->field(QStringLiteral("examDuration"))->isVisible());

    // Saving pops back to the same list screen. "Colours" is item 2 because its sort order 5 comes
    // after first (1) and second (2). The exam values typed while the switch was on are saved even
    // though is_exam is false.
    save(screen);
    ASSERT_EQ(top<LessonListEditorScreen>(), list);
    EXPECT_EQ(message(), QStringLiteral("Lesson saved successfully!"));
    EXPECT_EQ(list->lessonList()->item(2).title, QStringLiteral("Colours"));
    const Json file = readJson(enFile(QStringLiteral("colours.json")));
    EXPECT_EQ(file["main_content_html"].get<std::string>(), expected.toStdString());
    EXPECT_EQ(file["sort_order"], 5);
    EXPECT_EQ(file["icon_name"], "palette");
    EXPECT_EQ(file["is_exam"], false);
    EXPECT_EQ(file["exam_duration"], 300);
    EXPECT_EQ(file["exam_email"], "tutor@example.com");
    EXPECT_EQ(file["exam_passed_score"], 2);

    // From the home list the new lesson opens as a learner would see it. Its content has two
    // custom elements, the tts word and the mp3 path. Clicking the mp3 element plays a path ending
    // in lessonsets/en/audio/clip.mp3, so the relative src is resolved inside the set folder.
    navigator->goBack();
    settle();
    ASSERT_EQ(top<LessonListScreen>(), home);
    home->drawer()->closeDrawer();
    ASSERT_TRUE(HomeLessonList::click(navigator.get(), QStringLiteral("colours")));
    settle();
    auto* lesson = top<LessonDetailsScreen>();
    ASSERT_NE(lesson, nullptr);
    auto* view = lesson->findChild<RichTextView*>(QStringLiteral("lessonContent"));
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->customElementCount(), 2);
    EXPECT_EQ(view->customElementValue(0), QStringLiteral("hola"));
    EXPECT_EQ(view->customElementValue(1), QStringLiteral("en/audio/clip.mp3"));
    EXPECT_TRUE(view->plainText().contains(QStringLiteral("bold")));
    QTest::mouseClick(view, Qt::LeftButton, {}, view->customElementRect(1).center());
    ASSERT_FALSE(environment.audio().played.isEmpty());
    EXPECT_TRUE(environment.audio().played.last().endsWith(QStringLiteral("lessonsets/en/audio/clip.mp3")))
        << environment.audio().played.last().toStdString();
}

// Each case opens "first" fresh, enters one bad value, and checks three things. No error appears
// while typing, only after save. The editor stays on top. The file still has sort_order 1. "1.5"
// is refused like "abc", so sort order must be a whole number. replaceAll clears the stack before
// the next case.
TEST_F(LessonEditorScreenTest, ValidatorsRunOnSaveAndBlockIt)
{
    struct Case {
        const char* field;
        QString text;
        const char* errorField;
        QString error;
    };
    const QList<Case> cases = {
        {"sortOrder", QString(), "sortOrder", QStringLiteral("Please enter a sort order")},
        {"sortOrder", QStringLiteral("abc"), "sortOrder", QStringLiteral("Please enter a valid number")},
        {"sortOrder", QStringLiteral("1.5"), "sortOrder", QStringLiteral("Please enter a valid number")},
        {"lessonName", QString(), "lessonName", QStringLiteral("Please enter a lesson name")},
        {"lessonId", QString(), "lessonId", QStringLiteral("Please enter a lesson ID")},
    };
    for (const Case& c : cases) {
        auto* screen = edit(QStringLiteral("first"));
        type(screen->field(QString::fromUtf8(c.field)), c.text);
        EXPECT_EQ(screen->field(QString::fromUtf8(c.errorField))->error(), QString()) << "only on save";
        save(screen);
        EXPECT_EQ(top<LessonEditorScreen>(), screen) << c.field;
        EXPECT_EQ(screen->field(QString::fromUtf8(c.errorField))->error(), c.error) << c.field;
        EXPECT_EQ(readJson(enFile(QStringLiteral("first.json")))["sort_order"], 1);
        navigator->replaceAll(new QWidget);
        settle();
    }
}

// The app bar keeps the stored name while the field is edited. After save, the file keeps its name
// second.json even though lesson_id changes. A negative sort order is accepted. The emptied exam
// duration leaves no value, while flash cards and exam email, which this screen does not edit, are
// kept. "Renamed" moves to item 0 because -3 sorts before 1.
TEST_F(LessonEditorScreenTest, SavingRewritesTheLessonKeepingWhatThisScreenDoesNotEdit)
{
    auto* screen = edit(QStringLiteral("second"));
    EXPECT_EQ(screen->appBar()->title(), QStringLiteral("Edit Lesson: Second"));
    EXPECT_TRUE(screen->examSwitch()->isChecked());
    EXPECT_EQ(screen->field(QStringLiteral("examDuration"))->text(), QStringLiteral("120"));
    type(screen->field(QStringLiteral("lessonName")), QStringLiteral("Renamed"));
    EXPECT_EQ(screen->appBar()->title(), QStringLiteral("Edit Lesson: Second")) << "the title shows the stored name";
    type(screen->field(QStringLiteral("lessonId")), QStringLiteral("renamed_id"));
    type(screen->field(QStringLiteral("sortOrder")), QStringLiteral("-3"));
    type(screen->field(QStringLiteral("examDuration")), QString());
    save(screen);

    EXPECT_FALSE(QFile::exists(enFile(QStringLiteral("renamed_id.json")))) << "a saved lesson keeps its file";
    const Json file = readJson(enFile(QStringLiteral("second.json")));
    EXPECT_EQ(file["lesson_id"], "renamed_id");
    EXPECT_EQ(file["lesson_name"], "Renamed");
    EXPECT_EQ(file["sort_order"], -3);
    EXPECT_EQ(file["flash_cards"].size(), 1u);
    EXPECT_TRUE(file.value("exam_duration", Json()).is_null()) << "an emptied number is absent";
    EXPECT_EQ(file["exam_email"], "tutor@example.com");
    auto* list = top<LessonListEditorScreen>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->lessonList()->item(0).title, QStringLiteral("Renamed")) << "sorted by the new order";
}

// A new lesson whose id names an existing file is refused. first.json stays byte for byte the same
// and the set still holds 2 lessons. With the id changed to "third" the same screen saves, and the
// count becomes 3.
TEST_F(LessonEditorScreenTest, ANewLessonWithATakenIdIsRefusedAndReplacesNothing)
{
    push(new LessonListEditorScreen);
    const QByteArray before = FolderTree::readBytes(enFile(QStringLiteral("first.json")));
    auto* screen = push(new LessonEditorScreen(LessonListEditorScreen::newLesson(), QStringLiteral("en")));
    type(screen->field(QStringLiteral("lessonId")), QStringLiteral("first"));
    type(screen->field(QStringLiteral("lessonName")), QStringLiteral("Replacement"));
    save(screen);
    EXPECT_EQ(top<LessonEditorScreen>(), screen) << "the screen stays open with the edits";
    EXPECT_EQ(message(), QStringLiteral("Error saving lesson: the file first.json exists already in en; give the new "
                                        "lesson another id."));
    EXPECT_EQ(FolderTree::readBytes(enFile(QStringLiteral("first.json"))), before);
    EXPECT_EQ(LocalizationService::instance().lessons().size(), 2);

    type(screen->field(QStringLiteral("lessonId")), QStringLiteral("third"));
    save(screen);
    EXPECT_EQ(readJson(enFile(QStringLiteral("third.json")))["lesson_name"], "Replacement");
    EXPECT_EQ(LocalizationService::instance().lessons().size(), 3);
}

// Ids containing "..", "/" or "\" are each refused with an error message, the typed id stays in
// the field, and nothing is written outside the set folder.
TEST_F(LessonEditorScreenTest, AnIdThatWouldLeaveTheLessonSetIsRefusedWithAMessage)
{
    push(new LessonListEditorScreen);
    auto* screen = push(new LessonEditorScreen(LessonListEditorScreen::newLesson(), QStringLiteral("en")));
    for (const QString& id : {QStringLiteral("../escaped"), QStringLiteral("a/b"), QStringLiteral("..\\escaped")}) {
        type(screen->field(QStringLiteral("lessonId")), id);
        ASSERT_EQ(screen->field(QStringLiteral("lessonId"))->text(), id);
        save(screen);
        EXPECT_EQ(top<LessonEditorScreen>(), screen);
        EXPECT_TRUE(message().startsWith(QStringLiteral("Error saving lesson: "))) << message().toStdString();
        EXPECT_EQ(screen->field(QStringLiteral("lessonId"))->text(), id);
    }
    EXPECT_FALSE(QFile::exists(root() + QStringLiteral("/escaped.json")));
}

// The read-only lock is scoped, so the folder becomes writable again when the block ends. If the
// system cannot lock a folder, the case is skipped. The failed save keeps the typed name and the
// old file bytes, and the second save after the block succeeds.
TEST_F(LessonEditorScreenTest, AFailedWriteKeepsTheTextAndTheOldFile)
{
    const QByteArray before = FolderTree::readBytes(enFile(QStringLiteral("first.json")));
    auto* screen = edit(QStringLiteral("first"));
    type(screen->field(QStringLiteral("lessonName")), QStringLiteral("Unsaved name"));
    {
        ReadOnlyFolder locked(root() + QStringLiteral("/en"));
        if (!locked.isReadOnly())
            GTEST_SKIP() << "this system cannot make a folder read-only";
        save(screen);
    }
    EXPECT_EQ(top<LessonEditorScreen>(), screen);
    EXPECT_TRUE(message().startsWith(QStringLiteral("Error saving lesson: "))) << message().toStdString();
    EXPECT_EQ(screen->field(QStringLiteral("lessonName"))->text(), QStringLiteral("Unsaved name"));
    EXPECT_EQ(FolderTree::readBytes(enFile(QStringLiteral("first.json"))), before);
    save(screen);
    EXPECT_EQ(readJson(enFile(QStringLiteral("first.json")))["lesson_name"], "Unsaved name") << "saving works again";
}

// Loading with nullopt switches to the built-in lessons. Saving one of them fails with a message
// about customBasePath, and the editor stays open.
TEST_F(LessonEditorScreenTest, TheBuiltInSetRefusesToSave)
{
    LocalizationService::instance().load(std::nullopt);
    auto* screen = push(new LessonEditorScreen(*LocalizationService::instance().lessons().first(), QStringLiteral("en")));
    save(screen);
    EXPECT_EQ(message(), QStringLiteral("Error saving lesson: Exception: Cannot save lesson: customBasePath is not set."));
    EXPECT_EQ(top<LessonEditorScreen>(), screen);
}

// An open editor follows a reload from the store. Every field, the app bar title and the content
// take the stored values, so the unsaved description is dropped.
TEST_F(LessonEditorScreenTest, AStoreChangeReplacesUnsavedEditsWithTheStoredLesson)
{
    auto* screen = edit(QStringLiteral("second"));
    type(screen->field(QStringLiteral("shortDescription")), QStringLiteral("typed, not saved"));
    // What a sub-editor does: write the lesson with another list and reload it.
    Lesson changed = *stored(QStringLiteral("second"));
    changed.lessonName = QStringLiteral("Second, changed elsewhere");
    LocalizationService::instance().reloadLessonFromFile(LocalizationService::instance().saveLesson(changed, QStringLiteral("en")));
    EXPECT_EQ(screen->field(QStringLiteral("shortDescription"))->text(), QStringLiteral("Two"));
    EXPECT_EQ(screen->field(QStringLiteral("lessonName"))->text(), QStringLiteral("Second, changed elsewhere"));
    EXPECT_EQ(screen->appBar()->title(), QStringLiteral("Edit Lesson: Second, changed elsewhere"));
    EXPECT_EQ(screen->contentEditor()->text(), QStringLiteral("<p>Old</p>"));
}

// With no edits, going back leaves without a dialog. After typing into the content, going back
// shows the discard dialog and stays on the editor. Cancel keeps editing, and confirm leaves. The
// file still has no main_content_html, so nothing was written.
TEST_F(LessonEditorScreenTest, LeavingWithUnsavedChangesAsksFirst)
{
    auto* screen = edit(QStringLiteral("first"));
    navigator->goBack();
    settle();
    EXPECT_NE(top<LessonListEditorScreen>(), nullptr) << "nothing changed: no question";

    screen = push(new LessonEditorScreen(*stored(QStringLiteral("first")), QStringLiteral("en")));
    QTest::mouseClick(screen->contentEditor()->sourceField()->viewport(), Qt::LeftButton);
    QTest::keyClicks(screen->contentEditor()->sourceField(), QStringLiteral("draft"));
    navigator->goBack();
    settle();
    ASSERT_NE(screen->discardDialog(), nullptr);
    EXPECT_EQ(top<LessonEditorScreen>(), screen);
    click(screen->discardDialog()->cancelButton());
    EXPECT_EQ(top<LessonEditorScreen>(), screen) << "Keep Editing stays";
    navigator->goBack();
    settle();
    click(screen->discardDialog()->confirmButton());
    EXPECT_NE(top<LessonListEditorScreen>(), nullptr);
    EXPECT_FALSE(readJson(enFile(QStringLiteral("first.json"))).contains("main_content_html")) << "nothing was saved";
}

// Select all then italic wraps the whole content. Ctrl+Z restores "<p>Old</p>" and Ctrl+Shift+Z
// redoes the wrap, so a toolbar edit is one undo step.
TEST_F(LessonEditorScreenTest, UndoAndRedoTakeBackToolbarEdits)
{
    auto* screen = edit(QStringLiteral("second"));
    QPlainTextEdit* source = screen->contentEditor()->sourceField();
    QTest::mouseClick(source->viewport(), Qt::LeftButton);
    source->selectAll();
    click(screen->contentEditor()->toolbarButton(QStringLiteral("italicButton")));
    EXPECT_EQ(screen->contentEditor()->text(), QStringLiteral("<i><p>Old</p></i>"));
    QTest::keyClick(source, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(screen->contentEditor()->text(), QStringLiteral("<p>Old</p>"));
    QTest::keyClick(source, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(screen->contentEditor()->text(), QStringLiteral("<i><p>Old</p></i>"));
}
}  // namespace
