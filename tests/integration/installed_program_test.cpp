// The installed application: `cmake --install` into a temporary prefix, then the installed
// program runs from there, outside the source and build trees, and its desktop integration
// files are where the desktop looks for them.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// The exit code and merged output of one finished process, or -1 if it was killed or crashed.
struct ProcessResult {
    int exitCode = -1;
    QString output;
};

// Runs `program` with `environment`, allowing 120 seconds before it is killed.
ProcessResult run(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        process.kill();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll())};
}

class InstalledProgramTest : public ::testing::Test {
protected:
    // Every test installs the build into a fresh temporary prefix with `cmake --install`, with
    // HOME and the config and cache folders kept inside a temporary home.
    void SetUp() override
    {
        ASSERT_TRUE(prefix.isValid());
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral(".cache")));
        const ProcessResult install = run(QStringLiteral(WORDWELL_CMAKE_COMMAND),
                                {QStringLiteral("--install"), QStringLiteral(WORDWELL_BUILD_DIR), QStringLiteral("--prefix"),
                                 prefix.path()},
                                environment);
        ASSERT_EQ(install.exitCode, 0) << install.output.toStdString();
    }

    QString installed(const QString& relativePath) const { return QDir(prefix.path()).filePath(relativePath); }

    QTemporaryDir prefix;
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
};

TEST_F(InstalledProgramTest, PutsEveryPartWhereTheDesktopLooks)
{
    // Each path is relative to the prefix and must be a regular file there.
    const QStringList expected = {
        QStringLiteral("bin/quillpad"),
        QStringLiteral("bin/wordwell-server"),
        QStringLiteral("share/applications/app.wordwell.Wordwell.desktop"),
        QStringLiteral("share/metainfo/app.wordwell.Wordwell.metainfo.xml"),
        QStringLiteral("share/mime/packages/app.wordwell.Wordwell.xml"),
        QStringLiteral("share/icons/hicolor/scalable/apps/app.wordwell.Wordwell.svg"),
        QStringLiteral("share/icons/hicolor/48x48/apps/app.wordwell.Wordwell.png"),
        QStringLiteral("share/icons/hicolor/128x128/apps/app.wordwell.Wordwell.png"),
        QStringLiteral("share/icons/hicolor/256x256/apps/app.wordwell.Wordwell.png"),
        QStringLiteral("share/man/man1/quillpad.1.gz"),
        QStringLiteral("share/man/man1/wordwell-server.1.gz"),
        QStringLiteral("share/doc/wordwell/copyright"),
    };
    for (const QString& path : expected)
        EXPECT_TRUE(QFileInfo(installed(path)).isFile()) << path.toStdString();
    // Both programs must also carry execute permission.
    EXPECT_TRUE(QFileInfo(installed(QStringLiteral("bin/quillpad"))).isExecutable());
    EXPECT_TRUE(QFileInfo(installed(QStringLiteral("bin/wordwell-server"))).isExecutable());
    // App lies in a folder of its own below the library folder, not among the system's libraries.
    QDirIterator libraries(installed(QStringLiteral("lib")), {QStringLiteral("libApp.so")}, QDir::Files,
                           QDirIterator::Subdirectories);
    // An ASSERT, because next() on an empty iterator yields no usable path.
    ASSERT_TRUE(libraries.hasNext());
    EXPECT_EQ(QFileInfo(libraries.next()).dir().dirName(), QStringLiteral("wordwell"));
}

TEST_F(InstalledProgramTest, TheInstalledProgramRunsWithItsOwnLibrary)
{
    // The dynamic loader names every library it initialises: App must come from the prefix.
    QProcessEnvironment traced = environment;
    // With LD_DEBUG=libs the glibc loader prints a "calling init:" line with the full path of each
    // library it initialises.
    traced.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("libs"));
    const ProcessResult version = run(installed(QStringLiteral("bin/quillpad")), {QStringLiteral("--version")}, traced);
    EXPECT_EQ(version.exitCode, 0) << version.output.toStdString();
    EXPECT_TRUE(version.output.contains(QStringLiteral("quillpad 1."))) << version.output.toStdString();
    // Captures the full path of libApp.so from the loader's trace.
    const QRegularExpression appLibrary(QStringLiteral("calling init: (\\S*/libApp\\.so)"));
    const QRegularExpressionMatch loaded = appLibrary.match(version.output);
    ASSERT_TRUE(loaded.hasMatch()) << version.output.toStdString();
    // The library must come from the temporary prefix, not from the build tree or a system folder.
    EXPECT_TRUE(loaded.captured(1).startsWith(prefix.path())) << loaded.captured(1).toStdString();

    // The installed program must check the built-in set successfully and print a report.
    const ProcessResult check = run(installed(QStringLiteral("bin/quillpad")),
                          {QStringLiteral("--check"), QStringLiteral(WORDWELL_ASSETS_DIR)}, environment);
    EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
    EXPECT_FALSE(check.output.isEmpty());
}
}  // namespace
