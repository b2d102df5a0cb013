/*
 * Runs a single worker thread that mails pending exam results: start() launches run(), which
 * sleeps on changed_ until wake() or stop() sets its flag, then mails every pending result through
 * sendPending(). Both flags are guarded by mutex_; stop() sets stopping_ and joins, so the
 * destructor waits for any mail in progress.
 */
#include "mail/exam_result_mailer.h"

#include "mail/mail_message.h"
#include "server_log.h"
#include "storage/lesson_server_storage.h"

ExamResultMailer::ExamResultMailer(LessonServerStorage& storage, MailCommand command)
    : storage_(storage), command_(std::move(command))
{
}

ExamResultMailer::~ExamResultMailer()
{
    stop();
}

void ExamResultMailer::start()
{
    thread_ = std::thread([this] { run(); });
}

void ExamResultMailer::wake()
{
    {
        const std::lock_guard lock(mutex_);
        woken_ = true;
    }
    changed_.notify_one();
}

void ExamResultMailer::stop()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_one();
    if (thread_.joinable())
        thread_.join();
}

void ExamResultMailer::run()
{
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            // woken_ starts true, so the first pass mails results left pending by an earlier run
            // without any wake(). When a wake and a stop arrive together, stopping_ wins and
            // nothing more is sent.
            changed_.wait(lock, [this] { return woken_ || stopping_; });
            if (stopping_)
                return;
            woken_ = false;
        }
        // A storage or mail failure is only logged, and the thread goes back to waiting for the
        // next wake().
        try {
            sendPending();
        } catch (const std::exception& error) {
            ServerLog::error(std::string("Mailing exam results failed: ") + error.what());
        }
    }
}

void ExamResultMailer::sendPending()
{
    for (const StoredExamResult& result : storage_.resultsWithMailState(MailState::Pending)) {
        {
            const std::lock_guard lock(mutex_);
            // Checked before each result, so stop() waits for at most the one send already
            // running.
            if (stopping_)
                return;
        }
        const std::optional<std::string> problem = command_.send(MailMessage::compose(result));
        storage_.setMailState(result.id, problem ? MailState::Failed : MailState::Sent, problem.value_or(""));
        if (problem)
            ServerLog::error("Exam result " + std::to_string(result.id) + " was not mailed: " + *problem);
        else
            ServerLog::info("Exam result " + std::to_string(result.id) + " mailed to " + result.examEmail);
    }
}
