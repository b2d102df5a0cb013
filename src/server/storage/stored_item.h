#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Where a shared item is listed and under which directory of the download addresses it lies.
enum class DirectoryType {
    Public,      // listed for its language
    Unapproved,  // public once an administrator approves it; until then fetched only by code
    Private,     // fetched only by code
};

std::string_view directoryTypeName(DirectoryType type);
std::optional<DirectoryType> directoryTypeFromName(std::string_view name);

// One shared item: the author's details as uploaded and where its archive is listed. The
// archive itself is kept by the storage under the item's code.
struct StoredItem {
    std::string code;
    std::string language;
    std::string authorName;
    std::string email;
    std::string website;
    std::string shortDescription;
    std::optional<std::string> photoBase64;
    DirectoryType directoryType = DirectoryType::Private;
    // Argon2id hash in libsodium's string form; absent when the author gave no delete password,
    // which leaves the item impossible to delete through the exchange.
    std::optional<std::string> deletePasswordHash;
    std::int64_t receivedAtMs = 0;  // milliseconds since 1970, UTC
    std::int64_t archiveBytes = 0;
};
