#pragma once

#include "storage/archive_reader.h"

#include <memory>
#include <string>

// An archive file opened for reading. The open file stays readable after the file is
// removed from its folder, so a download in progress survives a delete.
class FileArchiveReader : public ArchiveReader {
public:
    // Null when the file cannot be opened.
    static std::unique_ptr<FileArchiveReader> open(const std::string& path);
    ~FileArchiveReader() override;

    std::int64_t size() const override { return size_; }
    std::int64_t read(std::int64_t offset, char* buffer, std::size_t length) override;

private:
    FileArchiveReader(int descriptor, std::int64_t size) : descriptor_(descriptor), size_(size) {}

    int descriptor_;
    std::int64_t size_;
};
