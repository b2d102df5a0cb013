// A second `quillpad FILE` while Wordwell is open hands FILE to the open window and ends,
// as when a teacher's archive is double-clicked with the application already running. Both
// are the real program with a home and runtime folder of their own.
#include "io/lesson_set_archive.h"
#include "support/lesson_set_builder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Runs the real program with its own home, config, cache, data and runtime folders; `window` is
// the first instance, kept running across the test and stopped in TearDown.
class HandOverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        runtime = home.filePath(QStringLiteral("runtime"));
        ASSERT_TRUE(QDir().mkpath(runtime));
        // The runtime folder gets owner-only access, the mode the XDG base directory rules require
        // of XDG_RUNTIME_DIR.
        ASSERT_TRUE(QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral(".cache")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        // The offscreen platform lets the window start without a display.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Dropped so that the documents folder is not taken from the environment of whoever runs
        // the tests.
        environment.remove(QStringLiteral("XDG_DOCUMENTS_DIR"));
    }

    // Stops a window still running after the test: first politely, then by kill after 10 seconds.
    void TearDown() override
    {
        if (window.state() != QProcess::NotRunning) {
            window.terminate();
            if (!window.waitForFinished(10000))
                window.kill();
        }
    }

    // Starts quillpad in `process` with the fixture's environment and merged output, optionally in
    // `workingFolder`.
    void start(QProcess& process, const QStringList& arguments, const QString& workingFolder = {})
    {
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        if (!workingFolder.isEmpty())
            process.setWorkingDirectory(workingFolder);
        process.start(QStringLiteral(WORDWELL_QUILLPAD_PATH), arguments);
    }

    // Waits, while collecting the open window's console, until it holds `text`.
    bool windowSays(const QString& text, int milliseconds)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < milliseconds) {
            windowOutput += QString::fromUtf8(window.readAll());
            if (windowOutput.contains(text))
                return true;
            window.waitForReadyRead(100);
        }
        return false;
    }

    // The socket the open window creates in the runtime folder; its appearance shows the window is
    // ready to take files.
    QString socketPath() const { return QDir(runtime).filePath(QStringLiteral("wordwell-quillpad.socket")); }

    QTemporaryDir home;
    QString runtime;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QProcess window;
    QString windowOutput;
};

TEST_F(HandOverTest, ASecondStartHandsTheArchiveToTheOpenWindow)
{
    const QString downloads = home.filePath(QStringLiteral("Downloads"));
    LessonSetBuilder(home.filePath(QStringLiteral("course")))
        .uiJson(QStringLiteral("en"), R"({"app_title":"Handed over"})")
        .lesson(QStringLiteral("en"), QStringLiteral("first"), 1);
    ASSERT_TRUE(QDir().mkpath(downloads));
    LessonSetArchive::create(home.filePath(QStringLiteral("course")),
                             QDir(downloads).filePath(QStringLiteral("course.lessonsets.zip")));

    start(window, {});
    QElapsedTimer clock;
    clock.start();
    // Waits until the socket exists, the window has exited, or 60 seconds pass, whichever comes
    // first.
    while (!QFileInfo::exists(socketPath()) && window.state() != QProcess::NotRunning && clock.elapsed() < 60000)
        QTest::qWait(50);
    // If the socket never appeared, the window's output is printed to show why.
    ASSERT_TRUE(QFileInfo::exists(socketPath())) << QString::fromUtf8(window.readAll()).toStdString();

    // Started from the archive's folder with a relative name, as a file manager may do.
    QProcess second;
    // Run from the Downloads folder with a bare file name, so the hand-over must turn it into an
    // absolute path.
    start(second, {QStringLiteral("course.lessonsets.zip")}, downloads);
    ASSERT_TRUE(second.waitForFinished(30000));
    const QString secondOutput = QString::fromUtf8(second.readAll());
    EXPECT_EQ(second.exitCode(), 0) << secondOutput.toStdString();
    // The second instance must end by itself with exit code 0 and report the hand-over.
    EXPECT_TRUE(secondOutput.contains(QStringLiteral("Handed"))) << secondOutput.toStdString();

    const QString archive = QDir(downloads).filePath(QStringLiteral("course.lessonsets.zip"));
    // The open window reports the archive by its absolute path in Downloads, not the relative name
    // it was given.
    EXPECT_TRUE(windowSays(QStringLiteral("Asked to open the lesson set archive ") + archive, 10000))
        << windowOutput.toStdString();
    EXPECT_EQ(window.state(), QProcess::Running) << "one window, still open";
    // Only the question is asked; Documents/lessonsets must not exist yet.
    EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral("Documents/lessonsets"))))
        << "nothing is installed before the user says yes";
}
}  // namespace
