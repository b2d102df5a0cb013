/*
 * Drives the UI-strings editor screen against a custom lesson set written by the fixture, and
 * checks what it shows and what it writes. SetUp writes the set and opens it. Each test then
 * pushes the screen with open, changes fields through real key and click events with retype and
 * click, and presses the save button with save. It then reads the saved ui.json back from disk
 * with file. The tests cover which row each JSON value kind gets, how values keep their types, how
 * a password is stored, how the hide-export lock affects the lesson list drawer, which locale is
 * written, how failures are reported and the prompt on leaving with unsaved edits.
 */
#include "editor_fixture.h"

#include "io/json_document.h"
#include "screens/editor/ui_editor_screen.h"
#include "screens/lesson_list_drawer.h"
#include "screens/lesson_list_screen.h"
#include "services/password_service.h"
#include "support/read_only_folder.h"
#include "widgets/confirm_dialog.h"
#include "widgets/form_field.h"
#include "widgets/switch_row.h"
#include "widgets/toggle_switch.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {
// One key per kind of JSON value the screen must handle: text, boolean, integer, object, decimal,
// list, null, and text with a line break. hide_export is also what the lock switch reads.
const QByteArray kTypedStrings =
    R"({"app_title":"Typed","hide_export":true,"max_words":12,"show_hints":false,"teaching":"es-ES",)"
    R"("dictionary_api":{"key":"k"},"ratio":0.5,"tags":["a"],"nothing":null,"lines":"one\ntwo"})";

class UiEditorScreenTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        // Writes an en ui.json with every value kind, a de ui.json with only a title, and one en
        // lesson, then opens the set.
        customSet()
            .uiJson(QStringLiteral("en"), kTypedStrings)
            .uiJson(QStringLiteral("de"), R"({"app_title":"Deutsch"})")
            .lesson(QStringLiteral("en"), QStringLiteral("one"), 1);
        openCustomSet();
    }

    UiEditorScreen* open(const QString& locale = QStringLiteral("en"))
    {
        // open settles after pushing, so tests can read rows and isBusy right away.
        auto* screen = push(new UiEditorScreen(locale));
        settle();
        return screen;
    }
    static void save(UiEditorScreen* screen)
    {
        click(screen->findChild<QToolButton*>(QStringLiteral("saveUiStringsButton")));
    }
    Json file(const QString& locale = QStringLiteral("en")) const
    {
        // Reads the written ui.json from disk, not from the screen, so checks see what save
        // actually stored.
        return JsonDocument::parse(FolderTree::readBytes(root() + QLatin1Char('/') + locale + QStringLiteral("/ui.json")));
    }
    template <typename Row>
    static Row* row(UiEditorScreen* screen, const char* key)
    {
        // qobject_cast yields null when the row is a widget of another kind, so ASSERT_NE on the
        // result also checks which kind of row a key got.
        return qobject_cast<Row*>(screen->rowFor(QString::fromUtf8(key)));
    }
    static void retype(FormField* field, const QString& text)
    {
        // ASSERT_NE here only returns from this helper, not from the calling test.
        ASSERT_NE(field, nullptr);
        field->editor()->setFocus();
        // Selecting all first makes the typed text replace the old value instead of adding to it.
        field->lineEdit()->selectAll();
        // An empty string would send no keys and leave the old text in place, so an empty value is
        // made by deleting the selection with Backspace.
        if (text.isEmpty())
            QTest::keyClick(field->editor(), Qt::Key_Backspace);
        else
            QTest::keyClicks(field->editor(), text);
    }
};

TEST_F(UiEditorScreenTest, EveryKeyGetsTheFieldOfItsType)
{
    UiEditorScreen* screen = open();
    EXPECT_FALSE(screen->isBusy());
    EXPECT_EQ(screen->appBar()->title(), QStringLiteral("Editing UI for en"));
    EXPECT_EQ(screen->passwordField()->label(), QStringLiteral("Unlock Password (leave empty to keep current or remove)"));
    EXPECT_EQ(screen->passwordField()->lineEdit()->echoMode(), QLineEdit::Password);
    // hide_export is true in the file, so the switch starts checked, and the key gets no row of
    // its own.
    EXPECT_TRUE(screen->hideExportSwitch()->isChecked());
    EXPECT_EQ(screen->rowFor(QStringLiteral("hide_export")), nullptr);

    ASSERT_NE(row<FormField>(screen, "app_title"), nullptr);
    EXPECT_EQ(row<FormField>(screen, "app_title")->text(), QStringLiteral("Typed"));
    ASSERT_NE(row<FormField>(screen, "max_words"), nullptr);
    EXPECT_EQ(row<FormField>(screen, "max_words")->text(), QStringLiteral("12"));
    ASSERT_NE(row<SwitchRow>(screen, "show_hints"), nullptr);
    EXPECT_FALSE(row<SwitchRow>(screen, "show_hints")->isChecked());
    ASSERT_NE(row<FormField>(screen, "lines"), nullptr);
    EXPECT_EQ(row<FormField>(screen, "lines")->text(), QStringLiteral("one\ntwo")) << "line breaks survive";
    // Object, decimal, list and null values get a row with a label naming the type instead of an
    // editor.
    const QList<std::pair<const char*, QString>> unsupported = {
        {"dictionary_api", QStringLiteral("Unsupported type: object")},
        {"ratio", QStringLiteral("Unsupported type: decimal number")},
        {"tags", QStringLiteral("Unsupported type: list")},
        {"nothing", QStringLiteral("Unsupported type: null")},
    };
    for (const auto& [key, subtitle] : unsupported) {
        QWidget* shown = screen->rowFor(QString::fromUtf8(key));
        ASSERT_NE(shown, nullptr) << key;
        EXPECT_EQ(shown->findChild<QLabel*>(QStringLiteral("unsupportedType"))->text(), subtitle) << key;
    }
}

TEST_F(UiEditorScreenTest, EditedValuesAreSavedWithTheirTypesAndTheRestUnchanged)
{
    UiEditorScreen* screen = open();
    retype(row<FormField>(screen, "app_title"), QStringLiteral("Renamed course"));
    // "12a" is not a whole number, and the edited value stays the integer 12; emptying the field
    // below keeps 12 as well.
    retype(row<FormField>(screen, "max_words"), QStringLiteral("12a"));
    EXPECT_EQ(screen->editedStrings()["max_words"], 12);
    retype(row<FormField>(screen, "max_words"), QString());
    EXPECT_EQ(screen->editedStrings()["max_words"], 12) << "an empty field keeps the number";
    // 40 is typed last so the save shows a valid entry replacing 12 and staying an integer.
    retype(row<FormField>(screen, "max_words"), QStringLiteral("40"));
    click(row<SwitchRow>(screen, "show_hints")->toggle());
    // Emptied to check that an empty text is saved as "" and not dropped.
    retype(row<FormField>(screen, "teaching"), QString());
    save(screen);

    EXPECT_EQ(message(), QStringLiteral("UI strings saved successfully!"));
    const Json saved = file();
    EXPECT_EQ(saved["app_title"], "Renamed course");
    EXPECT_EQ(saved["max_words"], 40);
    EXPECT_TRUE(saved["max_words"].is_number_integer());
    EXPECT_EQ(saved["show_hints"], true);
    EXPECT_EQ(saved["teaching"], "") << "an empty text is a value too";
    // ratio, dictionary_api and nothing had no editor, so they must come back exactly as loaded.
    EXPECT_EQ(saved["ratio"], 0.5);
    EXPECT_EQ(saved["dictionary_api"]["key"], "k");
    EXPECT_TRUE(saved["nothing"].is_null());
    // The save also reaches the running LocalizationService, which now reports the new title.
    EXPECT_EQ(LocalizationService::instance().appTitle(), QStringLiteral("Renamed course"));
}

TEST_F(UiEditorScreenTest, APasswordIsStoredAsAFreshSaltAndHashOnly)
{
    UiEditorScreen* screen = open();
    retype(screen->passwordField(), QStringLiteral("Zq9 secret"));
    save(screen);
    Json saved = file();
    const QString salt = QString::fromStdString(saved["unlock_password_salt"].get<std::string>());
    const QString hash = QString::fromStdString(saved["unlock_password_hash"].get<std::string>());
    // The salt and hash are stored as text of fixed length, 24 and 44 characters.
    EXPECT_EQ(salt.size(), 24);
    EXPECT_EQ(hash.size(), 44);
    EXPECT_TRUE(PasswordService::verifyPassword(QStringLiteral("Zq9 secret"), salt, hash));
    // The plain password must not appear anywhere in the file.
    EXPECT_FALSE(FolderTree::readBytes(root() + QStringLiteral("/en/ui.json")).contains("Zq9"));
    // The password keys get no editable rows.
    EXPECT_EQ(screen->rowFor(QStringLiteral("unlock_password_salt")), nullptr);

    // Saving again with the same text still in the field writes a new salt.
    save(screen);
    EXPECT_EQ(screen->passwordField()->text(), QStringLiteral("Zq9 secret")) << "the field keeps its text";
    EXPECT_NE(QString::fromStdString(file()["unlock_password_salt"].get<std::string>()), salt) << "a new salt each time";

    const Json before = file();
    // An emptied password field keeps the stored salt and hash unchanged.
    retype(screen->passwordField(), QString());
    save(screen);
    EXPECT_EQ(file()["unlock_password_salt"], before["unlock_password_salt"]);
    EXPECT_EQ(file()["unlock_password_hash"], before["unlock_password_hash"]);
}

TEST_F(UiEditorScreenTest, LockingHidesTheEditorAndExportAndTurningItOffShowsThemAgain)
{
    // Replaces the en strings with an unlocked set and reopens it, so the lock starts off.
    customSet().uiJson(QStringLiteral("en"), R"({"app_title":"Open set","hide_export":false})");
    openCustomSet();
    // The lesson list is pushed below the editor so going back lands on it and its drawer can be
    // inspected.
    auto* home = push(new LessonListScreen);
    UiEditorScreen* screen = open();
    EXPECT_FALSE(screen->hideExportSwitch()->isChecked());
    click(screen->hideExportSwitch()->toggle());
    retype(screen->passwordField(), QStringLiteral("pw"));
    save(screen);
    // After a save, going back reaches the lesson list without a discard prompt.
    navigator->goBack();
    settle();
    ASSERT_EQ(top<LessonListScreen>(), home);
    home->drawer()->openDrawer();
    EXPECT_EQ(home->drawer()->findChild<QWidget*>(QStringLiteral("lessonEditorEntry")), nullptr);
    EXPECT_EQ(home->drawer()->findChild<QWidget*>(QStringLiteral("exportEntry")), nullptr);
    // The lock is written to the file as the boolean true.
    EXPECT_TRUE(file()["hide_export"].get<bool>());

    // What the settings screen's unlock does once the password is checked.
    const auto salt = LocalizationService::instance().unlockPasswordSalt();
    const auto hash = LocalizationService::instance().unlockPasswordHash();
    ASSERT_TRUE(salt && hash);
    ASSERT_TRUE(PasswordService::verifyPassword(QStringLiteral("pw"), *salt, *hash));
    // Unlocking clears the lock with no new password; settle lets the change reach the drawer
    // before it is checked.
    LocalizationService::instance().updateLessonSetSecurity(false, std::nullopt);
    settle();
    EXPECT_NE(home->drawer()->findChild<QWidget*>(QStringLiteral("lessonEditorEntry")), nullptr);
    EXPECT_NE(home->drawer()->findChild<QWidget*>(QStringLiteral("exportEntry")), nullptr);
}

TEST_F(UiEditorScreenTest, SwitchingTheLockOffWritesFalseAndKeepsThePassword)
{
    // The file holds a lock with an existing salt and hash; the password field stays empty.
    customSet().uiJson(QStringLiteral("en"), R"({"hide_export":true,"unlock_password_salt":"AAAAAAAAAAAAAAAAAAAAAA==",)"
                                             R"("unlock_password_hash":"PiZh8q7gN4WiPQpQOzcgUhmMQdmTkycQ2F83ekQoP1U="})");
    openCustomSet();
    UiEditorScreen* screen = open();
    click(screen->hideExportSwitch()->toggle());
    save(screen);
    // Turning the switch off writes false rather than removing the key.
    EXPECT_EQ(file()["hide_export"], false);
    // The stored salt is kept because the password field was not filled in.
    EXPECT_EQ(file()["unlock_password_salt"], "AAAAAAAAAAAAAAAAAAAAAA==");
}

TEST_F(UiEditorScreenTest, TheLocaleGivenIsEditedEvenWhenTheReloadPicksAnother)
{
    // Opening de switches the localization service to de, as the check below shows; saving must
    // still write the locale given to the screen.
    UiEditorScreen* screen = open(QStringLiteral("de"));
    EXPECT_EQ(row<FormField>(screen, "app_title")->text(), QStringLiteral("Deutsch"));
    EXPECT_EQ(LocalizationService::instance().currentLocale(), QStringLiteral("de"));
    retype(row<FormField>(screen, "app_title"), QStringLiteral("Deutsch 2"));
    save(screen);
    EXPECT_EQ(file(QStringLiteral("de"))["app_title"], "Deutsch 2");
    // The en file keeps its own title.
    EXPECT_EQ(file()["app_title"], "Typed");
}

TEST_F(UiEditorScreenTest, FailuresAreReported)
{
    // fr has no ui.json in the set, so loading fails and is reported, leaves no edits and does not
    // leave the screen busy.
    UiEditorScreen* missing = open(QStringLiteral("fr"));
    EXPECT_TRUE(message().startsWith(QStringLiteral("Error loading UI strings: "))) << message().toStdString();
    EXPECT_TRUE(missing->editedStrings().empty());
    EXPECT_FALSE(missing->isBusy());

    // Clears the navigation stack before switching the service to built-in strings.
    navigator->replaceAll(new QWidget);
    // With no custom set the screen still shows rows, but save has no folder to write to and
    // reports the error text below.
    LocalizationService::instance().load(std::nullopt);
    UiEditorScreen* builtIn = open();
    EXPECT_NE(builtIn->rowFor(QStringLiteral("app_title")), nullptr);
    save(builtIn);
    EXPECT_EQ(message(), QStringLiteral("Error saving UI strings: Exception: Cannot save UI strings: customBasePath is not set."));
}

TEST_F(UiEditorScreenTest, AFailedWriteKeepsTheEditsAndTheOldFile)
{
    UiEditorScreen* screen = open();
    const QByteArray before = FolderTree::readBytes(root() + QStringLiteral("/en/ui.json"));
    retype(row<FormField>(screen, "app_title"), QStringLiteral("Not yet saved"));
    {
        // The folder stays read-only only inside this block; the save after it relies on it being
        // writable again.
        ReadOnlyFolder locked(root() + QStringLiteral("/en"));
        if (!locked.isReadOnly())
            GTEST_SKIP() << "this system cannot make a folder read-only";
        save(screen);
    }
    // A failed write is reported, the old file stays byte for byte, and the field keeps the
    // unsaved text so the save can be repeated.
    EXPECT_TRUE(message().startsWith(QStringLiteral("Error saving UI strings: "))) << message().toStdString();
    EXPECT_EQ(FolderTree::readBytes(root() + QStringLiteral("/en/ui.json")), before);
    EXPECT_EQ(row<FormField>(screen, "app_title")->text(), QStringLiteral("Not yet saved"));
    save(screen);
    EXPECT_EQ(file()["app_title"], "Not yet saved");
}

TEST_F(UiEditorScreenTest, LeavingWithUnsavedEditsAsks)
{
    // A plain widget under the editor marks where going back should end.
    QWidget* below = push(new QWidget);
    UiEditorScreen* screen = open();
    retype(row<FormField>(screen, "app_title"), QStringLiteral("Draft"));
    navigator->goBack();
    settle();
    // Going back with an unsaved edit opens the discard dialog instead of leaving at once.
    ASSERT_NE(screen->discardDialog(), nullptr);
    // Confirming discards the draft: nothing is written and the editor is popped.
    click(screen->discardDialog()->confirmButton());
    EXPECT_EQ(file()["app_title"], "Typed");
    EXPECT_EQ(navigator->top(), below);
}
}  // namespace
