#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement, kept by its connection and used again. Binding starts afresh after
// every reset(); values are bound by position, from 1.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* database, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& bind(int index, std::string_view text);
    SqliteStatement& bind(int index, const std::string& text) { return bind(index, std::string_view(text)); }
    SqliteStatement& bind(int index, std::int64_t number);
    SqliteStatement& bind(int index, const std::optional<std::string>& text);

    // Runs to the next row: true while a row is there, false when done. Throws StorageError.
    bool step();
    // Runs a statement that returns no rows.
    void run();

    std::string text(int column) const;
    std::optional<std::string> optionalText(int column) const;
    std::int64_t number(int column) const;

    // Makes the statement ready for its next use and releases what its last run held.
    void reset();

private:
    [[noreturn]] void fail(const char* what) const;

    sqlite3* database_;
    sqlite3_stmt* statement_ = nullptr;
};
