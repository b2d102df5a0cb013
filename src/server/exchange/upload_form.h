#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

// The text fields of a share request ("upload.php"), checked: every field the application sends
// is there, is UTF-8 text and keeps to its length; the language is a plain code; the photo, when
// sent, is a picture. Values are kept as sent, without trimming.
struct UploadForm {
    std::string language;
    std::string authorName;
    std::string email;
    std::string website;
    std::string shortDescription;
    std::string deletePassword;
    bool isPublic = false;
    std::optional<std::string> photoBase64;

    // Longest accepted values, in characters.
    static constexpr std::size_t kMaxNameLength = 200;
    static constexpr std::size_t kMaxEmailLength = 254;
    static constexpr std::size_t kMaxWebsiteLength = 2000;
    static constexpr std::size_t kMaxDescriptionLength = 2000;
    static constexpr std::size_t kMaxPasswordLength = 1000;

    // `fields` holds the first value of each text field. Throws RequestRefused naming the
    // first problem found.
    static UploadForm read(const std::map<std::string, std::string>& fields);
};
