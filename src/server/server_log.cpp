/*
 * Writes timestamped log lines to standard output or standard error, one line per call, with a
 * shared mutex keeping lines written by different threads from interleaving.
 */
#include "server_log.h"

#include "exchange/plain_text.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace {
std::mutex& outputMutex()
{
    static std::mutex instance;
    return instance;
}

void write(std::FILE* stream, const std::string& line)
{
    // The whole line, including the UTC stamp and the newline, is built before the lock is taken,
    // so a thread holds the lock only while it writes and flushes.
    const std::string stamped = ServerLog::utcTime(ServerLog::nowMs()) + " " + PlainText::oneLine(line) + "\n";
    const std::lock_guard lock(outputMutex());
    std::fputs(stamped.c_str(), stream);
    std::fflush(stream);
}
}  // namespace

void ServerLog::info(const std::string& line)
{
    write(stdout, line);
}

void ServerLog::error(const std::string& line)
{
    write(stderr, "Error: " + line);
}

std::string ServerLog::utcTime(std::int64_t msSinceEpoch)
{
    // The milliseconds are dropped by integer division, so 1999 ms becomes second 1 and the text
    // never shows fractions of a second.
    const std::time_t seconds = static_cast<std::time_t>(msSinceEpoch / 1000);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    // The 32-byte buffer holds the 20-character stamp plus its terminating zero with room to
    // spare.
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

std::int64_t ServerLog::nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}
