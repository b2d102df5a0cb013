/*
 * Drives runApp end to end against a TestEnvironment and a QMainWindow, and checks the outcome and
 * central widget each start-up path leaves behind. The paths are a running MyApp with the built-in
 * lessons, a custom set whose broken file is reported in a dialog after the window shows, a custom
 * set whose strings cannot be loaded and so ends on the FatalStartupScreen, and preferences that
 * throw before anything is built. Each test gets a fresh environment and window from the fixture.
 * useCustomSet and locale_override are written before runApp, because the tests expect runApp to
 * pick them up. The error log at errorLogPath() carries state from run to run, and several tests
 * assert on its contents.
 */
#include "app_main.h"
#include "my_app.h"
#include "platform/memory_preferences_store.h"
#include "screens/error_loading_lessons_dialog.h"
#include "screens/fatal_startup_screen.h"
#include "screens/lesson_list_screen.h"
#include "services/localization_service.h"
#include "services/storage_service.h"
#include "support/lesson_set_builder.h"
#include "support/test_environment.h"
#include "widgets/card_list_view.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// A preferences store whose open() throws, so that start-up preparation fails.
// UnusablePreferencesStopStartUpWithAnError looks for this message in outcome.error.
class UnusablePreferences : public MemoryPreferencesStore {
public:
    void open() override { throw std::runtime_error("preferences are locked"); }
};

// Returns the file's bytes, or an empty array when the file cannot be opened, so a missing log and
// an emptied log both read as empty.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class StartupTest : public ::testing::Test {
protected:
    // LessonSetBuilder writes into this folder and useCustomSet points the preferences at it, so
    // both must use this same path.
    QString customRoot() const { return QDir(environment.documents()).filePath(QStringLiteral("lessonsets")); }
    void useCustomSet() { environment.preferences().setString(QStringLiteral("custom_lesson_set_path"), customRoot()); }
    // Null when the central widget is anything other than a FatalStartupScreen, including when no
    // central widget is set.
    FatalStartupScreen* fatalScreen() { return qobject_cast<FatalStartupScreen*>(window.centralWidget()); }

    TestEnvironment environment;
    QMainWindow window;
};

TEST_F(StartupTest, FirstStartShowsTheBuiltInLessonsUnderTheSetsTitle)
{
    // No preferences are written, so this run uses the built-in lesson set.
    const StartupOutcome outcome = runApp(environment.registry(), window);
    ASSERT_EQ(outcome.state, StartupOutcome::State::Running) << outcome.error.toStdString();
    ASSERT_NE(qobject_cast<MyApp*>(window.centralWidget()), nullptr);
    EXPECT_FALSE(window.windowTitle().isEmpty());
    // A title equal to the key "app_title" would mean the lookup fell back to the key, as
    // TitleFallsBackToTheKeyWhenTheStringsHaveNoTitle shows.
    EXPECT_NE(window.windowTitle(), QStringLiteral("app_title"));
    window.show();
    auto* lessons = window.findChild<CardListView*>(QStringLiteral("lessonList"));
    ASSERT_NE(lessons, nullptr);
    // The list fills after the window is shown, so the count is polled for up to ten seconds
    // rather than checked once.
    QTRY_VERIFY_WITH_TIMEOUT(lessons->model()->rowCount() >= 3, 10000);
    // The fake speech engine records each request as a text call, and the built-in set is expected
    // to set the taught language to es-ES.
    EXPECT_TRUE(environment.speech().calls.contains(QStringLiteral("language:es-ES")))
        << environment.speech().calls.join(QLatin1Char(' ')).toStdString();
    // An error log file exists after a clean start as well.
    EXPECT_TRUE(QFile::exists(environment.errorLogPath()));
}

TEST_F(StartupTest, ProblemsOfTheLessonsReadAfterTheFirstFrameAreReportedOnce)
{
    // One good lesson plus a file that is not valid JSON, so start-up still runs with one lesson
    // and one logged problem.
    LessonSetBuilder(customRoot())
        .uiJson(QStringLiteral("en"), R"({"app_title":"Course","teaching":"es-ES"})")
        .lesson(QStringLiteral("en"), QStringLiteral("a"), 1)
        .file(QStringLiteral("en/broken.json"), "{ broken");
    useCustomSet();
    // Pins the locale to en, so the en folder written above is the one that is read.
    environment.preferences().setString(QStringLiteral("locale_override"), QStringLiteral("en"));
    ASSERT_EQ(runApp(environment.registry(), window).state, StartupOutcome::State::Running);
    window.show();
    // The dialog only appears after the window is shown, hence the polling wait.
    QTRY_VERIFY_WITH_TIMEOUT(window.findChild<ErrorLoadingLessonsDialog*>() != nullptr, 10000);
    const QStringList shown = window.findChild<ErrorLoadingLessonsDialog*>()->shownEntries();
    // Exactly one entry, for the broken file, even though the log is read after the first frame.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().startsWith(QStringLiteral("Error loading lesson in lesson file for locale en: ")));
    EXPECT_EQ(window.findChild<CardListView*>(QStringLiteral("lessonList"))->model()->rowCount(), 1);
    // Showing the dialog empties the error log, so the same problem is not reported on the next
    // start.
    EXPECT_TRUE(readAll(environment.errorLogPath()).isEmpty()) << "the log is cleared once shown";
}

// A stale entry from an earlier run is written before runApp. The run's outcome is not checked,
// only that the log is empty afterwards.
TEST_F(StartupTest, ALeftOverErrorLogIsEmptiedBeforeLoading)
{
    QFile old(environment.errorLogPath());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("entry of an earlier run\n");
    old.close();
    runApp(environment.registry(), window);
    EXPECT_TRUE(readAll(environment.errorLogPath()).isEmpty());
}

TEST_F(StartupTest, TitleFallsBackToTheKeyWhenTheStringsHaveNoTitle)
{
    // Switching locales merges nothing, so a locale without "app_title" really lacks it.
    LessonSetBuilder(customRoot())
        .uiJson(QStringLiteral("en"), R"({"teaching":"es-ES"})")
        .uiJson(QStringLiteral("de"), R"({"teaching":"es-ES"})")
        .lesson(QStringLiteral("en"), QStringLiteral("a"), 1);
    useCustomSet();
    ASSERT_EQ(runApp(environment.registry(), window).state, StartupOutcome::State::Running);
    // title() is read after the switch, so it reflects the de strings, which have no app_title.
    LocalizationService::instance().switchLocale(QStringLiteral("de"));
    EXPECT_EQ(MyApp::title(), QStringLiteral("app_title"));
}

TEST_F(StartupTest, LoadFailureShowsTheLoggedEntriesOnTheFatalScreen)
{
    // With app_title given as the number 42 and a file that is not JSON, the run is expected to
    // end Failed with a log entry for the broken file.
    LessonSetBuilder(customRoot())
        .uiJson(QStringLiteral("en"), R"({"app_title":42})")
        .file(QStringLiteral("en/broken.json"), "{not json");
    useCustomSet();
    environment.preferences().setString(QStringLiteral("locale_override"), QStringLiteral("en"));
    const StartupOutcome outcome = runApp(environment.registry(), window);
    ASSERT_EQ(outcome.state, StartupOutcome::State::Failed);
    FatalStartupScreen* screen = fatalScreen();
    ASSERT_NE(screen, nullptr);
    // When the log has entries, fatalErrorDetails shows them.
    const QString details = screen->findChild<QPlainTextEdit*>(QStringLiteral("fatalErrorDetails"))->toPlainText();
    EXPECT_TRUE(details.contains(QStringLiteral("Error loading lesson from"))) << details.toStdString();
    EXPECT_TRUE(details.contains(QStringLiteral("broken.json")));
}

TEST_F(StartupTest, LoadFailureWithAnEmptyLogShowsTheErrorAndCopiesItWithTheLog)
{
    // Same non-string title, but the only lesson is valid, so the log stays empty and the details
    // fall back to the exception text and its stack.
    LessonSetBuilder(customRoot())
        .uiJson(QStringLiteral("en"), R"({"app_title":42})")
        .lesson(QStringLiteral("en"), QStringLiteral("a"), 1);
    useCustomSet();
    environment.preferences().setString(QStringLiteral("locale_override"), QStringLiteral("en"));
    ASSERT_EQ(runApp(environment.registry(), window).state, StartupOutcome::State::Failed);
    FatalStartupScreen* screen = fatalScreen();
    ASSERT_NE(screen, nullptr);
    const QString details = screen->findChild<QPlainTextEdit*>(QStringLiteral("fatalErrorDetails"))->toPlainText();
    EXPECT_TRUE(details.startsWith(QStringLiteral("No specific error log content available. Error: Exception: ")))
        << details.toStdString();
    EXPECT_TRUE(details.contains(QStringLiteral("\nStack: ")));

    auto* copy = screen->findChild<QWidget*>(QStringLiteral("copyErrorDetailsButton"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->accessibleName(), QStringLiteral("Copy error details"));
    // invokeMethod calls the button's click slot directly, so no mouse position or mapped window
    // is needed.
    QMetaObject::invokeMethod(copy, "click");
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith(QStringLiteral("Error: Exception: ")));
    EXPECT_TRUE(copied.contains(QStringLiteral("\nStack: ")));
    // The copied text ends with an empty "Log: " section because nothing was logged.
    EXPECT_TRUE(copied.endsWith(QStringLiteral("\nLog: ")));
}

TEST(StartupPreparationTest, UnusablePreferencesStopStartUpWithAnError)
{
    // This test is not a StartupTest, because that fixture's environment builds a usable
    // preferences store; here the throwing store is passed in instead.
    TestEnvironment environment(std::make_unique<UnusablePreferences>());
    QMainWindow window;
    const StartupOutcome outcome = runApp(environment.registry(), window);
    EXPECT_EQ(outcome.state, StartupOutcome::State::PreparationFailed);
    EXPECT_TRUE(outcome.error.contains(QStringLiteral("preferences are locked")));
    // Preparation fails before any screen is set, so the window has no central widget.
    EXPECT_EQ(window.centralWidget(), nullptr);
}
}  // namespace
