#pragma once

#include <string>

// Keeps a second server from serving the same data folder: both would tidy up after the
// other's uploads. Held until the object goes or the process ends (a killed server frees it).
class DataFolderLock {
public:
    // Throws std::runtime_error when another process holds the lock.
    explicit DataFolderLock(const std::string& dataFolder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    int descriptor_ = -1;
};
