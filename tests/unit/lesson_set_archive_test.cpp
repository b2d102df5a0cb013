/*
 * Tests how LessonSetArchive packs a folder into a ZIP with create(), unpacks ZIP bytes or a ZIP
 * file with extract() and extractFile(), and judges a folder with isValidLessonSet(). Archives
 * come from create(), from the external zip tool, or from Python scripts through
 * FolderTree::zipWithPython. These cover ordinary files, foreign naming styles, entries that try
 * to escape the destination, damaged or oversized data, and links already present in the
 * destination. Each test gets a scratch folder for sources and archives, and a root folder that
 * holds only the destination. Listing root after an extract shows whether anything landed outside
 * the destination. The parameterized suites use each case's name as the test name.
 */
#include "io/archive_error.h"
#include "io/file_system_error.h"
#include "io/lesson_set_archive.h"
#include "support/folder_tree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

// Gives 40 rounds of every byte value from 0 to 255, which is 40 × 256 = 10240 bytes. Any
// text-mode or encoding change to the bytes in a round trip would then show.
QByteArray binaryBytes()
{
    QByteArray bytes;
    for (int round = 0; round < 40; ++round)
        for (int value = 0; value < 256; ++value)
            bytes.append(static_cast<char>(value));
    return bytes;
}

// A small lesson set with the awkward cases: a non-ASCII name, an empty file, binary data,
// a hidden file and a nested folder.
FolderTree::Files sampleSet()
{
    // Each call builds a fresh map of relative path to content. Tests compare it with what they
    // read back, and its en/ui.json makes the set valid.
    return {
        {QStringLiteral("en/ui.json"), QByteArrayLiteral("{\"title\": \"Hello\"}")},
        {QStringLiteral("de/Übung.json"), QStringLiteral("{\"title\": \"Grüße\"}").toUtf8()},
        {QStringLiteral("media/empty.txt"), QByteArray()},
        {QStringLiteral("media/sounds/noise.bin"), binaryBytes()},
        {QStringLiteral(".hidden"), QByteArrayLiteral("secret")},
    };
}

// ASSERT_* in a void helper only returns from the helper, so callers wrap it in
// ASSERT_NO_FATAL_FAILURE to stop the test. Comparing the count that write() returns with the size
// also catches short writes.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Failures are recorded with EXPECT so standard output is still returned. Setting LC_ALL to
// C.UTF-8 makes the child tools handle non-ASCII names such as Übung.json as UTF-8, whatever the
// caller's locale is.
QString run(const QString& program, const QStringList& arguments, const QString& workingFolder = {})
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(environment);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start(program, arguments);
    // Waits up to 60000 ms, which is 60 s. A hung tool fails the test instead of blocking it.
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The system interpreter when there is one: version-manager shims found first on the PATH
// can take most of a second to start, and every archive test starts Python.
QString python()
{
    const QString system = QStringLiteral("/usr/bin/python3");
    // Falls back to whatever python3 the PATH finds when /usr/bin/python3 is missing or not
    // executable.
    return QFileInfo(system).isExecutable() ? system : QStringLiteral("python3");
}

// The entry names of an archive as Python's zipfile decodes them.
QStringList entryNamesOf(const QString& zipPath)
{
    // Writes the joined names to stdout.buffer as UTF-8 bytes, so the output does not depend on
    // Python's stdout encoding. SkipEmptyParts turns an archive with no entries into an empty list
    // instead of one empty name.
    const QString output = run(
        python(),
        {QStringLiteral("-c"),
         QStringLiteral("import sys, zipfile\n"
                        "sys.stdout.buffer.write('\\n'.join(zipfile.ZipFile(sys.argv[1]).namelist()).encode())"),
         zipPath});
    return output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

class LessonSetArchiveTest : public ::testing::Test {
protected:
    // The destination is the subfolder lessonsets of root, so root lists as exactly "lessonsets/"
    // while nothing has escaped.
    void SetUp() override
    {
        ASSERT_TRUE(scratch.isValid());
        ASSERT_TRUE(root.isValid());
        destination = root.filePath(QStringLiteral("lessonsets"));
        ASSERT_TRUE(QDir().mkpath(destination));
    }

    QString scratchPath(const QString& name) const { return scratch.filePath(name); }

    QTemporaryDir scratch;  // archives and their sources
    QTemporaryDir root;     // holds only the destination, so anything else in it escaped
    // Absolute path of root/lessonsets, set in SetUp.
    QString destination;
};

TEST_F(LessonSetArchiveTest, RoundTripKeepsNamesAndBytes)
{
    const QString source = scratchPath(QStringLiteral("source"));
    ASSERT_NO_FATAL_FAILURE(FolderTree::write(source, sampleSet()));
    const QString zipPath = scratchPath(QStringLiteral("set.lessonsets.zip"));

    // create() returns the number of files it archived, which is 5 for the sample set.
    EXPECT_EQ(LessonSetArchive::create(source, zipPath), sampleSet().size());

    // Sorted file names only, decoded by another reader as UTF-8.
    QStringList expectedNames = sampleSet().keys();
    expectedNames.sort();
    // Python lists only the five file names, so create() writes no separate entries for the
    // folders en/, de/, media/ or media/sounds/.
    EXPECT_EQ(entryNamesOf(zipPath), expectedNames);

    // extract() takes the archive as in-memory bytes and returns the relative names of the files
    // it wrote.
    QStringList written = LessonSetArchive::extract(FolderTree::readBytes(zipPath), destination);
    written.sort();
    EXPECT_EQ(written, expectedNames);
    // Reading the destination back must match byte for byte, including the empty file, the binary
    // data and the hidden file.
    EXPECT_EQ(FolderTree::read(destination), sampleSet());
}

TEST_F(LessonSetArchiveTest, CreateReplacesTheOutputAndLeavesOutLinksAndItself)
{
    const QString source = scratchPath(QStringLiteral("source"));
    ASSERT_NO_FATAL_FAILURE(FolderTree::write(source, {{QStringLiteral("en/ui.json"), "{}"}}));
    ASSERT_NO_FATAL_FAILURE(writeBytes(scratchPath(QStringLiteral("outside.txt")), "private"));
    // The source gets a link en/link.txt that points at a file outside the source.
    ASSERT_TRUE(QFile::link(scratchPath(QStringLiteral("outside.txt")),
                            QDir(source).filePath(QStringLiteral("en/link.txt"))));
    const QString zipPath = QDir(source).filePath(QStringLiteral("export.zip"));
    // The output path lies inside the source folder and already holds a file that is not a ZIP.
    ASSERT_NO_FATAL_FAILURE(writeBytes(zipPath, "an old file that is no archive"));

    // The count of 1 shows that the link and the output file itself were both left out. The
    // archive holds only en/ui.json.
    EXPECT_EQ(LessonSetArchive::create(source, zipPath), 1);
    EXPECT_EQ(entryNamesOf(zipPath), QStringList{QStringLiteral("en/ui.json")});
    // The source itself is left as it was: the link stays, and export.zip now exists as the new
    // archive.
    EXPECT_EQ(FolderTree::listEverything(source),
              (QStringList{"en/", "en/link.txt@", "en/ui.json", "export.zip"}));
}

TEST_F(LessonSetArchiveTest, CreateRefusesAnEmptyOrMissingFolder)
{
    // The folder holds only an empty en subfolder, so there is no file to pack and create() throws
    // ArchiveError. A missing folder throws FileSystemError instead, and neither call leaves
    // out.zip behind.
    const QString empty = scratchPath(QStringLiteral("empty"));
    ASSERT_TRUE(QDir().mkpath(QDir(empty).filePath(QStringLiteral("en"))));
    const QString zipPath = scratchPath(QStringLiteral("out.zip"));
    EXPECT_THROW(LessonSetArchive::create(empty, zipPath), ArchiveError);
    EXPECT_THROW(LessonSetArchive::create(scratchPath(QStringLiteral("missing")), zipPath),
                 FileSystemError);
    EXPECT_FALSE(QFileInfo::exists(zipPath));
}

// Archives as other tools write them: with and without folder entries, "./" prefixes and
// Windows separators.
struct ToolCase {
    const char* name;
    std::function<void(const QString& source, const QString& zipPath)> build;
};

// Makes gtest print the case name instead of the raw bytes of the struct with its std::function.
void PrintTo(const ToolCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}


class ForeignArchiveTest : public LessonSetArchiveTest,
                           public ::testing::WithParamInterface<ToolCase> {};

TEST_P(ForeignArchiveTest, ExtractsEveryFile)
{
    const QString source = scratchPath(QStringLiteral("source"));
    ASSERT_NO_FATAL_FAILURE(FolderTree::write(source, sampleSet()));
    const QString zipPath = scratchPath(QStringLiteral("foreign.zip"));
    ASSERT_NO_FATAL_FAILURE(GetParam().build(source, zipPath));

    // extractFile() reads the archive from its path, unlike extract(), which takes bytes.
    QStringList written = LessonSetArchive::extractFile(zipPath, destination);
    written.sort();
    QStringList expectedNames = sampleSet().keys();
    expectedNames.sort();
    EXPECT_EQ(written, expectedNames);
    EXPECT_EQ(FolderTree::read(destination), sampleSet());
    // The unpacked sample holds en/ui.json, so the folder counts as a valid lesson set.
    EXPECT_TRUE(LessonSetArchive::isValidLessonSet(destination));
}

INSTANTIATE_TEST_SUITE_P(
    Tools, ForeignArchiveTest,
    ::testing::Values(
        ToolCase{"ZipWithFolders",
                 [](const QString& source, const QString& zipPath) {
                     // Runs inside the source folder and zips ".", so entry names are relative to
                     // the source. The zip tool adds folder entries unless -D is given, as in the
                     // next case.
                     run(QStringLiteral("zip"), {"-q", "-r", zipPath, "."}, source);
                 }},
        ToolCase{"ZipWithoutFolders",
                 [](const QString& source, const QString& zipPath) {
                     run(QStringLiteral("zip"), {"-q", "-r", "-D", zipPath, "."}, source);
                 }},
        ToolCase{"PythonWithFolders",
                 [](const QString& source, const QString& zipPath) {
                     // The second argument of add_tree picks whether folder entries are written
                     // (True) or not (False).
                     FolderTree::zipWithPython(zipPath, "add_tree(sys.argv[2], True)", source);
                 }},
        ToolCase{"PythonWithoutFolders",
                 [](const QString& source, const QString& zipPath) {
                     FolderTree::zipWithPython(zipPath, "add_tree(sys.argv[2], False)", source);
                 }},
        ToolCase{"PythonDotSlashNames",
                 [](const QString& source, const QString& zipPath) {
                     // Prefixes every name with "./", which extract must drop.
                     FolderTree::zipWithPython(
                         zipPath, "add_tree(sys.argv[2], True, lambda name: './' + name)", source);
                 }},
        ToolCase{"PythonBackslashSeparators",
                 [](const QString& source, const QString& zipPath) {
                     // The four backslashes in the C++ literal become two in Python, that is one
                     // backslash character. Every "/" in the names becomes "\".
                     FolderTree::zipWithPython(
                         zipPath, "add_tree(sys.argv[2], True, lambda name: name.replace('/', '\\\\'))",
                         source);
                 }}),
    [](const ::testing::TestParamInfo<ToolCase>& info) { return std::string(info.param.name); });

// Entries that try to write outside the destination. Every archive also holds "ok.txt", which
// must arrive; the Python bodies get the folder around the destination as sys.argv[2].
struct HostileCase {
    const char* name;
    std::function<void(const QString& zipPath, const QString& outside, const QString& scratch)> build;
    // Relative paths expected in the destination afterwards, with folders written with a trailing
    // "/".
    QStringList expectedInside;
};

void PrintTo(const HostileCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}


// Appends the harmless ok.txt entry after the hostile lines. The outside folder is passed on as
// the script's sys.argv[2].
void makeHostileZip(const QString& zipPath, const QString& outside, const char* hostileLines)
{
    FolderTree::zipWithPython(zipPath, (std::string(hostileLines) + "\nadd('ok.txt', b'fine')").c_str(),
                      outside);
}

class HostileEntryTest : public LessonSetArchiveTest,
                         public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileEntryTest, IsSkippedAndNothingLandsOutside)
{
    const QString zipPath = scratchPath(QStringLiteral("hostile.zip"));
    // root.path() is the folder around the destination, so absolute names and links can aim right
    // beside it.
    ASSERT_NO_FATAL_FAILURE(GetParam().build(zipPath, root.path(), scratch.path()));

    QStringList written = LessonSetArchive::extract(FolderTree::readBytes(zipPath), destination);
    written.sort();

    // Folder entries are dropped from the expectation because extract() returns only the files it
    // wrote.
    QStringList expectedFiles;
    for (const QString& entry : GetParam().expectedInside)
        if (!entry.endsWith(QLatin1Char('/')))
            expectedFiles.append(entry);
    EXPECT_EQ(written, expectedFiles);
    EXPECT_EQ(FolderTree::readBytes(QDir(destination).filePath(QStringLiteral("ok.txt"))), "fine");

    // Root must hold exactly lessonsets/ and the expected entries under it. Any other path means
    // something was written outside the destination.
    QStringList expectedAround{QStringLiteral("lessonsets/")};
    for (const QString& entry : GetParam().expectedInside)
        expectedAround.append(QStringLiteral("lessonsets/") + entry);
    expectedAround.sort();
    EXPECT_EQ(FolderTree::listEverything(root.path()), expectedAround);
}

// A server taking uploads refuses such archives whole, before it writes a single file.
TEST_P(HostileEntryTest, IsRefusedWholeWhenUnsafeEntriesAreRefused)
{
    const QString zipPath = scratchPath(QStringLiteral("hostile.zip"));
    ASSERT_NO_FATAL_FAILURE(GetParam().build(zipPath, root.path(), scratch.path()));

    // With UnsafeEntries::Refuse, both the in-memory and the file reader must throw. Root still
    // lists only the empty destination, so not even ok.txt was written before the refusal.
    EXPECT_THROW(LessonSetArchive::extract(FolderTree::readBytes(zipPath), destination, {}, UnsafeEntries::Refuse),
                 ArchiveError);
    EXPECT_THROW(LessonSetArchive::extractFile(zipPath, destination, {}, UnsafeEntries::Refuse), ArchiveError);
    EXPECT_EQ(FolderTree::listEverything(root.path()), QStringList{QStringLiteral("lessonsets/")});
}

INSTANTIATE_TEST_SUITE_P(
    Entries, HostileEntryTest,
    ::testing::Values(
        HostileCase{"ParentFolder",
                    [](const QString& zip, const QString& outside, const QString&) {
                        makeHostileZip(zip, outside, "add('../evil.txt', b'evil')");
                    },
                    {"ok.txt"}},
        HostileCase{"AbsoluteName",
                    [](const QString& zip, const QString& outside, const QString&) {
                        // The entry name is the absolute path of the folder around the
                        // destination.
                        makeHostileZip(zip, outside, "add(sys.argv[2] + '/evil.txt', b'evil')");
                    },
                    {"ok.txt"}},
        HostileCase{"BackslashClimb",
                    [](const QString& zip, const QString& outside, const QString&) {
                        // The Python literal becomes the name sub\..\..\evil.txt. Read with
                        // backslashes as separators, it climbs one level above the destination.
                        makeHostileZip(zip, outside, "add('sub\\\\..\\\\..\\\\evil.txt', b'evil')");
                    },
                    {"ok.txt"}},
        HostileCase{"ClimbAfterFolder",
                    [](const QString& zip, const QString& outside, const QString&) {
                        makeHostileZip(zip, outside, "add('a/../../evil.txt', b'evil')");
                    },
                    {"ok.txt"}},
        HostileCase{"FolderEntryClimb",
                    [](const QString& zip, const QString& outside, const QString&) {
                        makeHostileZip(zip, outside, "add('../evil_folder/')");
                    },
                    {"ok.txt"}},
        HostileCase{"DriveLetter",
                    [](const QString& zip, const QString& outside, const QString&) {
                        // One drive-letter name with a backslash and one with a slash.
                        makeHostileZip(zip, outside, "add('C:\\\\evil.txt', b'evil')\nadd('D:/evil.txt', b'evil')");
                    },
                    {"ok.txt"}},
        HostileCase{"EmptyNames",
                    [](const QString& zip, const QString& outside, const QString&) {
                        // An entry with an empty name and a folder entry that names only "./".
                        makeHostileZip(zip, outside, "add('', b'evil')\nadd('./', b'')");
                    },
                    {"ok.txt"}},
        // A link to the outside followed by a file "through" it: the link is never made, so
        // the file ends up in an ordinary folder inside.
        HostileCase{"PythonLinkThenFileThroughIt",
                    [](const QString& zip, const QString& outside, const QString&) {
                        // The entry's mode makes it a link whose target is the outside folder's
                        // path.
                        makeHostileZip(zip, outside,
                                       "add('link', sys.argv[2].encode(), mode=0o120777)\n"
                                       "add('link/evil.txt', b'evil')");
                    },
                    {"link/", "link/evil.txt", "ok.txt"}},
        HostileCase{"ZipToolLink",
                    [](const QString& zip, const QString& outside, const QString& scratch) {
                        // The -y option stores the link itself instead of the file it points to.
                        // Only ok.txt is expected, so the link entry is skipped.
                        const QString source = QDir(scratch).filePath(QStringLiteral("linked"));
                        ASSERT_NO_FATAL_FAILURE(
                            FolderTree::write(source, {{QStringLiteral("ok.txt"), "fine"}}));
                        ASSERT_TRUE(QFile::link(outside, QDir(source).filePath(QStringLiteral("link"))));
                        run(QStringLiteral("zip"), {"-q", "-y", zip, "link", "ok.txt"}, source);
                    },
                    {"ok.txt"}}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

// Writes value as 4 little-endian bytes at offset, the byte order of ZIP header fields.
void patchUint32(QByteArray& bytes, qsizetype offset, quint32 value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

// Archives that must be refused, tried both from memory and from a file.
struct BrokenCase {
    const char* name;
    std::function<QByteArray(const QString& scratch)> build;
    // Limits passed to both readers. Brace-initialized fields keep their defaults unless a case
    // sets them.
    ArchiveLimits limits;
    // A substring that the error text must contain.
    const char* expectedMessage;
};

void PrintTo(const BrokenCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}


QByteArray zipFromPython(const QString& scratch, const char* body)
{
    // Every call writes to the same built.zip, so a case must read the bytes before the next call.
    const QString zipPath = QDir(scratch).filePath(QStringLiteral("built.zip"));
    FolderTree::zipWithPython(zipPath, body);
    return FolderTree::readBytes(zipPath);
}

class BrokenArchiveTest : public LessonSetArchiveTest,
                          public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenArchiveTest, ThrowsAClearArchiveError)
{
    const QByteArray bytes = GetParam().build(scratch.path());
    // An ASSERT failing inside the builder lambda only leaves the lambda. This check stops the
    // test before it works with partial bytes.
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const QString zipPath = scratchPath(QStringLiteral("broken.zip"));
    ASSERT_NO_FATAL_FAILURE(writeBytes(zipPath, bytes));

    // Both readers must fail on the same bytes with the same message.
    const std::function<void()> readers[] = {
        [&] { LessonSetArchive::extract(bytes, destination, GetParam().limits); },
        [&] { LessonSetArchive::extractFile(zipPath, destination, GetParam().limits); },
    };
    for (const auto& read : readers) {
        try {
            read();
            ADD_FAILURE() << "no ArchiveError";
        } catch (const ArchiveError& error) {
            EXPECT_NE(std::string(error.what()).find(GetParam().expectedMessage), std::string::npos)
                << error.what();
        }
    }
    // Whatever arrived before the failure stays within the limits.
    for (const QByteArray& written : FolderTree::read(destination))
        EXPECT_LE(written.size(), GetParam().limits.maxEntryBytes);
}

INSTANTIATE_TEST_SUITE_P(
    Archives, BrokenArchiveTest,
    ::testing::Values(
        BrokenCase{"NotAZip",
                   [](const QString&) { return QByteArray("This is plain text, not a ZIP archive.\n"); },
                   {},
                   "The data is not a ZIP archive"},
        BrokenCase{"EmptyData", [](const QString&) { return QByteArray(); }, {},
                   "The data is not a ZIP archive"},
        BrokenCase{"TruncatedInHalf",
                   [](const QString& scratch) {
                       const QByteArray whole = zipFromPython(
                           scratch, "add('en/ui.json', os.urandom(65536), compress=zipfile.ZIP_STORED)");
                       // Cutting 65536 stored random bytes in half keeps the first local header
                       // but loses the rest of the data and the central directory.
                       return whole.left(whole.size() / 2);
                   },
                   {},
                   "truncated or damaged"},
        BrokenCase{"ChecksumMismatch",
                   [](const QString& scratch) {
                       QByteArray bytes = zipFromPython(
                           scratch, "add('en/ui.json', b'A' * 1000, compress=zipfile.ZIP_STORED)");
                       // The entry is stored uncompressed, so its 1000 'A' bytes appear as-is in
                       // the file. Turning the 500th byte after their start into 'B' makes the
                       // stored CRC-32 wrong.
                       bytes[bytes.indexOf(QByteArray(1000, 'A')) + 500] = 'B';
                       return bytes;
                   },
                   {},
                   "CRC error"},
        // A zip bomb in miniature: one MiB of zeros packs into about a kilobyte.
        BrokenCase{"EntryOverLimit",
                   [](const QString& scratch) {
                       // bytes(1 << 20) is 1048576 zero bytes, well over the 65536 cap.
                       return zipFromPython(scratch, "add('en/ui.json', bytes(1 << 20))");
                   },
                   {.maxEntryBytes = 65536},
                   "\"en/ui.json\" of the ZIP archive is larger than 65536 bytes"},
        // The same bomb declaring 10 bytes: only the bytes actually read count.
        BrokenCase{"EntryLyingAboutItsSize",
                   [](const QString& scratch) {
                       QByteArray bytes = zipFromPython(scratch, "add('en/ui.json', bytes(1 << 20))");
                       // With the first local header at byte 0, byte 22 is its uncompressed-size
                       // field. Byte 24 after the central-directory signature PK\x01\x02 is that
                       // record's copy. Both are set to 10, yet the error still cites 65536,
                       // because inflating goes past the cap.
                       patchUint32(bytes, 22, 10);
                       patchUint32(bytes, bytes.indexOf("PK\x01\x02") + 24, 10);
                       return bytes;
                   },
                   {.maxEntryBytes = 65536},
                   "\"en/ui.json\" of the ZIP archive is larger than 65536 bytes"},
        BrokenCase{"TotalOverLimit",
                   [](const QString& scratch) {
                       // Four entries of 40000 bytes each. The running total reaches 120000 at the
                       // third entry, which passes the 100000 cap.
                       return zipFromPython(scratch,
                                            "for i in range(4): add('media/%d.bin' % i, bytes(40000))");
                   },
                   {.maxTotalBytes = 100000},
                   "The ZIP archive unpacks to more than 100000 bytes"},
        BrokenCase{"TooManyEntries",
                   [](const QString& scratch) {
                       // 11 entries against a cap of 10. The message reports the full count of 11.
                       return zipFromPython(scratch, "for i in range(11): add('media/%d.txt' % i, b'x')");
                   },
                   {.maxEntries = 10},
                   "The ZIP archive holds 11 entries, more than the limit of 10"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

// Real media-rich courses hold tens of thousands of clips; only the byte limits stop bombs.
TEST_F(LessonSetArchiveTest, ACourseOfThirtyThousandEntriesUnpacksWithTheDefaultLimits)
{
    const QString zipPath = scratchPath(QStringLiteral("course.zip"));
    // ui.json plus 30000 clips gives 30001 entries, so the default maxEntries must allow at least
    // that many.
    ASSERT_NO_FATAL_FAILURE(FolderTree::zipWithPython(
        zipPath, "add('en/ui.json', b'{}')\nfor i in range(30000): add('en/audio/clip_%05d.mp3' % i, b'ID3')"));
    const QStringList written = LessonSetArchive::extractFile(zipPath, destination);
    EXPECT_EQ(written.size(), 30001);
    EXPECT_TRUE(QFile::exists(QDir(destination).filePath(QStringLiteral("en/audio/clip_29999.mp3"))));
}

TEST_F(LessonSetArchiveTest, WriteFailuresAreFileSystemErrors)
{
    const QString zipPath = scratchPath(QStringLiteral("clash.zip"));
    // A file entry named like a folder made just before it cannot be written.
    ASSERT_NO_FATAL_FAILURE(FolderTree::zipWithPython(zipPath, "add('en/')\nadd('en', b'x')"));
    // The same clash must surface as FileSystemError, as must a destination that does not exist
    // and an archive path that does not exist.
    EXPECT_THROW(LessonSetArchive::extractFile(zipPath, destination), FileSystemError);
    EXPECT_THROW(LessonSetArchive::extractFile(zipPath, root.filePath(QStringLiteral("missing"))),
                 FileSystemError);
    EXPECT_THROW(LessonSetArchive::extractFile(scratchPath(QStringLiteral("missing.zip")), destination),
                 FileSystemError);
}

// Links already in the destination, to a folder or to a file outside it, are never followed.
TEST_F(LessonSetArchiveTest, LinksAlreadyInTheDestinationAreNotFollowed)
{
    // The destination gets media as a link to a folder outside it, and en/ui.json as a link to a
    // file outside it.
    const QString outside = scratchPath(QStringLiteral("outside"));
    ASSERT_TRUE(QDir().mkpath(outside));
    ASSERT_NO_FATAL_FAILURE(writeBytes(QDir(outside).filePath(QStringLiteral("ui.json")), "kept"));
    ASSERT_TRUE(QFile::link(outside, QDir(destination).filePath(QStringLiteral("media"))));
    ASSERT_TRUE(QDir(destination).mkpath(QStringLiteral("en")));
    ASSERT_TRUE(QFile::link(QDir(outside).filePath(QStringLiteral("ui.json")),
                            QDir(destination).filePath(QStringLiteral("en/ui.json"))));

    // Each body writes through a link in a different way: into a nested folder under the folder
    // link, straight into it, and over the file link.
    const char* bodies[] = {"add('media/sub/evil.txt', b'evil')", "add('media/evil.txt', b'evil')",
                            "add('en/ui.json', b'evil')"};
    for (const char* body : bodies) {
        // The same archive path is rewritten on each pass.
        const QString zipPath = scratchPath(QStringLiteral("through_link.zip"));
        ASSERT_NO_FATAL_FAILURE(FolderTree::zipWithPython(zipPath, body));
        EXPECT_THROW(LessonSetArchive::extractFile(zipPath, destination), FileSystemError) << body;
        // After each attempt, the outside folder still holds only ui.json, and that file still
        // reads "kept".
        EXPECT_EQ(FolderTree::listEverything(outside), QStringList{QStringLiteral("ui.json")}) << body;
        EXPECT_EQ(FolderTree::readBytes(QDir(outside).filePath(QStringLiteral("ui.json"))), "kept");
    }
}

struct ValidityCase {
    const char* name;
    // Relative file paths, each written with the content "{}".
    QStringList files;
    // Empty folders made after the files.
    QStringList folders;
    bool valid;
};

void PrintTo(const ValidityCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}


class LessonSetValidityTest : public LessonSetArchiveTest,
                              public ::testing::WithParamInterface<ValidityCase> {};

TEST_P(LessonSetValidityTest, NeedsEnglishUiJson)
{
    FolderTree::Files tree;
    for (const QString& file : GetParam().files)
        tree.insert(file, "{}");
    ASSERT_NO_FATAL_FAILURE(FolderTree::write(destination, tree));
    for (const QString& folder : GetParam().folders)
        ASSERT_TRUE(QDir(destination).mkpath(folder));
    EXPECT_EQ(LessonSetArchive::isValidLessonSet(destination), GetParam().valid);
}

// The set is valid only when en/ui.json exists as a file inside an en folder. A Russian-only set,
// an en folder without ui.json, ui.json as a folder, en as a file and a top-level ui.json are all
// invalid.
INSTANTIATE_TEST_SUITE_P(
    Folders, LessonSetValidityTest,
    ::testing::Values(ValidityCase{"EnglishUi", {"en/ui.json", "ru/ui.json"}, {}, true},
                      ValidityCase{"Empty", {}, {}, false},
                      ValidityCase{"OnlyRussian", {"ru/ui.json"}, {}, false},
                      ValidityCase{"EnglishFolderWithoutUi", {"en/lesson1.json"}, {}, false},
                      ValidityCase{"UiJsonIsAFolder", {}, {"en/ui.json"}, false},
                      ValidityCase{"EnIsAFile", {"en"}, {}, false},
                      ValidityCase{"UiJsonAtTheTop", {"ui.json"}, {"en"}, false}),
    [](const ::testing::TestParamInfo<ValidityCase>& info) { return std::string(info.param.name); });

}  // namespace
