// The whole exchange against the project's own lesson server (wordwell-server, started by the
// test on a free port): an author shares a locale through the share dialog, a learner with a
// store of their own finds it by code or in the public list and installs it, and the author
// withdraws it with the delete password.
#include "home_lesson_list.h"
#include "screens/editor/delete_lesson_dialog.h"
#include "screens/editor/share_code_dialog.h"
#include "screens/editor/share_lesson_dialog.h"
#include "screens/get_lessons_screen.h"
#include "screens/lesson_list_drawer.h"
#include "screens/lesson_list_screen.h"
#include "services/installed_lesson_set.h"
#include "services/localization_service.h"
#include "services/my_http_overrides.h"
#include "services/storage_service.h"
#include "support/console_recorder.h"
#include "support/lesson_server_process.h"
#include "support/lesson_set_builder.h"
#include "support/test_environment.h"
#include "widgets/form_field.h"
#include "widgets/message_bar.h"
#include "widgets/navigator.h"
#include "widgets/remote_lesson_card.h"
#include "widgets/remote_lesson_list_view.h"
#include "widgets/switch_row.h"
#include "widgets/toggle_switch.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

const QString kDeletePassword = QStringLiteral("withdraw-me-7Q");

class LessonExchangeEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MyHttpOverrides::install();
        qputenv("QUILLPAD_LESSON_SERVER_URL", server.baseUrl().toUtf8());
    }
    void TearDown() override
    {
        qunsetenv("QUILLPAD_LESSON_SERVER_URL");
        EXPECT_FALSE(console.contains(kDeletePassword)) << "the application logged the delete password";
        EXPECT_FALSE(server.output().contains(kDeletePassword)) << "the server logged the delete password";
    }

    // The author's application: a set with an English and a Russian locale; the Russian one is
    // shared through the dialog. Returns the code shown in the code dialog.
    QString shareAsAuthor(bool isPublic)
    {
        // The author's TestEnvironment exists only inside this function, and the learner later
        // builds a separate one. So anything the learner ends up with must have come through the
        // server, not from the author's folder.
        TestEnvironment author;
        author.initServices();
        const QString root = QDir(author.documents()).filePath(QStringLiteral("lessonsets"));
        // Writes to disk a set with an "en" locale and a "ru" locale. The "ru" locale has a
        // ui.json naming the taught language, two lessons with sort orders 1 and 2, and a
        // 2048-byte audio file, so later checks can show that titles, the app title and binary
        // files all survive the round trip.
        LessonSetBuilder(root)
            .uiJson(QStringLiteral("en"), R"({"app_title":"Author's course"})")
            .lesson(QStringLiteral("en"), QStringLiteral("e1"), 1)
            .uiJson(QStringLiteral("ru"), R"({"app_title":"Курс Анны","teaching":"es-ES"})")
            .lesson(QStringLiteral("ru"), QStringLiteral("saludos"), 1, QStringLiteral("Приветствия"))
            .lesson(QStringLiteral("ru"), QStringLiteral("numeros"), 2, QStringLiteral("Числа"))
            .file(QStringLiteral("ru/audio/hola.mp3"), QByteArray(2048, 'm'));
        // Makes the freshly built folder the custom lesson set and loads it before the dialog is
        // created, so the share dialog works on this set rather than the built-in one.
        StorageService::instance().setCustomLessonSetPath(root);
        LocalizationService::instance().load(root);

        QWidget editor;
        editor.show();
        // The dialog is parented to editor, so MessageBar::current(&editor) can find any error
        // bar. The QPointer notices when the dialog deletes itself after the code dialog closes.
        auto* dialog = new ShareLessonDialog(QStringLiteral("ru"), &editor);
        QPointer<ShareLessonDialog> watched(dialog);
        dialog->open();
        dialog->authorNameField()->setText(QStringLiteral("Анна"));
        dialog->emailField()->setText(QStringLiteral("anna@example.org"));
        dialog->websiteField()->setText(QStringLiteral("https://anna.example.org"));
        dialog->shortDescriptionField()->setText(QStringLiteral("Испанский для начинающих"));
        dialog->deletePasswordField()->setText(kDeletePassword);
        // isPublic selects the path under test: false gives a share reachable only by its code,
        // true one that is listed under its language.
        dialog->makePublicRow()->setChecked(isPublic);
        dialog->termsSwitch()->setChecked(true);
        QTest::mouseClick(dialog->shareButton(), Qt::LeftButton);
        // Waits up to 20 seconds for the code dialog to appear as a child of the share dialog. On
        // a timeout, the failure text is the current message bar's text, so a server error shows
        // in the test output.
        EXPECT_TRUE(QTest::qWaitFor([dialog] { return dialog->findChild<ShareCodeDialog*>() != nullptr; }, 20000))
            << (MessageBar::current(&editor) ? MessageBar::current(&editor)->text().toStdString() : "");
        auto* codeDialog = dialog->findChild<ShareCodeDialog*>();
        // An empty return means the share failed; both tests reject it with
        // ASSERT_FALSE(code.isEmpty()).
        if (!codeDialog)
            return {};
        const QString code = codeDialog->codeLabel()->text();
        // Closing the code dialog is expected to destroy the share dialog too, which the 2-second
        // wait on the QPointer checks.
        QTest::mouseClick(codeDialog->findChild<QPushButton*>(QStringLiteral("closeButton")), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return watched.isNull(); }, 2000)) << "the share dialog closes with the code";
        return code;
    }

    // The author withdraws the item: returns the message shown after pressing "Delete".
    QString withdraw(DeleteLessonDialog* dialog, QWidget* editor, const QString& code, const QString& password)
    {
        // The same dialog may be passed twice. After a refused delete it stays alive and
        // isDeleting() turns false; after a successful one it is deleted, so the wait condition
        // tests the QPointer before it dereferences dialog.
        QPointer<DeleteLessonDialog> watched(dialog);
        dialog->codeField()->setText(code);
        dialog->passwordField()->setText(password);
        QTest::mouseClick(dialog->deleteButton(), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return watched.isNull() || !dialog->isDeleting(); }, 20000));
        // A short extra wait lets the message bar that follows the reply appear before its text is
        // read. Returns an empty string when no bar is shown.
        QTest::qWait(20);
        return MessageBar::current(editor) ? MessageBar::current(editor)->text() : QString();
    }

    // Waits until the screen's network work ends, then 10 ms more so that updates queued after it
    // are drawn.
    static void waitUntilIdle(GetLessonsScreen* screen)
    {
        EXPECT_TRUE(QTest::qWaitFor([screen] { return !screen->isBusy(); }, 20000));
        QTest::qWait(10);
    }
    // Waits up to 5 seconds for the home list to show any names, then returns them in shown order;
    // an empty list means the wait timed out.
    static QStringList lessonsOn(LessonListScreen* home)
    {
        EXPECT_TRUE(QTest::qWaitFor([home] { return !HomeLessonList::names(home).isEmpty(); }, 5000));
        return HomeLessonList::names(home);
    }
    // Installs with the install button of a card and returns the home screen left afterwards.
    LessonListScreen* install(Navigator& navigator, GetLessonsScreen* screen, RemoteLessonCard* card)
    {
        // Installing is expected to delete the Get Lessons screen and leave one new home screen as
        // the only screen. The result is navigator.top() cast to LessonListScreen, so it is null
        // if the top is some other widget.
        QPointer<GetLessonsScreen> watched(screen);
        QTest::mouseClick(card->installButton(), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return watched.isNull(); }, 20000))
            << (MessageBar::current(screen) ? MessageBar::current(screen)->text().toStdString() : "");
        EXPECT_EQ(navigator.depth(), 1) << "a home screen is the only screen";
        QTest::qWait(20);
        return qobject_cast<LessonListScreen*>(navigator.top());
    }

    // Records the application's console output for the whole test; the first test reads it, and
    // TearDown searches it for the password.
    ConsoleRecorder console;
    // Runs the lesson server for the fixture's lifetime. baseUrl() is used directly as a prefix of
    // "lessonsets/private/…", so it carries the trailing slash.
    LessonServerProcess server;
};

TEST_F(LessonExchangeEndToEndTest, APrivateShareIsFetchedByCodeInstalledReadAndWithdrawn)
{
    const QString code = shareAsAuthor(false);
    ASSERT_FALSE(code.isEmpty());

    // Another application, with a store and documents of its own and the built-in set active.
    TestEnvironment learner;
    learner.initServices();
    // The learner uses the built-in set with a "ru" locale override. Install is expected to clear
    // that override, so the installed set opens in its own locale.
    StorageService::instance().setLocaleOverride(QStringLiteral("ru"));
    LocalizationService::instance().load(std::nullopt);
    Navigator navigator;
    navigator.resize(900, 800);
    // A home screen sits under Get Lessons, so the stack has two screens before installing and
    // install() can check that only one remains.
    navigator.push(new LessonListScreen);
    navigator.show();
    auto* screen = new GetLessonsScreen;
    navigator.push(screen);
    waitUntilIdle(screen);
    // The public list for the current language is already loaded before any code is entered, and a
    // private share must not appear in it.
    EXPECT_TRUE(screen->publicItems().isEmpty()) << "a private share is not listed";

    // The spaces around the code check that the fetch trims the field before it builds the
    // request.
    screen->codeField()->setText(QStringLiteral("  ") + code + QStringLiteral(" "));
    QTest::mouseClick(screen->fetchButton(), Qt::LeftButton);
    waitUntilIdle(screen);
    ASSERT_TRUE(screen->privateItem().has_value());
    EXPECT_EQ(screen->privateItem()->directoryType, QStringLiteral("private"));
    EXPECT_EQ(screen->privateItem()->authorName, QStringLiteral("Анна"));
    EXPECT_EQ(screen->privateCard()->findChild<QLabel*>(QStringLiteral("itemDescription"))->text(),
              QStringLiteral("Испанский для начинающих"));

    LessonListScreen* home = install(navigator, screen, screen->privateCard());
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(MessageBar::current(home) ? MessageBar::current(home)->text() : QString(),
              QStringLiteral("Lesson set loaded successfully!"));
    EXPECT_EQ(lessonsOn(home), (QStringList{QStringLiteral("Приветствия"), QStringLiteral("Числа")}));
    EXPECT_EQ(LocalizationService::instance().appTitle(), QStringLiteral("Курс Анны"))
        << "the override is cleared, so the set opens in its own locale";
    // The audio file reaching the installed folder shows that the whole archive was unpacked, not
    // only its JSON files.
    EXPECT_TRUE(QFileInfo::exists(InstalledLessonSet::folder() + QStringLiteral("/ru/audio/hola.mp3")));
    EXPECT_EQ(StorageService::instance().getCustomLessonSetPath(), InstalledLessonSet::folder());
    // The expected line is the download URL: the base URL, then "lessonsets/private/", then the
    // code, then ".lessonsets.zip". Finding it proves the console is really captured.
    EXPECT_TRUE(console.lines().contains(QStringLiteral("Attempting to download ZIP from: ") + server.baseUrl()
                                                  + QStringLiteral("lessonsets/private/") + code
                                                  + QStringLiteral(".lessonsets.zip")))
        << "the console is recorded, so the check for the password in it is real";

    // The author withdraws it: a wrong password first, then the right one.
    QWidget editor;
    editor.show();
    auto* dialog = new DeleteLessonDialog(&editor);
    QPointer<DeleteLessonDialog> watched(dialog);
    dialog->open();
    // The refusal reports how many wrong passwords remain this hour; after the first wrong one, 9
    // remain.
    EXPECT_EQ(withdraw(dialog, &editor, code, QStringLiteral("wrong")),
              QStringLiteral("Error: Wrong delete password. 9 more tries this hour."));
    // ASSERT rather than EXPECT, because the lines below dereference dialog.
    ASSERT_FALSE(watched.isNull());
    EXPECT_TRUE(dialog->isVisible()) << "a refused delete keeps the dialog open";
    EXPECT_EQ(withdraw(dialog, &editor, code, kDeletePassword), QStringLiteral("Lesson deleted."));
    EXPECT_TRUE(QTest::qWaitFor([&] { return watched.isNull(); }, 2000)) << "a deleted lesson closes the dialog";

    // The learner's Get Lessons, opened from the new home screen's menu, no longer finds it.
    home->drawer()->openDrawer();
    QTest::mouseClick(home->drawer()->findChild<QPushButton*>(QStringLiteral("getLessonsEntry")), Qt::LeftButton);
    auto* again = qobject_cast<GetLessonsScreen*>(navigator.top());
    ASSERT_NE(again, nullptr);
    waitUntilIdle(again);
    again->codeField()->setText(code);
    // Fetches by calling the screen's method directly rather than clicking the fetch button.
    again->fetchPrivateLesson();
    waitUntilIdle(again);
    EXPECT_TRUE(again->privateItemNotFound());
    EXPECT_EQ(again->findChild<QLabel*>(QStringLiteral("privateLessonNote"))->text(),
              QStringLiteral("Lesson not found for the provided code."));
}

TEST_F(LessonExchangeEndToEndTest, APublicShareIsListedForItsLanguageOnlyAndInstalledFromTheList)
{
    const QString code = shareAsAuthor(true);
    ASSERT_FALSE(code.isEmpty());

    TestEnvironment learner;
    learner.initServices();
    // With no locale override, the language filter starts on whatever default the screen picks.
    // That is why each language is chosen explicitly.
    LocalizationService::instance().load(std::nullopt);
    Navigator navigator;
    navigator.resize(900, 800);
    auto* screen = new GetLessonsScreen;
    navigator.push(screen);
    navigator.show();
    waitUntilIdle(screen);
    QComboBox* filter = screen->languageFilter();
    // QComboBox::setCurrentIndex does not emit activated, which Qt emits only for user choices.
    // The helper emits it itself, then waits for the new list to load.
    const auto choose = [&](const char* language) {
        filter->setCurrentIndex(filter->findData(QString::fromLatin1(language)));
        Q_EMIT filter->activated(filter->currentIndex());
        waitUntilIdle(screen);
    };
    // "de" is a language the share was not made for, so its list must be empty before "ru" shows
    // exactly one item.
    choose("de");
    EXPECT_TRUE(screen->publicItems().isEmpty()) << "not listed under another language";
    choose("ru");
    ASSERT_EQ(screen->publicItems().size(), 1);
    EXPECT_EQ(screen->publicItems().first().code, code);
    EXPECT_EQ(screen->publicItems().first().directoryType, QStringLiteral("public"));
    RemoteLessonCard* card = screen->publicList()->cardAt(0);
    ASSERT_NE(card, nullptr);
    // The card shows the language's display name for the item's "ru" code.
    EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("itemLanguage"))->text(), QStringLiteral("Russian"));
    EXPECT_EQ(card->emailLink()->text(), QStringLiteral("anna@example.org"));

    // Installed from the public folder of its language.
    LessonListScreen* home = install(navigator, screen, card);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(lessonsOn(home), (QStringList{QStringLiteral("Приветствия"), QStringLiteral("Числа")}));
}

}  // namespace
