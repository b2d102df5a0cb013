#pragma once

#include "storage/sqlite_connection.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Connections to one database file for many threads: a thread borrows one for the length of
// an operation and hands it back; a new one is opened when all are in use.
class SqliteConnectionPool {
public:
    using Lease = std::unique_ptr<SqliteConnection, std::function<void(SqliteConnection*)>>;

    explicit SqliteConnectionPool(std::string path);
    ~SqliteConnectionPool();

    Lease borrow();

private:
    void giveBack(SqliteConnection* connection);

    std::string path_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<SqliteConnection>> idle_;
};
