/*
 * Takes an exclusive flock on a server.lock file inside the data folder and keeps it for the
 * object's lifetime; the destructor closes the descriptor, which releases the lock.
 */
#include "storage/data_folder_lock.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

DataFolderLock::DataFolderLock(const std::string& dataFolder)
{
    const std::string path = (std::filesystem::path(dataFolder) / "server.lock").string();
    descriptor_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor_ < 0)
        throw std::runtime_error("Cannot open " + path + ": " + std::strerror(errno));
    // LOCK_NB makes a second process fail at once instead of waiting for the first one to exit.
    if (flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
        ::close(descriptor_);
        throw std::runtime_error("Another wordwell-server is serving the data folder " + dataFolder);
    }
}

DataFolderLock::~DataFolderLock()
{
    ::close(descriptor_);
}
