#pragma once

#include <cstddef>
#include <cstdint>

// A stored lesson set archive opened for download, read piece by piece so that a large archive
// is never held in memory whole. It stays readable even when the item is deleted meanwhile.
class ArchiveReader {
public:
    virtual ~ArchiveReader() = default;
    virtual std::int64_t size() const = 0;
    // Reads up to `length` bytes at `offset` into `buffer`; returns the count, 0 at the end,
    // or -1 on a read error.
    virtual std::int64_t read(std::int64_t offset, char* buffer, std::size_t length) = 0;
};
