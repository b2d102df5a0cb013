// The desktop integration files pass the freedesktop tools' own checks, and the MIME type makes
// "*.lessonsets.zip" a lesson set archive, a kind of ZIP file.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// The packaging source folder, set at build time, which holds the desktop entry and the MIME file.
const QString kPackaging = QStringLiteral(WORDWELL_PACKAGING_DIR);

struct ProcessResult {
    int exitCode = -1;
    QString output;
};

// Runs one of the freedesktop tools that scripts/install-deps installs.
ProcessResult runTool(const QString& tool, const QStringList& arguments)
{
    // A missing tool gives exit code -1 and an output naming the fix, which the failing
    // expectation then prints.
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return {-1, tool + QStringLiteral(" is missing: run scripts/install-deps")};
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // After 60 seconds the tool is killed; a killed or crashed tool reports -1, so it can never
    // pass as exit code 0.
    if (!process.waitForFinished(60000))
        process.kill();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll())};
}

// Gives an empty string when the file cannot be opened, so every contains check on it fails.
QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(DesktopFiles, TheDesktopEntryValidatesAndOpensLessonSetArchives)
{
    const QString desktopFile = QDir(kPackaging).filePath(QStringLiteral("app.wordwell.Wordwell.desktop"));
    const ProcessResult validation = runTool(QStringLiteral("desktop-file-validate"), {desktopFile});
    EXPECT_EQ(validation.exitCode, 0) << validation.output.toStdString();
    // The validator must print nothing at all, not merely succeed.
    EXPECT_TRUE(validation.output.trimmed().isEmpty()) << "no hints either: " << validation.output.toStdString();

    const QString entry = readText(desktopFile);
    // Each key is matched as a whole line between newlines, so extra text on the line fails.
    EXPECT_TRUE(entry.contains(QStringLiteral("\nExec=quillpad %f\n")));
    EXPECT_TRUE(entry.contains(QStringLiteral("\nCategories=Education;Languages;\n")));
    EXPECT_TRUE(entry.contains(QStringLiteral("\nMimeType=application/x-wordwell-lessonset;\n")));
}

TEST(DesktopFiles, TheMetainfoValidates)
{
    // The metainfo file is checked in the generated packaging folder, after its placeholders have
    // been filled in.
    const QString metainfo =
        QDir(QStringLiteral(WORDWELL_GENERATED_PACKAGING_DIR)).filePath(QStringLiteral("app.wordwell.Wordwell.metainfo.xml"));
    const ProcessResult validation =
        runTool(QStringLiteral("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfo});
    EXPECT_EQ(validation.exitCode, 0) << validation.output.toStdString();
    // Errors fail the check by themselves; warnings and hints are held to the same bar.
    for (const char* severity : {"W:", "I:"})
        EXPECT_FALSE(validation.output.contains(QString::fromUtf8(severity))) << validation.output.toStdString();
    // Any leftover @NAME@ placeholder means a value was not substituted.
    EXPECT_FALSE(readText(metainfo).contains(QRegularExpression(QStringLiteral("@[A-Z_]+@")))) << "every placeholder filled in";
}

TEST(DesktopFiles, TheMimeTypeNamesArchivesBySuffixAndInheritsFromZip)
{
    // A temporary share folder with mime/packages inside, the layout update-mime-database reads,
    // keeps the system's MIME database untouched.
    QTemporaryDir share;
    const QString mime = share.filePath(QStringLiteral("mime"));
    ASSERT_TRUE(QDir().mkpath(mime + QStringLiteral("/packages")));
    ASSERT_TRUE(QFile::copy(QDir(kPackaging).filePath(QStringLiteral("app.wordwell.Wordwell.xml")),
                            mime + QStringLiteral("/packages/app.wordwell.Wordwell.xml")));

    // update-mime-database checks the file against the shared-mime-info schema and builds the
    // tables the desktop reads.
    const ProcessResult update = runTool(QStringLiteral("update-mime-database"), {QStringLiteral("-V"), mime});
    ASSERT_EQ(update.exitCode, 0) << update.output.toStdString();
    // "rror" and "arning" match both capitalised and lowercase forms of error and warning.
    EXPECT_FALSE(update.output.contains(QStringLiteral("rror"))) << update.output.toStdString();
    EXPECT_FALSE(update.output.contains(QStringLiteral("arning"))) << update.output.toStdString();

    // globs2 lines read weight:type:pattern, so this matches the type with the suffix pattern
    // whatever its weight.
    EXPECT_TRUE(readText(mime + QStringLiteral("/globs2"))
                    .contains(QStringLiteral(":application/x-wordwell-lessonset:*.lessonsets.zip")))
        << readText(mime + QStringLiteral("/globs2")).toStdString();
    // The subclasses table lists the lesson set type followed by its parent ZIP type.
    EXPECT_TRUE(readText(mime + QStringLiteral("/subclasses"))
                    .contains(QStringLiteral("application/x-wordwell-lessonset application/zip")));
}
}  // namespace
