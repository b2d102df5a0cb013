/*
 * Opens an archive as a regular file and serves positioned reads from the kept descriptor; the
 * size is taken once, at open, from fstat.
 */
#include "storage/file_archive_reader.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::unique_ptr<FileArchiveReader> FileArchiveReader::open(const std::string& path)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0)
        return nullptr;
    struct stat info {};
    // Anything but a regular file is refused, and O_NOFOLLOW refuses a final symlink.
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(descriptor);
        return nullptr;
    }
    return std::unique_ptr<FileArchiveReader>(new FileArchiveReader(descriptor, info.st_size));
}

FileArchiveReader::~FileArchiveReader()
{
    ::close(descriptor_);
}

std::int64_t FileArchiveReader::read(std::int64_t offset, char* buffer, std::size_t length)
{
    for (;;) {
        // pread carries its own offset, so reads share no file position; a call interrupted by a
        // signal (EINTR) is retried.
        const ssize_t count = pread(descriptor_, buffer, length, offset);
        if (count >= 0)
            return count;
        if (errno != EINTR)
            return -1;
    }
}
