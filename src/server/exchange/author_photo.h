#pragma once

#include <string_view>

// The author's photo of an upload: Base64 (standard alphabet) of a PNG or JPEG picture. Every
// item of the public list carries it to every learner's application, which decodes it, so it is
// checked by decoding it here first.
class AuthorPhoto {
public:
    static constexpr std::size_t kMaxBytes = 256 * 1024;  // of the decoded picture
    static constexpr int kMaxSide = 1024;                 // pixels; the application shows 60 by 60

    // Throws RequestRefused naming what is wrong.
    static void check(std::string_view base64);
};
