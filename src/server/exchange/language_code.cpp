/*
 * Checks a language code with a hand-written scan: a run of two or three small letters, then
 * optionally one separator followed by two to eight ASCII letters or digits.
 */
#include "exchange/language_code.h"

namespace {
bool isSmallLetter(char c)
{
    return c >= 'a' && c <= 'z';
}

bool isLetterOrDigit(char c)
{
    return isSmallLetter(c) || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
}  // namespace

bool LanguageCode::isPlain(std::string_view code)
{
    std::size_t i = 0;
    while (i < code.size() && isSmallLetter(code[i]))
        ++i;
    // A run of one letter or of four, such as "engl", fails here, before any separator is looked
    // at.
    if (i < 2 || i > 3)
        return false;
    if (i == code.size())
        return true;
    if (code[i] != '-' && code[i] != '_')
        return false;
    const std::string_view rest = code.substr(i + 1);
    if (rest.size() < 2 || rest.size() > 8)
        return false;
    for (const char c : rest) {
        if (!isLetterOrDigit(c))
            return false;
    }
    return true;
}
