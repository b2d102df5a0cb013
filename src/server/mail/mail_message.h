#pragma once

#include "storage/stored_exam_result.h"

#include <string>
#include <string_view>

// The mail that carries one exam result to the address its exam names, as a message that
// "sendmail -t" and its kin read: headers, a blank line, a plain UTF-8 body.
class MailMessage {
public:
    // True for an address that can stand alone in a "To:" header: local part, "@" and domain,
    // without spaces, line breaks, commas, angle brackets or quotes, which could add headers or
    // recipients of their own.
    static bool isUsableAddress(std::string_view address);

    // The message for `result`; its address must be usable.
    static std::string compose(const StoredExamResult& result);
};
