#include "storage/sqlite_connection.h"

#include "storage/storage_error.h"

#include <sqlite3.h>

namespace {
constexpr int kBusyTimeoutMs = 10000;
}

SqliteConnection::SqliteConnection(const std::string& path)
{
    // SQLITE_OPEN_NOMUTEX turns off SQLite's own locking of the connection, which relies on one
    // thread at a time using it.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &database_, flags, nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 may return no handle when memory runs out; any handle it did return must
        // still be closed.
        const std::string problem = database_ ? sqlite3_errmsg(database_) : "out of memory";
        sqlite3_close(database_);
        throw StorageError("Cannot open the database " + path + ": " + problem);
    }
    // A writer waits up to 10 seconds for another's lock before its statement fails as busy.
    sqlite3_busy_timeout(database_, kBusyTimeoutMs);
    try {
        // WAL keeps readers and the writer apart; FULL syncs every commit, so a listed item
        // survives a power cut as well as a killed process.
        execute("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
    } catch (...) {
        sqlite3_close(database_);
        throw;
    }
}

SqliteConnection::~SqliteConnection()
{
    // The cached statements are finalized first, since sqlite3_close refuses to close a connection
    // that still has unfinalized statements.
    statements_.clear();
    sqlite3_close(database_);
}

void SqliteConnection::execute(const std::string& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(database_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string problem = message ? message : sqlite3_errmsg(database_);
        sqlite3_free(message);
        throw StorageError("Database error: " + problem);
    }
}

SqliteStatement& SqliteConnection::statement(const std::string& sql)
{
    auto it = statements_.find(sql);
    if (it == statements_.end())
        it = statements_.emplace(sql, std::make_unique<SqliteStatement>(database_, sql)).first;
    return *it->second;
}

int SqliteConnection::changes() const
{
    return sqlite3_changes(database_);
}
