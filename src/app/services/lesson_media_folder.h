#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// A folder of media files beside a lesson's file ("audio" for the clips that lesson content and
// buttons play, "images" for question pictures). Lesson data refers to a file as locale + "/" +
// folder name + "/" + file name, which the players resolve against the lesson set root.
//
// Only a folder inside the custom lesson set root can be changed: for the built-in set, or a
// lesson file outside the root, the folder is read-only (isWritable() is false) and the
// changing operations throw AppException. File names are single path components; a name that
// would reach another folder, and a link planted in the folder, are refused.
class LessonMediaFolder {
public:
    // lessonFileLocation: the lesson's file (it need not exist yet); root: the custom root;
    // kindOfFile names the files in messages ("Audio files").
    LessonMediaFolder(const QString& lessonFileLocation, const std::optional<QString>& root, QString folderName,
                      QString kindOfFile);

    static bool isPlainFileName(const QString& name);

    QString path() const { return path_; }
    bool isWritable() const { return writable_; }
    // How lesson data refers to a file of this folder.
    QString referenceTo(const QString& locale, const QString& fileName) const;

    // The files whose names end in suffix, by name; empty when the folder does not exist.
    QStringList namesEndingIn(const QString& suffix) const;
    bool contains(const QString& fileName) const;
    // fileName, or when taken the first free "stem (n).ext" (n from 2).
    QString freeName(const QString& fileName) const;

    // Copies source into the folder as fileName (creating the folder), replacing a file of that
    // name in one step, so a failed copy leaves the old file. Copying a file onto itself does
    // nothing. Throws AppException (refused) or FileSystemError (read or write failed).
    void addCopy(const QString& source, const QString& fileName) const;
    // Deletes the file; false when there is none. Throws AppException when refused or when the
    // file cannot be deleted.
    bool remove(const QString& fileName) const;

private:
    QString checkedFilePath(const QString& fileName) const;

    QString path_;
    std::optional<QString> root_;
    QString folderName_;
    QString kindOfFile_;
    bool writable_ = false;
};
