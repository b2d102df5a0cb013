/*
 * Turns the first values of a share request's text fields into a checked UploadForm. It checks
 * each field in a fixed order and stops at the first RequestRefused, so the author sees one
 * problem at a time. Each text field goes through textField: it must be present, be valid UTF-8
 * and stay within its character limit. Some fields then get checks of their own.
 */
#include "exchange/upload_form.h"

#include "exchange/author_photo.h"
#include "exchange/language_code.h"
#include "exchange/request_refused.h"
#include "exchange/utf8.h"

namespace {

// Counts every byte that is not a 10xxxxxx continuation byte. On valid UTF-8 this gives code
// points: "é" (C3 A9) counts as 1, while it takes 2 bytes.
std::size_t characterCount(std::string_view text)
{
    std::size_t count = 0;
    for (const char byte : text) {
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

std::string textField(const std::map<std::string, std::string>& fields, const std::string& name,
                      std::size_t maxLength)
{
    const auto it = fields.find(name);
    if (it == fields.end())
        throw RequestRefused("The field \"" + name + "\" is missing.");
    // Validity is checked before the count, so the count only ever runs on well-formed text.
    if (!Utf8::isValid(it->second))
        throw RequestRefused("The field \"" + name + "\" is not UTF-8 text.");
    if (characterCount(it->second) > maxLength)
        throw RequestRefused("The field \"" + name + "\" is longer than " + std::to_string(maxLength)
                             + " characters.");
    return it->second;
}

}  // namespace

UploadForm UploadForm::read(const std::map<std::string, std::string>& fields)
{
    UploadForm form;
    // The 64-character cap comes before LanguageCode::isPlain, so the code check never sees an
    // overlong value.
    form.language = textField(fields, "language", 64);
    if (!LanguageCode::isPlain(form.language))
        throw RequestRefused("The language \"" + form.language
                             + "\" is not a plain language code such as en, de or pt_BR.");
    form.authorName = textField(fields, "authorName", kMaxNameLength);
    form.email = textField(fields, "email", kMaxEmailLength);
    // Email is the only text field that must not be empty; the others may be sent blank.
    if (form.email.empty())
        throw RequestRefused("The field \"email\" is empty.");
    form.website = textField(fields, "website", kMaxWebsiteLength);
    form.shortDescription = textField(fields, "shortDescription", kMaxDescriptionLength);
    form.deletePassword = textField(fields, "deletePassword", kMaxPasswordLength);
    // A limit of 5 is just enough for "false". Any other value, such as "True" or "1", is refused
    // by the next check.
    const std::string isPublic = textField(fields, "isPublic", 5);
    if (isPublic != "true" && isPublic != "false")
        throw RequestRefused("The field \"isPublic\" must be \"true\" or \"false\".");
    form.isPublic = isPublic == "true";
    const auto photo = fields.find("photoBase64");
    // A photo field that is sent but empty counts as no photo. Only a non-empty one goes through
    // AuthorPhoto::check.
    if (photo != fields.end() && !photo->second.empty()) {
        AuthorPhoto::check(photo->second);
        form.photoBase64 = photo->second;
    }
    return form;
}
