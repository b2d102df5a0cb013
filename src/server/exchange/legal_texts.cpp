/*
 * Serves the two legal texts. For "tos.txt" or "privacy.txt" it returns the file of that name in
 * the data folder, provided it is a regular file of at most 1 MiB that opens. Otherwise it falls
 * back to a built-in text held in a function-local static. Any other name gets nothing, so no
 * other name is ever joined to the data folder's path.
 */
#include "exchange/legal_texts.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
// Limits the file that is read whole into memory; a larger file is passed over in favour of the
// default.
constexpr std::uintmax_t kMaxTextBytes = 1024 * 1024;
}

const std::string& LegalTexts::defaultTermsOfService()
{
    // Built on the first call only, after which the returned reference stays valid for the rest of
    // the program.
    static const std::string text = R"(Terms of Service

This lesson server lets authors share lessons with learners who use Wordwell.

By sharing a lesson you confirm that:
- you wrote the lesson or may share everything in it (texts, pictures, sound);
- it contains nothing unlawful, hateful or meant to harm anyone;
- the details you give (name, e-mail address, website, description, photo) may be shown to
  everyone who lists or fetches the lesson.

Public lessons are listed for everyone. Private lessons are given only to people who know
their code. The operator of this server may hold public lessons back until they are approved,
and may remove any lesson at any time.

You can withdraw a lesson yourself with its code and the delete password you chose. A lesson
shared without a delete password can only be removed by the operator.

Exam results that learners send are kept on this server and may be passed on to the e-mail
address their exam names.

The server is offered as it is, without any warranty.
)";
    return text;
}

const std::string& LegalTexts::defaultPrivacyPolicy()
{
    static const std::string text = R"(Privacy Policy

What this lesson server keeps:
- For every shared lesson: the lesson files, the language, the author's name, e-mail address,
  website, short description and photo as given, the time it arrived, and a one-way hash of the
  delete password (never the password itself). All of these except the hash are shown to
  everyone who lists or fetches the lesson.
- For a short while: the times of wrong delete passwords for each lesson code, to stop
  guessing. They are forgotten after an hour.
- For every exam result: the student's name, the lesson's name, the score, the time taken, the
  mistakes, the e-mail address the exam names and the time it arrived. Results are shown to the
  operator of this server and may be mailed to that address.

The server does not keep the addresses of the computers that connect to it and sets no cookies.

A shared lesson and the details stored with it are deleted when the author withdraws it with
its code and delete password. To have anything else removed, ask the operator of this server.
)";
    return text;
}

std::optional<std::string> LegalTexts::text(const std::string& name, const std::string& dataFolder)
{
    // Only these two exact names pass, which keeps the path join below inside the data folder
    // itself.
    if (name != "tos.txt" && name != "privacy.txt")
        return std::nullopt;
    const std::filesystem::path path = std::filesystem::path(dataFolder) / name;
    // The error_code overloads keep a missing or unreadable file from throwing. On error,
    // file_size returns the largest uintmax_t value, which fails the size cap.
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error) && std::filesystem::file_size(path, error) <= kMaxTextBytes) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream content;
        content << file.rdbuf();
        // When the file could not be opened, the stream is false and the default text is served
        // instead.
        if (file)
            return content.str();
    }
    return name == "tos.txt" ? defaultTermsOfService() : defaultPrivacyPolicy();
}
