/*
 * Draws new codes from libsodium's random source and checks codes given from outside against the
 * same length and alphabet.
 */
#include "exchange/item_code.h"

#include <sodium.h>

std::string ItemCode::generate()
{
    std::string code;
    code.reserve(kLength);
    for (std::size_t i = 0; i < kLength; ++i)
        code.push_back(kAlphabet[randombytes_uniform(static_cast<std::uint32_t>(kAlphabet.size()))]);
    return code;
}

std::optional<std::string> ItemCode::normalise(std::string_view text)
{
    if (text.size() != kLength)
        return std::nullopt;
    std::string code;
    code.reserve(kLength);
    for (const char c : text) {
        // Only ASCII capitals are lowered; any other character outside the alphabet, such as "i"
        // or "-", gives nothing.
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (kAlphabet.find(lower) == std::string_view::npos)
            return std::nullopt;
        code.push_back(lower);
    }
    return code;
}
