#pragma once

#include <string_view>

// A language code as lesson sets name their locale folders: two or three small letters,
// optionally followed by "-" or "_" and a region or script of two to eight letters or digits
// ("en", "pt_BR", "zh-Hant"). Anything else is refused before it can name a folder or a path.
class LanguageCode {
public:
    static bool isPlain(std::string_view code);
};
