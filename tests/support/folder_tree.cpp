#include "folder_tree.h"

#include "io/asset_bundle.h"
#include "io/lesson_set_archive.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

void FolderTree::write(const QString& folder, const Files& files)
{
    ASSERT_TRUE(QDir().mkpath(folder));
    for (auto it = files.begin(); it != files.end(); ++it) {
        const QString path = QDir(folder).filePath(it.key());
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
        if (info.isSymLink())
            entry += QLatin1Char('@');
        else if (info.isDir())
            entry += QLatin1Char('/');
        entries.append(entry);
    }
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
