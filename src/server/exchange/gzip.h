#pragma once

#include <string>
#include <string_view>

// gzip compression (RFC 1952) for answers that are compressed once and sent many times.
class Gzip {
public:
    // Throws std::runtime_error when zlib fails.
    static std::string compress(std::string_view bytes);
};
