// The headless lesson set check, run as authors run it: the real quillpad program.
#include "io/lesson_set_archive.h"
#include "support/folder_tree.h"
#include "support/lesson_set_builder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// The exit code and the merged console output of one finished quillpad run.
struct CheckRun {
    int exitCode = -1;
    QString output;
};

// Runs the built quillpad with `arguments`, waiting at most 60 seconds, and returns its exit code
// with stdout and stderr read together as UTF-8.
CheckRun runQuillpad(const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(WORDWELL_QUILLPAD_PATH), arguments);
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAll())};
}

void copyBuiltInSet(const QString& destination)
{
    const QDir source(QStringLiteral(WORDWELL_ASSETS_DIR));
    QDirIterator it(source.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = QDir(destination).filePath(source.relativeFilePath(file));
        // QFile::copy creates no folders, so each target's parent folder is made first.
        QDir().mkpath(QFileInfo(target).absolutePath());
        // Keeps each file's path relative to the assets folder, so the copy has the same layout as
        // the built-in set.
        QFile::copy(file, target);
    }
}

// Gives an empty array when the file cannot be opened, so a missing file fails a comparison
// against expected content.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class CheckCommandTest : public ::testing::Test {
protected:
    // Each test gets its own temporary folder, and the set lives in its "set" subfolder.
    QString setPath() const { return QDir(folder.path()).filePath(QStringLiteral("set")); }
    QTemporaryDir folder;
};

TEST_F(CheckCommandTest, TheBuiltInSetPassesInEveryLocale)
{
    copyBuiltInSet(setPath());
    // The locales found are reported as "de, en" whichever locale is passed with --locale.
    for (const QString& locale : {QStringLiteral("en"), QStringLiteral("de")}) {
        const CheckRun run = runQuillpad({QStringLiteral("--check"), setPath(), QStringLiteral("--locale"), locale});
        EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
        EXPECT_TRUE(run.output.contains(QStringLiteral("OK: 0 problem(s); locales found: de, en"))) << run.output.toStdString();
    }
}

TEST_F(CheckCommandTest, ABrokenSetIsReportedWithItsOwnPathsAndLeftUntouched)
{
    // One loadable lesson and one file, bad.json, that the check must fail to load; ui.json holds
    // only a title.
    LessonSetBuilder(setPath())
        .uiJson(QStringLiteral("en"), R"({"app_title":"Broken set"})")
        .lesson(QStringLiteral("en"), QStringLiteral("good"), 1)
        .file(QStringLiteral("en/bad.json"), R"({"lesson_id":"bad","lesson_name":"Bad","sort_order":"1","exercises":[]})");
    // The file contents and the full entry list are taken before the run, so any write, new file
    // or new folder shows up as a difference.
    const FolderTree::Files before = FolderTree::read(setPath());
    const QStringList entriesBefore = FolderTree::listEverything(setPath());
    const CheckRun run = runQuillpad({QStringLiteral("--check"), setPath()});
    EXPECT_EQ(run.exitCode, 1);
    // The error names the bad file by its absolute path, not by the relative path given on the
    // command line.
    const QString badPath = QFileInfo(setPath() + QStringLiteral("/en/bad.json")).absoluteFilePath();
    EXPECT_TRUE(run.output.contains(QStringLiteral("Error loading lesson from %1 for locale en: ").arg(badPath)))
        << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("lessons loaded for \"en\": 1")));
    EXPECT_EQ(readAll(setPath() + QStringLiteral("/en/ui.json")), QByteArray(R"({"app_title":"Broken set"})"))
        << "the check must not merge defaults into the author's files";
    EXPECT_EQ(FolderTree::read(setPath()), before) << "the folder is checked in place and never written";
    EXPECT_EQ(FolderTree::listEverything(setPath()), entriesBefore);
    // The keys missing from ui.json yield only a note; the single counted problem is the bad
    // lesson.
    EXPECT_TRUE(run.output.contains(QStringLiteral("Note: en/ui.json lacks "))) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("FAILED: 1 problem(s)"))) << "the missing keys are no problem";
}

TEST_F(CheckCommandTest, SetsWithoutEnglishStringsOrLessonsFail)
{
    // Each case builds an incomplete set and names a message the failing check must print.
    struct Case {
        const char* name;
        std::function<void(LessonSetBuilder&)> build;
        const char* expected;
    };
    const QList<Case> cases = {
        {"no en/ui.json", [](LessonSetBuilder& set) { set.lesson(QStringLiteral("en"), QStringLiteral("a"), 1); },
         "not a valid lesson set"},
        {"no lessons", [](LessonSetBuilder& set) { set.uiJson(QStringLiteral("en"), "{}"); },
         "lessons loaded for \"en\": 0"},
    };
    for (const Case& c : cases) {
        // A fresh folder per case keeps one case's files out of the other.
        QTemporaryDir caseFolder;
        LessonSetBuilder set(caseFolder.path());
        c.build(set);
        const CheckRun run = runQuillpad({QStringLiteral("--check"), caseFolder.path()});
        EXPECT_EQ(run.exitCode, 1) << c.name;
        EXPECT_TRUE(run.output.contains(QString::fromUtf8(c.expected))) << c.name << ": " << run.output.toStdString();
    }
}

TEST_F(CheckCommandTest, ArchivesAreCheckedAndUnreadableInputFailsClearly)
{
    copyBuiltInSet(setPath());
    const QString archive = QDir(folder.path()).filePath(QStringLiteral("course.lessonsets.zip"));
    LessonSetArchive::create(setPath(), archive);
    const CheckRun good = runQuillpad({QStringLiteral("--check"), archive});
    EXPECT_EQ(good.exitCode, 0) << good.output.toStdString();

    // The file has the archive suffix but is not a ZIP, so only its content can make the check
    // fail.
    const QString notZip = QDir(folder.path()).filePath(QStringLiteral("fake.lessonsets.zip"));
    QFile fake(notZip);
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("this is not a zip archive");
    fake.close();
    const CheckRun bad = runQuillpad({QStringLiteral("--check"), notZip});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_TRUE(bad.output.contains(QStringLiteral("Cannot check"))) << bad.output.toStdString();

    // A path that does not exist must also end with exit code 1.
    const CheckRun missing = runQuillpad({QStringLiteral("--check"), folder.filePath(QStringLiteral("nowhere"))});
    EXPECT_EQ(missing.exitCode, 1);
}

TEST(CommandLineTest, HelpListsTheOptions)
{
    const CheckRun run = runQuillpad({QStringLiteral("--help")});
    EXPECT_EQ(run.exitCode, 0);
    for (const char* option : {"--check", "--locale", "--help", "--version"})
        EXPECT_TRUE(run.output.contains(QString::fromUtf8(option))) << option;
}
}  // namespace
