// `quillpad --install`, run as a teacher's setup script runs it: a real program with its own
// home folder, so the real preferences file and documents folder are used.
#include "io/lesson_set_archive.h"
#include "support/lesson_set_builder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Each test has its own home folder for the program's preferences and documents, and a separate
// folder for the archives it builds.
class InstallCommandTest : public ::testing::Test {
protected:
    struct Run {
        int exitCode = -1;
        QString output;
    };

    // Runs `quillpad --install archive` with HOME and the XDG config and cache folders inside the
    // temporary home, waiting at most 60 seconds.
    Run install(const QString& archive)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral(".cache")));
        // Dropped so that the documents folder is not taken from the environment of whoever runs
        // the tests; the tests then expect Documents below the temporary home.
        environment.remove(QStringLiteral("XDG_DOCUMENTS_DIR"));
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral(WORDWELL_QUILLPAD_PATH), {QStringLiteral("--install"), archive});
        process.waitForFinished(60000);
        return {process.exitCode(), QString::fromUtf8(process.readAll())};
    }

    QString installedFolder() const { return home.filePath(QStringLiteral("Documents/lessonsets")); }
    // Reads the recorded set path straight from the program's INI preferences file; the value is
    // empty if nothing was recorded.
    QString storedPath() const
    {
        QSettings settings(home.filePath(QStringLiteral(".config/Wordwell/Wordwell.conf")), QSettings::IniFormat);
        return settings.value(QStringLiteral("preferences/custom_lesson_set_path")).toString();
    }
    // Builds a one-lesson set and packs it as NAME.lessonsets.zip; with `valid` false the set has
    // no en/ui.json, which makes it invalid.
    QString archive(const QString& name, bool valid)
    {
        const QString source = folder.filePath(name + QStringLiteral("_source"));
        LessonSetBuilder set(source);
        if (valid)
            set.uiJson(QStringLiteral("en"), R"({"app_title":"Classroom set"})");
        set.lesson(QStringLiteral("en"), QStringLiteral("first"), 1);
        const QString path = folder.filePath(name + QStringLiteral(".lessonsets.zip"));
        LessonSetArchive::create(source, path);
        return path;
    }

    QTemporaryDir home;
    QTemporaryDir folder;
};

TEST_F(InstallCommandTest, InstallsTheArchiveAndRecordsIt)
{
    const Run run = install(archive(QStringLiteral("classroom"), true));
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(QFile::exists(installedFolder() + QStringLiteral("/en/ui.json")));
    EXPECT_TRUE(QFile::exists(installedFolder() + QStringLiteral("/en/first.json")));
    // The preference holds "text:" followed by the absolute path of the installed folder.
    EXPECT_EQ(storedPath(), QStringLiteral("text:") + QDir(installedFolder()).absolutePath());
}

TEST_F(InstallCommandTest, AnInvalidArchiveFailsAndKeepsTheInstalledSet)
{
    ASSERT_EQ(install(archive(QStringLiteral("good"), true)).exitCode, 0);
    // The installed ui.json is kept to show that later failed installs leave it unchanged.
    const QByteArray before = [&] {
        QFile file(installedFolder() + QStringLiteral("/en/ui.json"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    const Run invalid = install(archive(QStringLiteral("broken"), false));
    EXPECT_EQ(invalid.exitCode, 1);
    EXPECT_FALSE(invalid.output.isEmpty());
    // good.zip was never created and lacks the .lessonsets.zip suffix; it must also fail with exit
    // code 1.
    const Run wrongName = install(folder.filePath(QStringLiteral("good.zip")));
    EXPECT_EQ(wrongName.exitCode, 1);

    QFile after(installedFolder() + QStringLiteral("/en/ui.json"));
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
    // The recorded path still points at the first, good install.
    EXPECT_EQ(storedPath(), QStringLiteral("text:") + QDir(installedFolder()).absolutePath());
}
}  // namespace
