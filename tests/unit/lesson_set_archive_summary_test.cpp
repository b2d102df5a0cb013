// Reading what an archive holds without unpacking it: the name, the locales and the lessons
// of each, counted the way installing and loading the set would see them.
#include "io/archive_error.h"
#include "io/file_system_error.h"
#include "io/lesson_set_archive.h"
#include "support/folder_tree.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
class LessonSetArchiveSummaryTest : public ::testing::Test {
protected:
    // Each archive from a fresh folder of its own.
    QString pack(const FolderTree::Files& files)
    {
        return FolderTree::pack(scratch.path(), QStringLiteral("set%1").arg(++packed), files);
    }

    int packed = 0;

    QTemporaryDir scratch;
};

TEST_F(LessonSetArchiveSummaryTest, CountsTheLessonsOfEveryLocaleFolderWithStrings)
{
    const QString archive = pack({
        {QStringLiteral("en/ui.json"), R"({"app_title":"  Spanish for travellers "})"},
        {QStringLiteral("en/01_greetings.json"), "{}"},
        {QStringLiteral("en/02_numbers.json"), "{}"},
        {QStringLiteral("en/notes.txt"), "not a lesson"},
        {QStringLiteral("en/audio/hola.json"), "{} in a sub-folder: media, not a lesson"},
        {QStringLiteral("en/custom_ui.json"), "{} ends in ui.json: never a lesson"},
        {QStringLiteral("de/ui.json"), R"({"app_title":"Spanisch"})"},
        {QStringLiteral("de/01_greetings.json"), "{}"},
        {QStringLiteral("fr/01_lesson.json"), "{} without fr/ui.json: no locale"},
        {QStringLiteral("ui.json"), "{} at the root: no locale"},
    });

    const LessonSetArchiveSummary summary = LessonSetArchive::summarizeFile(archive);

    EXPECT_EQ(summary.name, QStringLiteral("Spanish for travellers"));
    EXPECT_EQ(summary.locales, (QStringList{QStringLiteral("de"), QStringLiteral("en")}));
    EXPECT_EQ(summary.lessonCount(QStringLiteral("en")), 2);
    EXPECT_EQ(summary.lessonCount(QStringLiteral("de")), 1);
    EXPECT_FALSE(summary.lessonCounts.contains(QStringLiteral("fr")));
    EXPECT_TRUE(summary.isValidLessonSet());
}

TEST_F(LessonSetArchiveSummaryTest, SkipsTheEntriesThatInstallingSkips)
{
    const QString zipPath = scratch.filePath(QStringLiteral("odd.lessonsets.zip"));
    ASSERT_NO_FATAL_FAILURE(FolderTree::zipWithPython(zipPath, R"(
add('en/ui.json', b'{"app_title": "Odd"}')
add('en/', b'')
add('en/real.json', b'{}')
add('en/link.json', b'/etc/passwd', mode=0o120777)
add('../en/outside.json', b'{}')
add('/en/absolute.json', b'{}')
add('en\\windows.json', b'{}')
add('ru/ui.json', b'{}', mode=0o120777)
)"));

    const LessonSetArchiveSummary summary = LessonSetArchive::summarizeFile(zipPath);

    EXPECT_EQ(summary.name, QStringLiteral("Odd"));
    EXPECT_EQ(summary.locales, QStringList{QStringLiteral("en")}) << "a linked ui.json makes no locale";
    // The backslash name is written as en/windows.json, as extract() does.
    EXPECT_EQ(summary.lessonCount(QStringLiteral("en")), 2);
}

TEST_F(LessonSetArchiveSummaryTest, BrokenOrMissingStringsLeaveTheNameEmpty)
{
    const struct {
        const char* why;
        QByteArray uiJson;
    } cases[] = {
        {"malformed JSON", "{\"app_title\": "},
        {"not an object", "[\"app_title\"]"},
        {"title not a text", "{\"app_title\": 3}"},
        {"no title", "{\"teaching\": \"es-ES\"}"},
    };
    for (const auto& c : cases) {
        const QString archive = pack({{QStringLiteral("en/ui.json"), c.uiJson}, {QStringLiteral("en/a.json"), "{}"}});
        const LessonSetArchiveSummary summary = LessonSetArchive::summarizeFile(archive);
        EXPECT_TRUE(summary.name.isEmpty()) << c.why;
        EXPECT_TRUE(summary.isValidLessonSet()) << c.why;
        EXPECT_EQ(summary.lessonCount(QStringLiteral("en")), 1) << c.why;
    }

    const LessonSetArchiveSummary noEnglish =
        LessonSetArchive::summarizeFile(pack({{QStringLiteral("ru/ui.json"), "{}"}, {QStringLiteral("ru/r.json"), "{}"}}));
    EXPECT_FALSE(noEnglish.isValidLessonSet());
    EXPECT_TRUE(noEnglish.name.isEmpty());
    EXPECT_EQ(noEnglish.locales, QStringList{QStringLiteral("ru")});
}

TEST_F(LessonSetArchiveSummaryTest, UnreadableFilesAndLimitsAreErrors)
{
    const QString notZip = scratch.filePath(QStringLiteral("text.lessonsets.zip"));
    QFile file(notZip);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("plain text");
    file.close();
    EXPECT_THROW(LessonSetArchive::summarizeFile(notZip), ArchiveError);
    EXPECT_THROW(LessonSetArchive::summarizeFile(scratch.filePath(QStringLiteral("missing.lessonsets.zip"))),
                 FileSystemError);
    EXPECT_THROW(LessonSetArchive::summarizeFile(scratch.path()), FileSystemError);

    const QString archive = pack({{QStringLiteral("en/ui.json"), QByteArray(2048, ' ') + "{}"},
                                  {QStringLiteral("en/a.json"), "{}"}});
    ArchiveLimits tiny;
    tiny.maxEntryBytes = 1024;
    EXPECT_THROW(LessonSetArchive::summarizeFile(archive, tiny), ArchiveError) << "ui.json is read with the caps";
    tiny = {};
    tiny.maxEntries = 1;
    EXPECT_THROW(LessonSetArchive::summarizeFile(archive, tiny), ArchiveError);
}
}  // namespace
