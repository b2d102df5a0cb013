/*
 * Tests InstalledLessonSet, which keeps a single lesson set in the "lessonsets" folder of the
 * documents directory. It replaces that set from a zip archive, given as a file or as bytes, or
 * from the built-in assets, using the sibling folders "lessonsets.staging" and
 * "lessonsets.previous". cleanUpLeftovers repairs what an interrupted install leaves behind. Each
 * test writes trees with FolderTree, runs an install or clean-up, and compares the tree read back
 * together with the top-level listing of the documents folder, so a staging or backup folder that
 * stays behind is caught. Refused archives must throw one of three error types and leave the
 * documents folder as it was, whether or not a set was installed.
 */
#include "services/installed_lesson_set.h"

#include "io/archive_error.h"
#include "io/asset_bundle.h"
#include "io/file_system_error.h"
#include "io/lesson_set_archive.h"
#include "services/invalid_lesson_set_error.h"
#include "support/folder_tree.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

// Holds every byte value 0 to 255 once, so binary media has to survive unchanged.
QByteArray binaryBytes()
{
    QByteArray bytes;
    for (int value = 0; value < 256; ++value)
        bytes.append(static_cast<char>(value));
    return bytes;
}

// The set the user had installed before.
FolderTree::Files oldSet()
{
    return {
        {QStringLiteral("en/ui.json"), QByteArrayLiteral(R"({"app_title":"Old"})")},
        {QStringLiteral("en/old_lesson.json"), QByteArrayLiteral(R"({"lesson_id":"old"})")},
        {QStringLiteral("media/old.bin"), binaryBytes()},
    };
}

// The set an archive brings: a non-ASCII name, binary media, an empty and a hidden file.
FolderTree::Files newSet()
{
    return {
        {QStringLiteral("en/ui.json"), QByteArrayLiteral(R"({"app_title":"New"})")},
        {QStringLiteral("de/Übung.json"), QStringLiteral(R"({"lesson_name":"Grüße"})").toUtf8()},
        {QStringLiteral("audio/clip.mp3"), binaryBytes().repeated(8)},
        {QStringLiteral("notes/empty.txt"), QByteArray()},
        {QStringLiteral(".hidden"), QByteArrayLiteral("hidden")},
    };
}

// Runs Python with `add(name, data, mode)` writing entries into the ZIP at sys.argv[1] the way
// hostile or unusual tools do; sys.argv[2] is `argument`.
QString writeBytes(const QString& path, const QByteArray& bytes)
{
    // Writes the bytes as they are and returns the path, so a case can use raw text, an empty file
    // or a cut archive as its input; a failed open is reported but the path is still returned.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
    return path;
}

class InstalledLessonSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Archives are built in root/scratch, separate from the documents folder that the tests
        // list.
        ASSERT_TRUE(QDir().mkpath(scratch()));
        installed = InstalledLessonSet::folder();
    }

    QString documents() const { return environment.documents(); }
    QString scratch() const { return QDir(environment.root()).filePath(QStringLiteral("scratch")); }
    // Hidden and system entries are listed too, so a hidden leftover folder would make the
    // comparison fail.
    QStringList documentsTopLevel() const
    {
        return QDir(documents())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    }

    TestEnvironment environment;
    QString installed;
};

TEST_F(InstalledLessonSetTest, FoldersLieInTheDocumentsDirectory)
{
    const QDir dir(documents());
    EXPECT_EQ(InstalledLessonSet::folder(), dir.filePath(QStringLiteral("lessonsets")));
    EXPECT_EQ(InstalledLessonSet::stagingFolder(), dir.filePath(QStringLiteral("lessonsets.staging")));
    EXPECT_EQ(InstalledLessonSet::previousFolder(), dir.filePath(QStringLiteral("lessonsets.previous")));
}

TEST_F(InstalledLessonSetTest, ArchiveReplacesTheInstalledSetExactly)
{
    const QString zipPath = FolderTree::pack(scratch(), QStringLiteral("new"), newSet());
    // Both install paths run in turn, each one starting from a freshly written old set.
    const QList<std::pair<const char*, std::function<void()>>> ways = {
        {"from a file", [&] { InstalledLessonSet::installArchiveFile(zipPath); }},
        {"from memory", [&] { InstalledLessonSet::installArchive(FolderTree::readBytes(zipPath)); }},
    };
    for (const auto& [name, install] : ways) {
        ASSERT_TRUE(QDir(installed).removeRecursively());
        ASSERT_NO_FATAL_FAILURE(FolderTree::write(installed, oldSet()));
        install();
        // old_lesson.json and media/old.bin are not in the new set, so any file kept from the old
        // set makes the trees differ.
        EXPECT_EQ(FolderTree::read(installed), newSet()) << name << ": no file of the old set may stay";
        // Only "lessonsets" may remain at the top level, so the staging and previous folders must
        // both be gone.
        EXPECT_EQ(documentsTopLevel(), QStringList{QStringLiteral("lessonsets")}) << name;
    }
}

TEST_F(InstalledLessonSetTest, FirstInstallCreatesTheFolder)
{
    InstalledLessonSet::installArchiveFile(FolderTree::pack(scratch(), QStringLiteral("new"), newSet()));
    EXPECT_EQ(FolderTree::read(installed), newSet());
    EXPECT_EQ(documentsTopLevel(), QStringList{QStringLiteral("lessonsets")});
}

TEST_F(InstalledLessonSetTest, BuiltInSetIsCopiedWithEveryAsset)
{
    ASSERT_NO_FATAL_FAILURE(FolderTree::write(installed, oldSet()));
    // Checks that the bundled assets include the English strings file that a valid set needs, as
    // the NoEnglishStrings case shows.
    ASSERT_TRUE(AssetBundle::manifest().contains(QStringLiteral("assets/en/ui.json")));
    InstalledLessonSet::installBuiltInSet();
    EXPECT_EQ(FolderTree::read(installed), FolderTree::builtIn());
    EXPECT_EQ(documentsTopLevel(), QStringList{QStringLiteral("lessonsets")});
}

// Removing the old set must remove a link in its place, never the folder the link points at.
TEST_F(InstalledLessonSetTest, LinkInPlaceOfTheSetIsReplacedWithoutTouchingItsTarget)
{
    const QString elsewhere = QDir(scratch()).filePath(QStringLiteral("elsewhere"));
    ASSERT_NO_FATAL_FAILURE(FolderTree::write(elsewhere, oldSet()));
    // installed is made a symbolic link to a folder holding the old set.
    ASSERT_TRUE(QFile::link(elsewhere, installed));

    InstalledLessonSet::installArchiveFile(FolderTree::pack(scratch(), QStringLiteral("new"), newSet()));
    EXPECT_FALSE(QFileInfo(installed).isSymLink());
    EXPECT_EQ(FolderTree::read(installed), newSet());
    // The folder the link pointed at still holds the old set, so only the link was replaced.
    EXPECT_EQ(FolderTree::read(elsewhere), oldSet());
    EXPECT_EQ(documentsTopLevel(), QStringList{QStringLiteral("lessonsets")});
}

// Archives that must not replace the installed set.
enum class Refusal { InvalidSet, BrokenArchive, FileError };

struct RefusedCase {
    const char* name;
    // Builds the archive inside the scratch folder and returns its path; documents is passed for
    // entries that aim at the installed set.
    std::function<QString(const QString& scratch, const QString& documents)> build;
    Refusal refusal;
    // Default limits apply unless a case sets its own, as ZipBomb does.
    ArchiveLimits limits = {};
};

void PrintTo(const RefusedCase& refusedCase, std::ostream* out)
{
    *out << refusedCase.name;
}

// Maps the thrown exception type to a Refusal and returns nothing when the install succeeds; other
// exception types pass through to the test.
std::optional<Refusal> refusalOf(const std::function<void()>& install)
{
    try {
        install();
    } catch (const InvalidLessonSetError&) {
        return Refusal::InvalidSet;
    } catch (const ArchiveError&) {
        return Refusal::BrokenArchive;
    } catch (const FileSystemError&) {
        return Refusal::FileError;
    }
    return std::nullopt;
}

class RefusedArchiveTest : public InstalledLessonSetTest,
                           public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedArchiveTest, LeavesTheInstalledSetAsItWas)
{
    const QString zipPath = GetParam().build(scratch(), documents());
    // The lambda captures by reference and runs twice: once over an installed set and once with
    // none.
    const auto install = [&] { InstalledLessonSet::installArchiveFile(zipPath, GetParam().limits); };

    ASSERT_NO_FATAL_FAILURE(FolderTree::write(installed, oldSet()));
    EXPECT_EQ(refusalOf(install), GetParam().refusal);
    EXPECT_EQ(FolderTree::read(installed), oldSet());
    // listEverything gives every path under documents with a trailing "/" for folders, so this
    // also catches files that hostile entries wrote outside the set.
    EXPECT_EQ(FolderTree::listEverything(documents()),
              (QStringList{"lessonsets/", "lessonsets/en/", "lessonsets/en/old_lesson.json",
                           "lessonsets/en/ui.json", "lessonsets/media/", "lessonsets/media/old.bin"}))
        << "no staging or backup folder and nothing that escaped";

    // Without any set installed there is still none afterwards.
    ASSERT_TRUE(QDir(installed).removeRecursively());
    EXPECT_EQ(refusalOf(install), GetParam().refusal);
    // With nothing installed beforehand, a refused install leaves the documents folder empty
    // rather than creating "lessonsets".
    EXPECT_EQ(documentsTopLevel(), QStringList{});
}

INSTANTIATE_TEST_SUITE_P(
    InstalledLessonSet, RefusedArchiveTest,
    ::testing::Values(
        RefusedCase{"NoEnglishStrings",
                    [](const QString& scratch, const QString&) {
                        // An en folder without ui.json; the strings file only exists under de.
                        return FolderTree::pack(
                            scratch, QStringLiteral("set"),
                            {{QStringLiteral("de/ui.json"), "{}"}, {QStringLiteral("en/a.json"), "{}"}});
                    },
                    Refusal::InvalidSet},
        RefusedCase{"UiJsonIsAFolder",
                    [](const QString& scratch, const QString&) {
                        const QString zip = QDir(scratch).filePath(QStringLiteral("folder.lessonsets.zip"));
                        // en/ui.json is a directory entry holding a file, not a file itself.
                        FolderTree::zipWithPython(zip,
                                          QStringLiteral("add('en/ui.json/')\nadd('en/ui.json/x', b'{}')"));
                        return zip;
                    },
                    Refusal::InvalidSet},
        RefusedCase{"OnlyEntriesThatEscapeOrLink",
                    [](const QString& scratch, const QString& documents) {
                        const QString zip = QDir(scratch).filePath(QStringLiteral("hostile.lessonsets.zip"));
                        // Entries climb out with "../", name an absolute path into the documents
                        // folder (passed as sys.argv[2]), or are symbolic links (file type
                        // 0o120000 in the mode). The expected refusal is an invalid set, not a
                        // broken archive.
                        FolderTree::zipWithPython(
                            zip,
                            QStringLiteral("add('../lessonsets/en/ui.json', b'{\"pwned\":1}')\n"
                                           "add('../evil.txt', b'evil')\n"
                                           "add(sys.argv[2] + '/lessonsets/media/old.bin', b'evil')\n"
                                           "add('en/ui.json', b'/etc/passwd', mode=0o120777)"),
                            documents);
                        return zip;
                    },
                    Refusal::InvalidSet},
        RefusedCase{"NotAZip",
                    [](const QString& scratch, const QString&) {
                        // Plain text, an empty file and the first half of a valid archive all fail
                        // as broken archives.
                        return writeBytes(QDir(scratch).filePath(QStringLiteral("text.lessonsets.zip")),
                                          "just some text, no archive");
                    },
                    Refusal::BrokenArchive},
        RefusedCase{"EmptyFile",
                    [](const QString& scratch, const QString&) {
                        return writeBytes(QDir(scratch).filePath(QStringLiteral("empty.lessonsets.zip")), {});
                    },
                    Refusal::BrokenArchive},
        RefusedCase{"Truncated",
                    [](const QString& scratch, const QString&) {
                        const QByteArray whole =
                            FolderTree::readBytes(FolderTree::pack(scratch, QStringLiteral("set"), newSet()));
                        return writeBytes(QDir(scratch).filePath(QStringLiteral("cut.lessonsets.zip")),
                                          whole.left(whole.size() / 2));
                    },
                    Refusal::BrokenArchive},
        RefusedCase{"ZipBomb",
                    [](const QString& scratch, const QString&) {
                        const QString zip = QDir(scratch).filePath(QStringLiteral("bomb.lessonsets.zip"));
                        // Four MiB of zeros exceed the 1 MiB limits set for this case, so the
                        // archive is refused as broken before any set is replaced.
                        FolderTree::zipWithPython(zip,
                                          QStringLiteral("add('en/ui.json', b'{}')\n"
                                                         "add('media/zeros.bin', bytes(4 * 1024 * 1024))"));
                        return zip;
                    },
                    Refusal::BrokenArchive,
                    ArchiveLimits{.maxTotalBytes = 1024 * 1024, .maxEntryBytes = 1024 * 1024}},
        RefusedCase{"MissingFile",
                    [](const QString& scratch, const QString&) {
                        // The path is never written, so opening it fails with a FileSystemError.
                        return QDir(scratch).filePath(QStringLiteral("gone.lessonsets.zip"));
                    },
                    Refusal::FileError},
        // "en" arrives as a file, so the folder "en" for "en/ui.json" cannot be made.
        RefusedCase{"FileWhereAFolderGoes",
                    [](const QString& scratch, const QString&) {
                        const QString zip = QDir(scratch).filePath(QStringLiteral("clash.lessonsets.zip"));
                        FolderTree::zipWithPython(zip,
                                          QStringLiteral("add('en', b'a file')\nadd('en/ui.json', b'{}')"));
                        return zip;
                    },
                    Refusal::FileError}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// What a crash can leave in the documents folder, and what the next start makes of it.
struct LeftoverCase {
    const char* name;
    // Paths here are relative to the documents folder, so each tree names the folder it belongs
    // to.
    FolderTree::Files before; // paths relative to the documents folder
    FolderTree::Files after;
};

void PrintTo(const LeftoverCase& leftoverCase, std::ostream* out)
{
    *out << leftoverCase.name;
}

// Puts every path of the tree under folder by prefixing "folder/".
FolderTree::Files under(const QString& folder, const FolderTree::Files& tree)
{
    FolderTree::Files placed;
    for (auto it = tree.begin(); it != tree.end(); ++it)
        placed.insert(folder + QLatin1Char('/') + it.key(), it.value());
    return placed;
}

FolderTree::Files merged(FolderTree::Files first, const FolderTree::Files& second)
{
    first.insert(second);
    return first;
}

class LeftoverTest : public InstalledLessonSetTest, public ::testing::WithParamInterface<LeftoverCase> {};

// Writes the leftover state, runs the clean-up and compares the whole documents folder;
// "lessonsets" must be the only top-level entry when anything is left and there must be none
// otherwise.
TEST_P(LeftoverTest, CleanUpKeepsOneCompleteSet)
{
    ASSERT_NO_FATAL_FAILURE(FolderTree::write(documents(), GetParam().before));
    InstalledLessonSet::cleanUpLeftovers();
    EXPECT_EQ(FolderTree::read(documents()), GetParam().after);
    QStringList expectedTop;
    if (!GetParam().after.isEmpty())
        expectedTop.append(QStringLiteral("lessonsets"));
    EXPECT_EQ(documentsTopLevel(), expectedTop);
}

INSTANTIATE_TEST_SUITE_P(
    InstalledLessonSet, LeftoverTest,
    ::testing::Values(
        LeftoverCase{"BetweenTheRenames",
                     merged(under("lessonsets.previous", oldSet()), under("lessonsets.staging", newSet())),
                     under("lessonsets", oldSet())},
        LeftoverCase{"BeforeTheOldSetWasDeleted",
                     merged(under("lessonsets.previous", oldSet()), under("lessonsets", newSet())),
                     under("lessonsets", newSet())},
        LeftoverCase{"WhileUnpacking",
                     merged(under("lessonsets", oldSet()),
                            under("lessonsets.staging", {{QStringLiteral("en/half.json"), "{\"lesson"}})),
                     under("lessonsets", oldSet())},
        LeftoverCase{"NoCrash", under("lessonsets", oldSet()), under("lessonsets", oldSet())},
        LeftoverCase{"NothingInstalled", {}, {}}),
    [](const ::testing::TestParamInfo<LeftoverCase>& info) { return std::string(info.param.name); });

// An install that is refused after a crash between the renames still ends with the previous folder
// back as "lessonsets" and no other folder left.
TEST_F(InstalledLessonSetTest, InstallAfterACrashBetweenTheRenamesStartsFromTheRestoredSet)
{
    ASSERT_NO_FATAL_FAILURE(FolderTree::write(InstalledLessonSet::previousFolder(), oldSet()));
    const QString broken =
        FolderTree::pack(scratch(), QStringLiteral("broken"), {{QStringLiteral("de/ui.json"), "{}"}});
    EXPECT_THROW(InstalledLessonSet::installArchiveFile(broken), InvalidLessonSetError);
    EXPECT_EQ(FolderTree::read(installed), oldSet());
    EXPECT_EQ(documentsTopLevel(), QStringList{QStringLiteral("lessonsets")});
}

} // namespace
