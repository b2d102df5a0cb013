/*
 * Hands out SQLite connections as leases whose deleter puts the connection back on the idle list
 * instead of closing it. Connections are opened only when none is idle, and are closed only when
 * the pool goes.
 */
#include "storage/sqlite_connection_pool.h"

SqliteConnectionPool::SqliteConnectionPool(std::string path) : path_(std::move(path)) {}

SqliteConnectionPool::~SqliteConnectionPool() = default;

SqliteConnectionPool::Lease SqliteConnectionPool::borrow()
{
    std::unique_ptr<SqliteConnection> connection;
    {
        const std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            connection = std::move(idle_.back());
            idle_.pop_back();
        }
    }
    // The new connection is opened outside the lock, so a slow open does not hold up other threads
    // borrowing or returning.
    if (!connection)
        connection = std::make_unique<SqliteConnection>(path_);
    return Lease(connection.release(), [this](SqliteConnection* returned) { giveBack(returned); });
}

void SqliteConnectionPool::giveBack(SqliteConnection* connection)
{
    const std::lock_guard lock(mutex_);
    idle_.emplace_back(connection);
}
