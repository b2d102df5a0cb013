#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What became of mailing a result to its "examEmail".
enum class MailState {
    NotMailed,  // no mail command is set, or the result names no address
    Pending,    // waiting for the mailer (also after a restart that interrupted it)
    Sent,       // the mail command accepted it
    Failed,     // the mail command failed or the address is unusable; see mailError
};

// One exam result as a learner's application sent it, with the time it arrived.
struct StoredExamResult {
    std::int64_t id = 0;
    std::int64_t receivedAtMs = 0;  // milliseconds since 1970, UTC
    std::string studentName;
    std::string lessonName;
    int score = 0;
    int totalScore = 0;
    int timeTaken = 0;  // seconds
    std::vector<std::string> mistakes;
    std::string examEmail;
    MailState mailState = MailState::NotMailed;
    std::string mailError;
};
