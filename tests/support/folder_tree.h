#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

// Writes, reads and packs folders of files for tests. A tree is a map from paths relative to
// its folder ("/"-separated) to the bytes of each file. Failures are reported as test failures.
class FolderTree {
public:
    using Files = QMap<QString, QByteArray>;

    // Writes every file of `files` below `folder`, creating the folder and missing parents.
    // Stops with a fatal failure at the first file that cannot be written.
    static void write(const QString& folder, const Files& files);
    // The regular files below `folder` (hidden ones too, links left out) with their bytes.
    static Files read(const QString& folder);
    // Every entry below `folder`, whatever its kind, sorted: folders end in "/", links in "@".
    static QStringList listEverything(const QString& folder);
    // The whole content of one file.
    static QByteArray readBytes(const QString& path);
    // The built-in lesson set as files, without the "assets/" prefix of its keys.
    static Files builtIn();
    // Writes `files` below scratch/name and packs them with the application's own archive
    // writer into scratch/archiveName, by default scratch/name.lessonsets.zip. Returns the
    // archive's path.
    static QString pack(const QString& scratch, const QString& name, const Files& files,
                        const QString& archiveName = {});
    // Writes a ZIP the way other tools do: runs `body` as Python with `z`, an open
    // zipfile.ZipFile writing to `zipPath`, and two helpers: add(name, data, mode, compress) for
    // one entry (mode: UNIX file mode, for links) and add_tree(root, with_folders, rename) for a
    // folder. sys.argv[2] is `argument`. Stops with a fatal failure when Python fails.
    static void zipWithPython(const QString& zipPath, const QString& body, const QString& argument = {});
};
