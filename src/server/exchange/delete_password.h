#pragma once

#include <string>
#include <string_view>

// Delete passwords are kept only as Argon2id hashes (libsodium's string form, which carries its
// own salt and cost) and checked in constant time. Each hash takes 64 MiB for a fraction of a
// second, so only a few run at once, whatever the number of requests.
class DeletePassword {
public:
    static constexpr int kConcurrentHashes = 4;

    // Throws std::runtime_error when the hash cannot be computed (out of memory).
    static std::string hash(std::string_view password);
    static bool matches(const std::string& hash, std::string_view password);
};
