/*
 * Locks a folder by first dropping its write permission. Only when a probe file can still be
 * created does it also set the Linux immutable flag through ioctl. The destructor clears the flag
 * only if this object set it, and it restores owner write permission.
 */
#include "read_only_folder.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

ReadOnlyFolder::ReadOnlyFolder(QString path) : path_(std::move(path))
{
    QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                     | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
    if (!isReadOnly())
        immutable_ = setImmutable(true);
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    if (immutable_)
        setImmutable(false);
    QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                     | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                     | QFileDevice::ExeOther);
}

bool ReadOnlyFolder::isReadOnly() const
{
    QFile probe(QDir(path_).filePath(QStringLiteral(".write-probe")));
    if (!probe.open(QIODevice::WriteOnly))
        return true;
    probe.close();
    probe.remove();
    return false;
}

bool ReadOnlyFolder::setImmutable(bool on) const
{
    // The ioctl needs a descriptor of the folder itself. The flags are read, changed by one bit
    // and written back, so the folder's other flags stay as they were.
    const int descriptor = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(descriptor);
    // Turning the flag on counts as done only if the probe file then fails to be created.
    return done && (!on || isReadOnly());
}
