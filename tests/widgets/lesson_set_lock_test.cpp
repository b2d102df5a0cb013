// The lesson set lock from the learner's side: the unlock row of Settings, the unlock dialog with
// right, wrong and missing passwords, and the home menu's entries that the lock hides. The lock
// is set by writing "ui.json" as a test, or through the store's own operation.
#include "screens/lesson_list_drawer.h"
#include "screens/lesson_list_screen.h"
#include "screens/settings_screen.h"
#include "screens/unlock_lesson_set_dialog.h"
#include "io/json_document.h"
#include "services/localization_service.h"
#include "services/password_service.h"
#include "services/storage_service.h"
#include "support/console_recorder.h"
#include "support/folder_tree.h"
#include "support/lesson_set_builder.h"
#include "support/test_environment.h"
#include "widgets/form_field.h"
#include "widgets/message_bar.h"
#include "widgets/navigator.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

namespace {

// Key-value pairs without the enclosing braces, so that uiJson can add lock fields before closing
// the object.
const QByteArray kStrings = R"("app_title":"Locked course","unlock_lessonset_title":"Unlock the set",)"
                            R"("unlock_lessonset_dialog_title":"Unlock?","password_input_label":"Password",)"
                            R"("cancel_button":"Cancel","unlock_button":"Unlock",)"
                            R"("incorrect_password_snackbar":"Wrong password.","lessonset_unlocked_snackbar":"Unlocked.")";

// ui.json with the lock as given: hide_export (absent when none) and the salt and hash of password.
QByteArray uiJson(std::optional<bool> hideExport, const std::optional<QString>& password = std::nullopt,
                  bool withSalt = true, bool withHash = true)
{
    // The lock fields follow kStrings inside the same object, which is closed at the end.
    QByteArray json = "{" + kStrings;
    if (hideExport)
        json += *hideExport ? R"(,"hide_export":true)" : R"(,"hide_export":false)";
    if (password) {
        // A new salt is made for each call, so two sets locked with the same password store
        // different hashes.
        const QString salt = PasswordService::generateSalt();
        // Turning off withSalt or withHash writes only one half of the lock, the incomplete case
        // the dialog must handle.
        if (withSalt)
            json += R"(,"unlock_password_salt":")" + salt.toUtf8() + '"';
        if (withHash)
            json += R"(,"unlock_password_hash":")" + PasswordService::hashPassword(*password, salt).toUtf8() + '"';
    }
    return json + "}";
}

class LessonSetLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        environment.initServices();
        StorageService::instance().setLocaleOverride(QStringLiteral("en"));
        // The storage path is set before any set exists; openSettings writes the files and loads
        // them.
        StorageService::instance().setCustomLessonSetPath(root());
    }

    QString root() const { return QDir(environment.documents()).filePath(QStringLiteral("lessonsets")); }
    QString uiPath() const { return QDir(root()).filePath(QStringLiteral("en/ui.json")); }
    // Reads ui.json back from disk, so checks see what the unlock actually saved rather than what
    // is in memory.
    Json storedStrings() const { return JsonDocument::parse(FolderTree::readBytes(uiPath())); }

    // Writes the set, loads it and shows the home screen with Settings above it.
    SettingsScreen* openSettings(const QByteArray& strings)
    {
        // Each set holds one lesson "a" so that the home screen has something to list beneath
        // Settings.
        LessonSetBuilder(root()).uiJson(QStringLiteral("en"), strings).lesson(QStringLiteral("en"), QStringLiteral("a"), 1);
        LocalizationService::instance().load(root());
        // The home screen is kept in a member so that menuHas can open its drawer while Settings
        // is on top.
        home = new LessonListScreen;
        navigator.push(home);
        navigator.show();
        QTest::qWait(20);
        auto* settings = new SettingsScreen;
        navigator.push(settings);
        return settings;
    }
    UnlockLessonSetDialog* startUnlocking(SettingsScreen* settings)
    {
        QTest::mouseClick(settings->unlockRow(), Qt::LeftButton);
        auto* dialog = settings->findChild<UnlockLessonSetDialog*>();
        // EXPECT rather than ASSERT, since gtest's ASSERT cannot return from a function with a
        // value; a missing dialog yields nullptr, which callers check.
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
    // Types a password, presses "Unlock" and returns the Settings screen shown afterwards.
    SettingsScreen* unlockWith(SettingsScreen* settings, const QString& typed)
    {
        UnlockLessonSetDialog* dialog = startUnlocking(settings);
        if (!dialog)
            return nullptr;
        // insert() puts the text in as a whole, so an empty string or non-ASCII characters reach
        // the field unchanged.
        dialog->passwordField()->lineEdit()->insert(typed);
        QTest::mouseClick(dialog->unlockButton(), Qt::LeftButton);
        QTest::qWait(20);
        // On success Settings is replaced by a new instance, so the returned pointer differs from
        // the one passed in; on failure it is the same screen.
        return qobject_cast<SettingsScreen*>(navigator.top());
    }
    QString message(QWidget* screen) const
    {
        const MessageBar* bar = MessageBar::current(screen);
        return bar ? bar->text() : QString();
    }
    bool menuHas(const char* entry)
    {
        QTest::qWait(10);  // entries of an earlier menu go with the event loop
        home->drawer()->openDrawer();
        return home->drawer()->findChild<QWidget*>(QString::fromUtf8(entry)) != nullptr;
    }

    TestEnvironment environment;
    Navigator navigator;
    LessonListScreen* home = nullptr;
};

TEST_F(LessonSetLockTest, TheUnlockRowIsShownOnlyWhileTheSetIsLocked)
{
    // Pairs of the hide_export value (none, false, true) and whether the unlock row should show;
    // only true locks the set.
    const QList<std::pair<std::optional<bool>, bool>> cases = {{std::nullopt, false}, {false, false}, {true, true}};
    for (const auto& [hideExport, shown] : cases) {
        SettingsScreen* settings = openSettings(uiJson(hideExport));
        EXPECT_EQ(settings->unlockRow()->isVisible(), shown);
        // Hidden, the row gives a screen reader nothing to read.
        const QString name = shown ? QStringLiteral("Unlock the set") : QString();
        EXPECT_EQ(settings->unlockRow()->text(), name);
        EXPECT_EQ(settings->unlockRow()->accessibleName(), name);
        // Popping back to the first screen clears Settings before the next case is opened.
        navigator.popUntilFirst();
    }
}

TEST_F(LessonSetLockTest, TheRightPasswordUnlocksTheSetAndSettingsOpensAfresh)
{
    // The password has a space and a non-ASCII letter, to check that both pass unchanged through
    // hashing and input.
    SettingsScreen* settings = openSettings(uiJson(true, QStringLiteral("geheim ü")));
    // While locked the menu hides export and the lesson editor but still offers getting and
    // opening lesson sets.
    EXPECT_FALSE(menuHas("exportEntry"));
    EXPECT_FALSE(menuHas("lessonEditorEntry"));
    EXPECT_TRUE(menuHas("getLessonsEntry")) << "getting lessons stays available";
    EXPECT_TRUE(menuHas("openArchiveEntry"));
    UnlockLessonSetDialog* dialog = startUnlocking(settings);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Unlock?"));
    EXPECT_EQ(dialog->passwordField()->label(), QStringLiteral("Password"));
    // The field hides typed characters.
    EXPECT_EQ(dialog->passwordField()->lineEdit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog->cancelButton()->text(), QStringLiteral("Cancel"));
    dialog->reject();

    // Unlocking closes and reopens Settings; the new screen has no unlock row and shows the
    // success message.
    SettingsScreen* reopened = unlockWith(settings, QStringLiteral("geheim ü"));
    ASSERT_NE(reopened, nullptr);
    EXPECT_NE(reopened, settings) << "Settings is closed and opened again";
    EXPECT_EQ(navigator.depth(), 2);
    EXPECT_FALSE(reopened->unlockRow()->isVisible());
    EXPECT_EQ(message(reopened), QStringLiteral("Unlocked."));

    const Json strings = storedStrings();
    // Unlocking writes hide_export false and removes both lock fields, keeping every other string.
    EXPECT_EQ(strings.at("hide_export"), Json(false));
    EXPECT_FALSE(strings.contains("unlock_password_salt"));
    EXPECT_FALSE(strings.contains("unlock_password_hash"));
    EXPECT_EQ(strings.at("app_title"), Json("Locked course")) << "the other strings stay";
    EXPECT_TRUE(menuHas("exportEntry")) << "the home menu offers export again";
    EXPECT_TRUE(menuHas("lessonEditorEntry"));
}

TEST_F(LessonSetLockTest, AWrongPasswordKeepsTheLock)
{
    SettingsScreen* settings = openSettings(uiJson(true, QStringLiteral("right")));
    const QByteArray before = FolderTree::readBytes(uiPath());
    const ConsoleRecorder console;
    // A different password, an empty one, and the right one with a trailing space all fail, so
    // input is compared exactly without trimming.
    for (const QString& typed : {QStringLiteral("wrong-pw-41"), QString(), QStringLiteral("right ")}) {
        EXPECT_EQ(unlockWith(settings, typed), settings);
        EXPECT_EQ(message(settings), QStringLiteral("Wrong password.")) << typed.toStdString();
        EXPECT_TRUE(settings->unlockRow()->isVisible());
        // A failed attempt leaves ui.json byte for byte as it was.
        EXPECT_EQ(FolderTree::readBytes(uiPath()), before);
        EXPECT_TRUE(LocalizationService::instance().hideExport());
    }
    // The recorder captures console output during the attempts, to show the typed text is never
    // printed.
    EXPECT_FALSE(console.contains(QStringLiteral("wrong-pw-41"))) << "a typed password never reaches the console";
}

TEST_F(LessonSetLockTest, ALockWithoutACompletePasswordOpensForAnyText)
{
    // With no password, or with only the salt or only the hash stored, any text unlocks the set.
    const QList<std::pair<const char*, QByteArray>> cases = {
        {"no password", uiJson(true)},
        {"salt without hash", uiJson(true, QStringLiteral("pw"), true, false)},
        {"hash without salt", uiJson(true, QStringLiteral("pw"), false, true)},
    };
    for (const auto& [name, strings] : cases) {
        SettingsScreen* settings = openSettings(strings);
        SettingsScreen* reopened = unlockWith(settings, QStringLiteral("anything"));
        ASSERT_NE(reopened, nullptr) << name;
        EXPECT_NE(reopened, settings) << name;
        EXPECT_EQ(storedStrings().at("hide_export"), Json(false)) << name;
        EXPECT_FALSE(storedStrings().contains("unlock_password_salt")) << name;
        EXPECT_FALSE(storedStrings().contains("unlock_password_hash")) << name;
        // Returns to the home screen so the next case opens a new Settings.
        navigator.popUntilFirst();
    }
}

TEST_F(LessonSetLockTest, CancellingChangesNothingAndSaysNothing)
{
    SettingsScreen* settings = openSettings(uiJson(true, QStringLiteral("pw")));
    const QByteArray before = FolderTree::readBytes(uiPath());
    UnlockLessonSetDialog* dialog = startUnlocking(settings);
    ASSERT_NE(dialog, nullptr);
    // Text is typed before cancelling, to show that cancel ignores it.
    QTest::keyClicks(dialog->passwordField()->lineEdit(), QStringLiteral("pw"));
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_EQ(navigator.top(), settings);
    EXPECT_EQ(message(settings), QString());
    EXPECT_EQ(FolderTree::readBytes(uiPath()), before);
}

TEST_F(LessonSetLockTest, TheStoresLockRoundTripsThroughTheDialog)
{
    SettingsScreen* settings = openSettings(uiJson(std::nullopt));
    EXPECT_FALSE(settings->unlockRow()->isVisible());
    // Locking through the store writes salt and hash to disk and updates the open Settings screen
    // without reopening it.
    LocalizationService::instance().updateLessonSetSecurity(true, QStringLiteral("s3cret"));
    EXPECT_TRUE(settings->unlockRow()->isVisible()) << "Settings follows the store";
    EXPECT_FALSE(menuHas("exportEntry"));
    const Json locked = storedStrings();
    // The stored salt is 24 characters and the hash 44.
    EXPECT_EQ(locked.at("unlock_password_salt").get<std::string>().size(), 24u);
    EXPECT_EQ(locked.at("unlock_password_hash").get<std::string>().size(), 44u);

    // A prefix of the password fails and leaves the same Settings on top.
    EXPECT_EQ(unlockWith(settings, QStringLiteral("s3cre")), settings);
    SettingsScreen* reopened = unlockWith(settings, QStringLiteral("s3cret"));
    ASSERT_NE(reopened, settings);
    EXPECT_FALSE(LocalizationService::instance().hideExport());
}

TEST(UnlockPasswordTest, OpensOnlyWithTheMatchingPasswordWhenBothPartsAreStored)
{
    const QString salt = PasswordService::generateSalt();
    const QString hash = PasswordService::hashPassword(QStringLiteral("pw"), salt);
    // opensLock compares case-sensitively and against the given salt: a different letter case or a
    // new salt fails.
    EXPECT_TRUE(UnlockLessonSetDialog::opensLock(QStringLiteral("pw"), salt, hash));
    EXPECT_FALSE(UnlockLessonSetDialog::opensLock(QStringLiteral("Pw"), salt, hash));
    EXPECT_FALSE(UnlockLessonSetDialog::opensLock(QStringLiteral("pw"), PasswordService::generateSalt(), hash));
    // A missing hash or a missing salt opens the lock for any text.
    EXPECT_TRUE(UnlockLessonSetDialog::opensLock(QStringLiteral("x"), salt, std::nullopt));
    EXPECT_TRUE(UnlockLessonSetDialog::opensLock(QStringLiteral("x"), std::nullopt, hash));
    // A salt that is not base64url opens nothing, even with the right password.
    EXPECT_FALSE(UnlockLessonSetDialog::opensLock(QStringLiteral("pw"), QStringLiteral("not base64url!"), hash))
        << "a salt the application never writes opens nothing";
}

}  // namespace
