/*
 * Thin wrapper over one sqlite3_stmt that turns every SQLite failure into a StorageError carrying
 * the connection's error message. The bind calls return the statement so they can be chained, and
 * step, run, text and number walk the results one row at a time.
 */
#include "storage/sqlite_statement.h"

#include "storage/storage_error.h"

#include <sqlite3.h>

SqliteStatement::SqliteStatement(sqlite3* database, std::string_view sql) : database_(database)
{
    // SQLITE_PREPARE_PERSISTENT tells SQLite the statement will be kept and reused, matching the
    // connection's cache.
    if (sqlite3_prepare_v3(database, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &statement_, nullptr)
        != SQLITE_OK)
        fail("prepare");
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(statement_);
}

SqliteStatement& SqliteStatement::bind(int index, std::string_view text)
{
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may end before the
    // statement runs.
    if (sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT)
        != SQLITE_OK)
        fail("bind");
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::int64_t number)
{
    if (sqlite3_bind_int64(statement_, index, number) != SQLITE_OK)
        fail("bind");
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, const std::optional<std::string>& text)
{
    if (text)
        return bind(index, std::string_view(*text));
    if (sqlite3_bind_null(statement_, index) != SQLITE_OK)
        fail("bind");
    return *this;
}

bool SqliteStatement::step()
{
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    fail("run");
}

void SqliteStatement::run()
{
    while (step()) {
    }
}

std::string SqliteStatement::text(int column) const
{
    // A NULL column gives a null pointer here, which becomes an empty string. The byte count is
    // used rather than the terminator, so text containing zero bytes stays whole.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    if (!bytes)
        return {};
    return std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

std::optional<std::string> SqliteStatement::optionalText(int column) const
{
    if (sqlite3_column_type(statement_, column) == SQLITE_NULL)
        return std::nullopt;
    return text(column);
}

std::int64_t SqliteStatement::number(int column) const
{
    return sqlite3_column_int64(statement_, column);
}

void SqliteStatement::reset()
{
    sqlite3_reset(statement_);
    // sqlite3_reset keeps bindings, so they are cleared as well; otherwise a value from the
    // previous use would stay bound to a parameter the next caller leaves unset.
    sqlite3_clear_bindings(statement_);
}

void SqliteStatement::fail(const char* what) const
{
    throw StorageError(std::string("Database error (") + what + "): " + sqlite3_errmsg(database_));
}
