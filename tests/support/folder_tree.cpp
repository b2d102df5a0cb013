/*
 * Test helpers over real folders. A tree maps relative paths to bytes and can be written out and
 * read back under gtest assertions, or listed with kind markers. It can also be packed into a ZIP
 * either by the application's archive writer or by a Python script. Failures show up as gtest
 * failures, not as return codes.
 */
#include "folder_tree.h"

#include "io/asset_bundle.h"
#include "io/lesson_set_archive.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

void FolderTree::write(const QString& folder, const Files& files)
{
    // ASSERT_* returns only from this function, so a caller that must stop after a failure has to
    // check HasFatalFailure() itself.
    ASSERT_TRUE(QDir().mkpath(folder));
    for (auto it = files.begin(); it != files.end(); ++it) {
        const QString path = QDir(folder).filePath(it.key());
        // Keys that contain "/" need their parent folders made first.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        ASSERT_EQ(file.write(it.value()), it.value().size());
    }
}

FolderTree::Files FolderTree::read(const QString& folder)
{
    Files files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // A file that will not open records a failure but still gets a key in the map.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        files.insert(QDir(folder).relativeFilePath(path), file.readAll());
    }
    return files;
}

QStringList FolderTree::listEverything(const QString& folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        QString entry = QDir(folder).relativeFilePath(info.filePath());
        // Links are checked before folders because a link to a folder also counts as a folder;
        // such a link "sub" is listed as "sub@".
        if (info.isSymLink())
            entry += QLatin1Char('@');
        else if (info.isDir())
            entry += QLatin1Char('/');
        entries.append(entry);
    }
    // Sorted so the listing does not depend on the file system's iteration order.
    entries.sort();
    return entries;
}

QByteArray FolderTree::readBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

FolderTree::Files FolderTree::builtIn()
{
    Files files;
    // The prefix is cut by length alone, so every manifest key is expected to start with
    // "assets/".
    for (const QString& key : AssetBundle::manifest())
        files.insert(key.mid(QStringLiteral("assets/").size()), AssetBundle::read(key));
    return files;
}

QString FolderTree::pack(const QString& scratch, const QString& name, const Files& files,
                         const QString& archiveName)
{
    const QString source = QDir(scratch).filePath(name);
    write(source, files);
    const QString zipPath = QDir(scratch).filePath(
        archiveName.isEmpty() ? name + QStringLiteral(".lessonsets.zip") : archiveName);
    LessonSetArchive::create(source, zipPath);
    return zipPath;
}

void FolderTree::zipWithPython(const QString& zipPath, const QString& body, const QString& argument)
{
    // With -c, Python places "-c" in sys.argv[0], so the ZIP path arrives as sys.argv[1] and
    // `argument` as sys.argv[2]. The body replaces %1, after both helpers are defined.
    const QString script = QStringLiteral(R"py(
import os, sys, zipfile
z = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED)

def add(name, data=b'', mode=None, compress=zipfile.ZIP_DEFLATED):
    info = zipfile.ZipInfo(name)
    info.compress_type = compress
    if mode is not None:
        info.create_system = 3
        info.external_attr = mode << 16
    z.writestr(info, data)

def add_tree(root, with_folders, rename=lambda name: name):
    for folder, folders, files in os.walk(root):
        folders.sort()
        relative = os.path.relpath(folder, root)
        if with_folders and relative != '.':
            add(rename(relative + '/'))
        for name in sorted(files):
            path = os.path.join(folder, name)
            z.write(path, rename(os.path.relpath(path, root)))

%1
z.close()
)py")
                               .arg(body);
    // The system Python starts far faster than a version manager's shim found first on PATH.
    const QString system = QStringLiteral("/usr/bin/python3");
    QProcess process;
    process.start(QFileInfo(system).isExecutable() ? system : QStringLiteral("python3"),
                  {QStringLiteral("-c"), script, zipPath, argument});
    // A script still running after 60 seconds fails the test, and a nonzero exit reports Python's
    // error output.
    ASSERT_TRUE(process.waitForFinished(60000)) << "python did not finish";
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}
