#pragma once

#include <stdexcept>
#include <string>

// A file could not be found, read or written.
class FileSystemError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A built-in asset key that the bundle does not hold.
class AssetNotFoundError : public FileSystemError {
public:
    using FileSystemError::FileSystemError;
};
