#pragma once

#include "mail/mail_command.h"

#include <condition_variable>
#include <mutex>
#include <thread>

class LessonServerStorage;

// Mails stored exam results to the address their exam names, one after another on a thread of
// its own, so that a slow mail program never holds up a learner's request. It works from the
// storage: a result is stored first (as pending) and only then mailed, and its mail state is
// recorded after each try, so a failing mail program or a restart never loses a result. Results
// still pending after a restart are mailed when the mailer starts; failed ones are not tried
// again by themselves.
class ExamResultMailer {
public:
    ExamResultMailer(LessonServerStorage& storage, MailCommand command);
    ~ExamResultMailer();
    ExamResultMailer(const ExamResultMailer&) = delete;
    ExamResultMailer& operator=(const ExamResultMailer&) = delete;

    void start();
    // A pending result was stored.
    void wake();
    // Finishes the mail being sent and stops.
    void stop();

private:
    void run();
    void sendPending();

    LessonServerStorage& storage_;
    MailCommand command_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool woken_ = true;
    bool stopping_ = false;
    std::thread thread_;
};
