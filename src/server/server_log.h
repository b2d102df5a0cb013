#pragma once

#include <cstdint>
#include <string>

// The server's console: one line per event worth knowing (start, uploads, deletes, results,
// mail, failures), each with the time in UTC, written whole even when many threads log at once.
// No line names the address a request came from.
class ServerLog {
public:
    static void info(const std::string& line);
    static void error(const std::string& line);

    // "2026-03-01T10:22:03Z" for a time in milliseconds since 1970.
    static std::string utcTime(std::int64_t msSinceEpoch);
    static std::int64_t nowMs();
};
