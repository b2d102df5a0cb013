// The lesson set actions of the home screen's menu, driven through the menu with the file
// picker answering like a user.
#include "io/lesson_set_archive.h"
#include "screens/error_loading_lessons_dialog.h"
#include "screens/lesson_list_drawer.h"
#include "screens/lesson_list_screen.h"
#include "services/localization_service.h"
#include "services/storage_service.h"
#include "support/lesson_set_builder.h"
#include "support/test_environment.h"
#include "widgets/confirm_dialog.h"
#include "widgets/card_list_view.h"
#include "widgets/message_bar.h"
#include "widgets/navigator.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// The built-in set is loaded before the screen is created, so every test starts from the built-in
// lessons and menu.
class LessonSetMenuActionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        environment.initServices();
        StorageService::instance().setLocaleOverride(QStringLiteral("en"));
        LocalizationService::instance().load(std::nullopt);
        screen = new LessonListScreen;
        navigator.push(screen);
        navigator.show();
        QTest::qWait(20);
    }

    // Each action closes the drawer, so it is opened again before every click.
    void click(const char* entry)
    {
        screen->drawer()->openDrawer();
        auto* button = screen->drawer()->findChild<QPushButton*>(QString::fromUtf8(entry));
        ASSERT_NE(button, nullptr) << entry;
        button->click();
        // The short wait lets the action finish and its message bar appear.
        QTest::qWait(10);
    }
    QString message() const
    {
        const MessageBar* bar = MessageBar::current(screen);
        return bar ? bar->text() : QString();
    }
    // Expected messages are looked up in the loaded strings rather than written out, so they
    // follow the active set.
    QString ui(const char* key) const { return LocalizationService::instance().getString(QString::fromUtf8(key)); }
    // The folder an opened or reset set is installed into.
    QString installed() const { return QDir(environment.documents()).filePath(QStringLiteral("lessonsets")); }

    TestEnvironment environment;
    Navigator navigator;
    LessonListScreen* screen = nullptr;
};

TEST_F(LessonSetMenuActionsTest, ExportThenOpenGivesTheSameFilesAndShowsTheNewLessons)
{
    const QString exported = QDir(environment.root()).filePath(QStringLiteral("mine.lessonsets.zip"));
    // nextAnswer is the path the test file picker returns to the next dialog.
    environment.files().nextAnswer = exported;
    click("exportEntry");
    EXPECT_EQ(environment.files().lastProposedName, QStringLiteral("exported_lessonsets.lessonsets.zip"));
    // The export message is the success string followed by the saved path.
    EXPECT_EQ(message(), ui("export_lessonsets_success_snackbar") + exported);

    const QString source = QDir(environment.root()).filePath(QStringLiteral("course"));
    LessonSetBuilder(source)
        .uiJson(QStringLiteral("en"), R"({"app_title":"Opened course"})")
        .lesson(QStringLiteral("en"), QStringLiteral("only"), 1, QStringLiteral("Only lesson"))
        .file(QStringLiteral("de/Übung.json"), LessonSetBuilder::minimalLessonJson(QStringLiteral("u"), 1, QStringLiteral("Ü")));
    const QString course = QDir(environment.root()).filePath(QStringLiteral("course.lessonsets.zip"));
    LessonSetArchive::create(source, course);
    // This score belongs to the previous set; opening a new set must clear it to 0.
    StorageService::instance().setExerciseScore(QStringLiteral("greetings"), 0, 3);
    environment.files().nextAnswer = course;
    click("openArchiveEntry");

    // The open dialog is limited to "zip" files.
    EXPECT_EQ(environment.files().lastExtensions, QStringList{QStringLiteral("zip")});
    EXPECT_EQ(message(), ui("lesson_set_loaded_snackbar"));
    EXPECT_TRUE(QFile::exists(installed() + QStringLiteral("/de/Übung.json")));
    EXPECT_EQ(StorageService::instance().getCustomLessonSetPath(), installed());
    EXPECT_EQ(StorageService::instance().getExerciseScore(QStringLiteral("greetings"), 0), 0);
    const QAbstractItemModel* lessons = screen->lessonList()->model();
    // The screen now lists only the opened set's one lesson.
    ASSERT_EQ(lessons->rowCount(), 1);
    EXPECT_EQ(lessons->index(0, 0).data(Qt::AccessibleTextRole).toString(), QStringLiteral("Only lesson"));
    EXPECT_NE(screen->drawer()->findChild<QWidget*>(QStringLiteral("resetToBuiltInEntry")), nullptr)
        << "a custom set can be reset to the built-in one";
}

TEST_F(LessonSetMenuActionsTest, RefusedArchivesLeaveEverythingAsItWas)
{
    const QString notZip = QDir(environment.root()).filePath(QStringLiteral("fake.lessonsets.zip"));
    QFile fake(notZip);
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("not a zip");
    fake.close();
    const QString noEnglish = QDir(environment.root()).filePath(QStringLiteral("noen.lessonsets.zip"));
    LessonSetBuilder(QDir(environment.root()).filePath(QStringLiteral("noen"))).lesson(QStringLiteral("ru"), QStringLiteral("r"), 1);
    LessonSetArchive::create(QDir(environment.root()).filePath(QStringLiteral("noen")), noEnglish);

    struct Case {
        QString picked;
        QString expectedStart;
    };
    // Each pick fails at a different stage: a name not ending in ".lessonsets.zip", an archive
    // with no English lessons, and a file that is not a zip. Each gives its own message.
    const QList<Case> cases = {
        {QDir(environment.root()).filePath(QStringLiteral("plain.zip")), ui("invalid_file_snackbar")},
        {noEnglish, ui("invalid_lesson_set_snackbar")},
        {notZip, ui("failed_to_load_lesson_set_snackbar")},
    };
    for (const Case& c : cases) {
        environment.files().nextAnswer = c.picked;
        click("openArchiveEntry");
        // startsWith, since the message may carry more detail after the fixed text.
        EXPECT_TRUE(message().startsWith(c.expectedStart)) << message().toStdString();
        // After each refusal no custom path is stored, none is loaded, and nothing is installed.
        EXPECT_FALSE(StorageService::instance().getCustomLessonSetPath().has_value());
        EXPECT_FALSE(LocalizationService::instance().customBasePath().has_value());
        EXPECT_FALSE(QDir(installed()).exists());
    }
}

TEST_F(LessonSetMenuActionsTest, ResetToTheBuiltInSetAsksFirstAndCopiesEveryAsset)
{
    // A custom set with one lesson "x" is installed first, so there is something for the reset to
    // replace.
    LessonSetBuilder(installed()).uiJson(QStringLiteral("en"), "{}").lesson(QStringLiteral("en"), QStringLiteral("x"), 1);
    StorageService::instance().setCustomLessonSetPath(installed());
    LocalizationService::instance().load(installed());
    screen->refresh();

    click("resetToBuiltInEntry");
    auto* question = navigator.findChild<ConfirmDialog*>();
    ASSERT_NE(question, nullptr);
    QTest::mouseClick(question->confirmButton(), Qt::LeftButton);
    QTest::qWait(10);
    EXPECT_EQ(message(), ui("reset_lessonsets_success_snackbar"));
    // Confirming removes the custom lesson and copies the built-in files, audio included, into the
    // same folder, which then lists at least three lessons.
    EXPECT_FALSE(QFile::exists(installed() + QStringLiteral("/en/x.json")));
    EXPECT_TRUE(QFile::exists(installed() + QStringLiteral("/en/ui.json")));
    EXPECT_TRUE(QFile::exists(installed() + QStringLiteral("/audio/hola.mp3")));
    EXPECT_GE(screen->lessonList()->model()->rowCount(), 3);
}

TEST_F(LessonSetMenuActionsTest, CancellingTheSaveDialogSaysNothingWasSaved)
{
    // A cleared answer makes the picker behave as if the user cancelled, which gives the no-path
    // message.
    environment.files().nextAnswer.reset();
    click("exportEntry");
    EXPECT_EQ(message(), ui("export_lessonsets_no_path_snackbar"));
}
}  // namespace
