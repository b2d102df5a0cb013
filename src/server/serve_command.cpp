#include "serve_command.h"

#include "exchange/lesson_exchange.h"
#include "lesson_server.h"
#include "mail/exam_result_mailer.h"
#include "server_log.h"
#include "storage/data_folder_lock.h"
#include "storage/sqlite_storage.h"

#include <csignal>
#include <filesystem>
#include <memory>
#include <thread>

#include <pthread.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kWorkFolder = "tmp";

// Uploads being unpacked when the last run ended left their scratch folders behind.
std::string freshWorkFolder(const std::string& dataFolder)
{
    const fs::path work = fs::path(dataFolder) / kWorkFolder;
    fs::remove_all(work);
    fs::create_directories(work);
    return work.string();
}

// An upload may unpack to more than its ZIP (lesson files compress well; pictures and sound
// hardly at all), but not to more than four times the upload limit, counted on the bytes
// actually unpacked.
ArchiveLimits uploadLimits(std::int64_t maxUploadBytes)
{
    ArchiveLimits limits;
    limits.maxTotalBytes = 4 * maxUploadBytes;
    limits.maxEntryBytes = limits.maxTotalBytes;
    limits.maxEntries = 20000;
    return limits;
}

// Waits on a thread of its own for SIGINT or SIGTERM, which every thread blocks, and stops the
// server; signal handlers themselves could do almost nothing safely.
class StopSignals {
public:
    explicit StopSignals(LessonServer& server)
    {
        thread_ = std::thread([&server] {
            const sigset_t signals = stopSignals();
            int received = 0;
            sigwait(&signals, &received);
            server.stop();
        });
    }
    ~StopSignals()
    {
        // The server may have stopped by itself; a signal of our own ends the waiting thread.
        pthread_kill(thread_.native_handle(), SIGTERM);
        thread_.join();
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    static sigset_t stopSignals()
    {
        sigset_t signals;
        sigemptyset(&signals);
        sigaddset(&signals, SIGINT);
        sigaddset(&signals, SIGTERM);
        return signals;
    }

private:
    std::thread thread_;
};

}  // namespace

int ServeCommand::run(const ServerOptions& options)
{
    // Blocked before any thread starts, so that every thread inherits it and only the waiting
    // thread takes the signals.
    const sigset_t signals = StopSignals::stopSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    try {
        // The data holds authors' addresses and exam results: a new folder is the user's alone.
        if (fs::create_directories(options.dataFolder))
            fs::permissions(options.dataFolder, fs::perms::owner_all, fs::perm_options::replace);
        const DataFolderLock lock(options.dataFolder);
        const std::string workFolder = freshWorkFolder(options.dataFolder);
        SqliteStorage storage(options.dataFolder);
        const LessonServerStorage::Recovery recovery = storage.recover();
        if (recovery.archivesRemoved > 0 || recovery.itemsRemoved > 0)
            ServerLog::info("Tidied up after an interrupted run: " + std::to_string(recovery.archivesRemoved)
                            + " unlisted archive(s) and " + std::to_string(recovery.itemsRemoved)
                            + " item(s) without an archive removed");

        std::unique_ptr<ExamResultMailer> mailer;
        if (!options.mailCommand.empty()) {
            mailer = std::make_unique<ExamResultMailer>(storage, MailCommand(options.mailCommand));
            mailer->start();
        }
        LessonExchange exchange(storage,
                                {options.dataFolder, workFolder, options.moderate, options.listLimit,
                                 uploadLimits(options.maxUploadBytes)},
                                mailer.get());
        LessonServer server(exchange, options);
        server.bind();
        ServerLog::info("Listening on " + server.baseUrl());
        ServerLog::info("Data folder: " + options.dataFolder + (options.moderate ? " (public uploads wait for approval)" : ""));
        bool served = false;
        {
            const StopSignals stopSignals(server);
            served = server.run();
        }
        if (mailer)
            mailer->stop();
        ServerLog::info("Stopped");
        return served ? 0 : 1;
    } catch (const std::exception& error) {
        ServerLog::error(error.what());
        return 1;
    }
}
