#pragma once

#include <string_view>

// Text from the network arrives as bytes; JSON output and the database need valid UTF-8.
class Utf8 {
public:
    // True for well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
    static bool isValid(std::string_view bytes);
};
