#pragma once

#include <optional>
#include <string>
#include <string_view>

// The code under which a shared item is fetched, downloaded and deleted. Knowing it is what
// gives access to a private item, so it is drawn from the system's secure random source: ten
// characters of a 32-letter alphabet, 50 bits. The alphabet leaves out i, l, o and u, which
// are easily misread or mistyped when a code is passed on by hand.
class ItemCode {
public:
    static constexpr std::size_t kLength = 10;
    static constexpr std::string_view kAlphabet = "0123456789abcdefghjkmnpqrstvwxyz";

    // A fresh random code. Whether it was ever issued before is for the storage to tell.
    static std::string generate();

    // The code as stored, from what a user or a URL gives: capitals are taken as small letters;
    // anything not of the code's shape gives nothing, so no lookup or path is ever built from it.
    static std::optional<std::string> normalise(std::string_view text);
};
