#pragma once

#include <QString>

// Makes a folder refuse new, renamed and deleted entries for as long as the object lives, the way a
// read-only or full disk refuses them. The folder's mode is set to read-only; where that does not
// hold (tests running as root ignore modes), the folder is also marked immutable, which binds
// root too. Everything is undone when the object goes.
//
//     ReadOnlyFolder locked(folder);
//     if (!locked.isReadOnly())
//         GTEST_SKIP() << "cannot make a folder read-only here";
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(QString path);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // True when creating a file in the folder fails now.
    bool isReadOnly() const;

private:
    bool setImmutable(bool on) const;

    QString path_;
    bool immutable_ = false;
};
