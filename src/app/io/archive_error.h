#pragma once

#include <stdexcept>
#include <string>

// A ZIP archive that cannot be read or written: data that is no ZIP at all, a damaged or
// truncated archive, an entry that fails its checksum, or an archive beyond the size limits.
class ArchiveError : public std::runtime_error {
public:
    explicit ArchiveError(const std::string& message) : std::runtime_error(message) {}
};
