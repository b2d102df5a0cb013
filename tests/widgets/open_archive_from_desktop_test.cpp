// `quillpad FILE.lessonsets.zip`: the window opens, shows what the archive holds and asks
// before the archive replaces the installed set. Driven from the command line's file argument
// through the application's entry point, as the host program does.
#include "home_lesson_list.h"
#include "app_command_line.h"
#include "app_main.h"
#include "io/lesson_set_archive.h"
#include "my_app.h"
#include "providers/exam_provider.h"
#include "screens/lesson_list_screen.h"
#include "screens/open_archive_dialog.h"
#include "screens/settings_screen.h"
#include "services/localization_service.h"
#include "services/storage_service.h"
#include "support/folder_tree.h"
#include "support/lesson_set_builder.h"
#include "support/test_environment.h"
#include "widgets/message_bar.h"
#include "widgets/navigator.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {
class OpenArchiveFromDesktopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The locale is forced to English before the app starts, so ui() strings and language
        // names in the dialog are in English.
        environment.preferences().setString(StorageService::kLocaleOverrideKey, QStringLiteral("en"));
        // runApp builds the app into `window`, and a failure explains itself in outcome.error.
        const StartupOutcome outcome = runApp(environment.registry(), window);
        ASSERT_EQ(outcome.state, StartupOutcome::State::Running) << outcome.error.toStdString();
        window.show();
        QTest::qWait(20);
        app = qobject_cast<MyApp*>(window.centralWidget());
        ASSERT_NE(app, nullptr);
        // The lessons are read in the background while the window comes up.
        ASSERT_TRUE(QTest::qWaitFor([] { return !LocalizationService::instance().lessonsPending(); }, 10000));
        // A score of 3 acts as a marker: replacing the set resets it to 0, while a refused or
        // cancelled archive leaves it at 3.
        StorageService::instance().setExerciseScore(QStringLiteral("greetings"), 0, 3);
    }

    // A two-language course: two English lessons, one German.
    QString course(const QString& fileName = QStringLiteral("Holiday course.lessonsets.zip"))
    {
        // Every call builds the same folder under the root. Only the archive's file name differs,
        // which lets one test open two archives.
        const QString source = QDir(environment.root()).filePath(QStringLiteral("course"));
        LessonSetBuilder(source)
            .uiJson(QStringLiteral("en"), R"({"app_title":"Holiday Spanish"})")
            .lesson(QStringLiteral("en"), QStringLiteral("hello"), 1, QStringLiteral("Saying hello"))
            .lesson(QStringLiteral("en"), QStringLiteral("bye"), 2, QStringLiteral("Saying goodbye"))
            .uiJson(QStringLiteral("de"), R"({"app_title":"Urlaubsspanisch"})")
            .lesson(QStringLiteral("de"), QStringLiteral("hallo"), 1, QStringLiteral("Hallo sagen"));
        const QString archive = QDir(environment.root()).filePath(fileName);
        LessonSetArchive::create(source, archive);
        return archive;
    }

    // What the host does with `quillpad ARGUMENT`.
    void openFromCommandLine(const QString& argument)
    {
        // The argument goes through the same command-line parsing as a real launch, with
        // "quillpad" in the program slot.
        const std::optional<QString> file =
            AppCommandLine::fileArgument({QStringLiteral("quillpad"), argument});
        ASSERT_TRUE(file.has_value());
        openLessonSetArchive(window, *file);
        QTest::qWait(10);
    }

    OpenArchiveDialog* dialog() const { return app->openArchiveDialog(); }
    QString detail(const char* objectName) const
    {
        const auto* label = dialog()->findChild<QLabel*>(QString::fromUtf8(objectName));
        // "<missing>" makes an absent label fail visibly instead of matching empty text.
        return label ? label->text() : QStringLiteral("<missing>");
    }
    QString messageOn(const QWidget* screen) const
    {
        const MessageBar* bar = MessageBar::current(screen);
        return bar ? bar->text() : QString();
    }
    QString ui(const char* key) const { return LocalizationService::instance().getString(QString::fromUtf8(key)); }
    // The install location under the documents folder. Whether it exists tells whether anything
    // was installed.
    QString installed() const { return QDir(environment.documents()).filePath(QStringLiteral("lessonsets")); }
    QStringList lessonCardNames() const { return HomeLessonList::names(&window); }

    TestEnvironment environment;
    QMainWindow window;
    MyApp* app = nullptr;
};

TEST_F(OpenArchiveFromDesktopTest, ConfirmReplacesTheSetAndReturnsToTheNewHomeScreen)
{
    // The learner is on another screen when the archive arrives.
    app->navigator().push(new SettingsScreen);
    // The archive is given as a file URL here and as a plain path in the cancel test.
    openFromCommandLine(QUrl::fromLocalFile(course()).toString());

    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(dialog()->isVisible());
    EXPECT_TRUE(detail("archiveFileText").contains(QStringLiteral("Holiday course.lessonsets.zip")));
    EXPECT_EQ(detail("archiveName"), QStringLiteral("Holiday Spanish"));
    EXPECT_EQ(detail("archiveLessonCount"), QStringLiteral("2 in English, 1 in German"));
    EXPECT_EQ(detail("archiveLanguages"), QStringLiteral("English, German"));
    EXPECT_FALSE(QDir(installed()).exists()) << "nothing happens before the answer";

    dialog()->confirmButton()->click();
    QTest::qWait(10);

    EXPECT_EQ(app->navigator().depth(), 1);
    auto* home = qobject_cast<LessonListScreen*>(app->navigator().top());
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(messageOn(home), ui("lesson_set_loaded_snackbar"));
    EXPECT_EQ(StorageService::instance().getCustomLessonSetPath(), installed());
    // Replacing the set reset the marker score to 0.
    EXPECT_EQ(StorageService::instance().getExerciseScore(QStringLiteral("greetings"), 0), 0);
    // Only the English lessons appear, in their sort order, because the locale is English.
    EXPECT_EQ(lessonCardNames(), (QStringList{QStringLiteral("Saying hello"), QStringLiteral("Saying goodbye")}));
}

TEST_F(OpenArchiveFromDesktopTest, CancelLeavesEverythingAsItWas)
{
    const QStringList before = lessonCardNames();
    openFromCommandLine(course());
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(detail("archiveLessonCount"), QStringLiteral("2 in English, 1 in German"));

    dialog()->cancelButton()->click();
    QTest::qWait(10);

    EXPECT_EQ(dialog(), nullptr);
    EXPECT_FALSE(QDir(installed()).exists());
    EXPECT_FALSE(StorageService::instance().getCustomLessonSetPath().has_value());
    EXPECT_EQ(StorageService::instance().getExerciseScore(QStringLiteral("greetings"), 0), 3);
    EXPECT_EQ(lessonCardNames(), before);
}

TEST_F(OpenArchiveFromDesktopTest, ANewerArchiveReplacesTheOpenQuestionAndARunningExamEnds)
{
    // Opening a second archive while the first dialog is up must replace that dialog.
    openFromCommandLine(course(QStringLiteral("first.lessonsets.zip")));
    const QPointer<OpenArchiveDialog> first = dialog();
    ASSERT_NE(first, nullptr);

    const auto examLesson = LocalizationService::instance().lessons().first();
    ExamProvider::instance().startExam(examLesson, QStringLiteral("Ana"));
    openFromCommandLine(course(QStringLiteral("second.lessonsets.zip")));
    QTest::qWait(10);

    // The first dialog may be deleted or just hidden. QPointer makes the check work in both cases.
    EXPECT_TRUE(first.isNull() || !first->isVisible());
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(detail("archiveFileText").contains(QStringLiteral("second.lessonsets.zip")));
    // A running exam adds a warning to the dialog. Confirming then ends the exam along with
    // replacing the set.
    EXPECT_TRUE(detail("archiveWarningText").contains(QStringLiteral("exam in progress")));
    dialog()->confirmButton()->click();
    QTest::qWait(10);
    EXPECT_FALSE(ExamProvider::instance().isRunning());
    EXPECT_EQ(StorageService::instance().getCustomLessonSetPath(), installed());
}

TEST_F(OpenArchiveFromDesktopTest, RefusedFilesGetTheMenusMessagesAndChangeNothing)
{
    const QString root = environment.root();
    QFile notZip(QDir(root).filePath(QStringLiteral("text.lessonsets.zip")));
    ASSERT_TRUE(notZip.open(QIODevice::WriteOnly));
    notZip.write("not a zip");
    notZip.close();
    // One archive holds only Russian files, so en/ui.json is missing; another is packed under a
    // plain .zip name.
    const QString noEnglish = FolderTree::pack(root, QStringLiteral("noen"),
                                               {{QStringLiteral("ru/ui.json"), "{}"}, {QStringLiteral("ru/r.json"), "{}"}});
    const QString plainZip = FolderTree::pack(root, QStringLiteral("plain"), {{QStringLiteral("en/ui.json"), "{}"}},
                                              QStringLiteral("plain.zip"));

    const struct {
        const char* what;
        QString path;
        QString expectedStart;
    } cases[] = {
        {"a missing file", QDir(root).filePath(QStringLiteral("missing.lessonsets.zip")), ui("failed_to_load_lesson_set_snackbar")},
        {"no archive", notZip.fileName(), ui("failed_to_load_lesson_set_snackbar")},
        {"no en/ui.json", noEnglish, ui("invalid_lesson_set_snackbar")},
        {"a plain .zip", plainZip, ui("invalid_file_snackbar")},
    };
    auto* settings = new SettingsScreen;
    // The messages are read from the settings screen, which must stay on top for every case.
    app->navigator().push(settings);
    for (const auto& c : cases) {
        openFromCommandLine(c.path);
        EXPECT_EQ(dialog(), nullptr) << c.what;
        // Messages are compared by their start, since text may follow the snackbar string.
        EXPECT_TRUE(messageOn(settings).startsWith(c.expectedStart)) << c.what << ": " << messageOn(settings).toStdString();
        EXPECT_EQ(app->navigator().top(), settings) << c.what;
        EXPECT_FALSE(QDir(installed()).exists()) << c.what;
        EXPECT_FALSE(StorageService::instance().getCustomLessonSetPath().has_value()) << c.what;
    }
    EXPECT_EQ(StorageService::instance().getExerciseScore(QStringLiteral("greetings"), 0), 3);
}

TEST(FileArgument, IsTheFirstNonOptionAsAnAbsoluteCleanPath)
{
    const QString current = QDir::currentPath();
    // A relative path is made absolute against the current directory and cleaned, so "sets/../"
    // drops out.
    EXPECT_EQ(AppCommandLine::fileArgument({QStringLiteral("quillpad"), QStringLiteral("sets/../a.lessonsets.zip")}),
              QDir::cleanPath(current + QStringLiteral("/a.lessonsets.zip")));
    // Options are skipped, a file URL is decoded to a local path, and arguments after the first
    // file are ignored.
    EXPECT_EQ(AppCommandLine::fileArgument({QStringLiteral("quillpad"), QStringLiteral("--verbose"),
                                            QStringLiteral("file:///tmp/My%20set.lessonsets.zip"), QStringLiteral("/b")}),
              QStringLiteral("/tmp/My set.lessonsets.zip"));
    // With no argument or only options, there is no file.
    EXPECT_EQ(AppCommandLine::fileArgument({QStringLiteral("quillpad")}), std::nullopt);
    EXPECT_EQ(AppCommandLine::fileArgument({QStringLiteral("quillpad"), QStringLiteral("-x")}), std::nullopt);
}
}  // namespace
