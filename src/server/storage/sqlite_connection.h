#pragma once

#include "storage/sqlite_statement.h"

#include <map>
#include <memory>
#include <string>

struct sqlite3;

// One connection to the server's SQLite database, used by one thread at a time. The database
// runs in WAL mode, so readers never wait for a writer; writers wait for each other up to a
// few seconds. Commits are synced to disk before they return.
class SqliteConnection {
public:
    // Opens (and creates) the database file. Throws StorageError.
    explicit SqliteConnection(const std::string& path);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Runs one or more statements that take no values.
    void execute(const std::string& sql);

    // The prepared statement for `sql`, prepared on first use and kept; reset and ready for
    // binding. Valid as long as the connection.
    SqliteStatement& statement(const std::string& sql);

    // Rows changed by the last statement that changed rows.
    int changes() const;

private:
    sqlite3* database_ = nullptr;
    std::map<std::string, std::unique_ptr<SqliteStatement>> statements_;
};

// Runs a statement from SqliteConnection::statement() and resets it when it goes out of scope,
// so that a statement left half-read holds no read lock.
class SqliteQuery {
public:
    SqliteQuery(SqliteConnection& connection, const std::string& sql)
        : statement_(connection.statement(sql))
    {
    }
    ~SqliteQuery() { statement_.reset(); }
    SqliteQuery(const SqliteQuery&) = delete;
    SqliteQuery& operator=(const SqliteQuery&) = delete;

    SqliteStatement* operator->() { return &statement_; }
    SqliteStatement& operator*() { return statement_; }

private:
    SqliteStatement& statement_;
};

// A write transaction that takes the write lock at once (so it cannot fail half-way for want
// of it) and is rolled back unless committed.
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteConnection& connection) : connection_(connection)
    {
        connection_.execute("BEGIN IMMEDIATE");
    }
    ~SqliteTransaction()
    {
        if (!done_) {
            try {
                connection_.execute("ROLLBACK");
            } catch (...) {
                // Nothing more can be done; SQLite rolls back by itself when the connection closes.
            }
        }
    }
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    void commit()
    {
        connection_.execute("COMMIT");
        done_ = true;
    }

private:
    SqliteConnection& connection_;
    bool done_ = false;
};
