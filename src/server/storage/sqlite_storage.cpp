/*
 * Implements LessonServerStorage with one SQLite database, for items, issued codes, failed deletes
 * and exam results, and a folder holding one archive file per item code. Each operation borrows a
 * pooled connection for its duration, and multi-step writes run inside an immediate transaction.
 * Archives are synced and renamed into place before their item row is inserted, and item rows are
 * deleted before their files, so recover() can remove whichever side a crash left behind. A
 * counter in the meta table is incremented in the same transaction as each write that may change
 * the public list.
 */
#include "storage/sqlite_storage.h"

#include "storage/file_archive_reader.h"
#include "storage/storage_error.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kArchiveSuffix = ".lessonsets.zip";

// Each statement uses IF NOT EXISTS or INSERT OR IGNORE, so running the schema at every start
// leaves an existing database and its counters untouched. items.code references issued_codes, and
// with foreign_keys on, an item can be inserted only for a code already reserved. The two items
// indexes serve listItems with and without a language filter. The NOCASE index on exam_email
// matches the comparison listResults uses.
const char* const kSchema = R"sql(
CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value INTEGER NOT NULL);
INSERT OR IGNORE INTO meta(key, value) VALUES ('schema_version', 1), ('public_list_version', 0);
CREATE TABLE IF NOT EXISTS issued_codes(code TEXT PRIMARY KEY, issued_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS items(
    code TEXT PRIMARY KEY REFERENCES issued_codes(code),
    language TEXT NOT NULL,
    directory_type TEXT NOT NULL,
    author_name TEXT NOT NULL,
    email TEXT NOT NULL,
    website TEXT NOT NULL,
    short_description TEXT NOT NULL,
    photo_base64 TEXT,
    delete_password_hash TEXT,
    received_at INTEGER NOT NULL,
    archive_bytes INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS items_by_language ON items(directory_type, language, received_at);
CREATE INDEX IF NOT EXISTS items_by_time ON items(directory_type, received_at);
CREATE TABLE IF NOT EXISTS failed_deletes(code TEXT NOT NULL, at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS failed_deletes_by_code ON failed_deletes(code, at);
CREATE TABLE IF NOT EXISTS exam_results(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    received_at INTEGER NOT NULL,
    student_name TEXT NOT NULL,
    lesson_name TEXT NOT NULL,
    score INTEGER NOT NULL,
    total_score INTEGER NOT NULL,
    time_taken INTEGER NOT NULL,
    mistakes TEXT NOT NULL,
    exam_email TEXT NOT NULL,
    mail_state TEXT NOT NULL,
    mail_error TEXT NOT NULL DEFAULT '');
CREATE INDEX IF NOT EXISTS exam_results_by_email ON exam_results(exam_email COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS exam_results_by_mail_state ON exam_results(mail_state);
)sql";

// The column order must match the indices readItem reads and the positions 1 to 11 that insertItem
// binds.
const std::string kItemColumns =
    "code, language, directory_type, author_name, email, website, short_description, photo_base64, "
    "delete_password_hash, received_at, archive_bytes";

// The column order must match the indices readResult reads, 0 to 10.
const std::string kResultColumns =
    "id, received_at, student_name, lesson_name, score, total_score, time_taken, mistakes, exam_email, "
    "mail_state, mail_error";

StoredItem readItem(const SqliteStatement& row)
{
    StoredItem item;
    item.code = row.text(0);
    item.language = row.text(1);
    // An unknown directory_type name reads back as Private rather than failing the whole read.
    item.directoryType = directoryTypeFromName(row.text(2)).value_or(DirectoryType::Private);
    item.authorName = row.text(3);
    item.email = row.text(4);
    item.website = row.text(5);
    item.shortDescription = row.text(6);
    item.photoBase64 = row.optionalText(7);
    item.deletePasswordHash = row.optionalText(8);
    item.receivedAtMs = row.number(9);
    item.archiveBytes = row.number(10);
    return item;
}

std::string mailStateName(MailState state)
{
    switch (state) {
    case MailState::NotMailed:
        return "not_mailed";
    case MailState::Pending:
        return "pending";
    case MailState::Sent:
        return "sent";
    case MailState::Failed:
        return "failed";
    }
    // Reached only when state holds a value outside the four enumerators; such a value is stored
    // as failed.
    return "failed";
}

MailState mailStateFromName(const std::string& name)
{
    for (const MailState state : {MailState::NotMailed, MailState::Pending, MailState::Sent, MailState::Failed}) {
        if (mailStateName(state) == name)
            return state;
    }
    // An unrecognised stored name reads back as Failed.
    return MailState::Failed;
}

StoredExamResult readResult(const SqliteStatement& row)
{
    StoredExamResult result;
    result.id = row.number(0);
    result.receivedAtMs = row.number(1);
    result.studentName = row.text(2);
    result.lessonName = row.text(3);
    result.score = static_cast<int>(row.number(4));
    result.totalScore = static_cast<int>(row.number(5));
    result.timeTaken = static_cast<int>(row.number(6));
    // With exceptions turned off, bad JSON gives a discarded value instead of throwing, so a
    // malformed mistakes column yields an empty list; entries that are not strings are skipped.
    const nlohmann::json mistakes = nlohmann::json::parse(row.text(7), nullptr, false);
    if (mistakes.is_array()) {
        for (const auto& mistake : mistakes) {
            if (mistake.is_string())
                result.mistakes.push_back(mistake.get<std::string>());
        }
    }
    result.examEmail = row.text(8);
    result.mailState = mailStateFromName(row.text(9));
    result.mailError = row.text(10);
    return result;
}

[[noreturn]] void failSystem(const std::string& what, const std::string& path)
{
    throw StorageError(what + " " + path + ": " + std::strerror(errno));
}

// Makes the file's bytes, or a folder's list of names, durable before anything refers to them.
void syncToDisk(const std::string& path, bool isFolder)
{
    // A folder is opened with O_DIRECTORY and fsynced so that a rename inside it is recorded on
    // disk, not just the file's bytes.
    const int descriptor = ::open(path.c_str(), (isFolder ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
    if (descriptor < 0)
        failSystem("Cannot open", path);
    const int result = fsync(descriptor);
    ::close(descriptor);
    if (result != 0)
        failSystem("Cannot sync", path);
}

}  // namespace

// Both paths lie inside dataFolder. The pool opens no connection until createSchema borrows the
// first one.
SqliteStorage::SqliteStorage(const std::string& dataFolder)
    : archiveFolder_((fs::path(dataFolder) / kArchiveFolder).string()),
      pool_((fs::path(dataFolder) / kDatabaseFile).string())
{
    std::error_code error;
    fs::create_directories(archiveFolder_, error);
    if (error)
        throw StorageError("Cannot create the folder " + archiveFolder_ + ": " + error.message());
    createSchema();
}

void SqliteStorage::createSchema()
{
    auto connection = pool_.borrow();
    // The schema runs in one transaction, so a start that fails part-way leaves no half-created
    // tables behind.
    SqliteTransaction transaction(*connection);
    connection->execute(kSchema);
    transaction.commit();
}

std::string SqliteStorage::archivePath(const std::string& code) const
{
    // For example, code ABC maps to ABC.lessonsets.zip inside the archive folder.
    return (fs::path(archiveFolder_) / (code + kArchiveSuffix)).string();
}

LessonServerStorage::Recovery SqliteStorage::recover()
{
    Recovery recovery;
    auto connection = pool_.borrow();
    std::set<std::string> listedArchives;
    std::vector<std::string> itemsWithoutArchive;
    {
        // The query is scoped so that its statement is reset, ending the read, before the write
        // transaction starts on the same connection.
        SqliteQuery query(*connection, "SELECT code FROM items");
        while (query->step()) {
            const std::string code = query->text(0);
            // symlink_status makes a symlink at the archive path count as missing, matching
            // FileArchiveReader's O_NOFOLLOW open. The file names found are collected for the
            // folder sweep below.
            if (fs::is_regular_file(fs::symlink_status(archivePath(code))))
                listedArchives.insert(code + kArchiveSuffix);
            else
                itemsWithoutArchive.push_back(code);
        }
    }
    // All orphaned items are removed in one transaction with one bump of the public list version,
    // since any of them may have been public.
    if (!itemsWithoutArchive.empty()) {
        SqliteTransaction transaction(*connection);
        for (const std::string& code : itemsWithoutArchive) {
            // The statement is cached on the connection, so building the query in each pass
            // prepares it only once; its scope resets it before the next bind.
            SqliteQuery remove(*connection, "DELETE FROM items WHERE code = ?");
            remove->bind(1, code).run();
        }
        bumpPublicListVersion(*connection);
        transaction.commit();
        recovery.itemsRemoved = static_cast<int>(itemsWithoutArchive.size());
    }
    // Every entry whose name is not a listed archive is removed, files and folders alike. Removal
    // errors are ignored, and the entry is counted either way.
    for (const fs::directory_entry& entry : fs::directory_iterator(archiveFolder_)) {
        if (listedArchives.count(entry.path().filename().string()) == 0) {
            std::error_code error;
            fs::remove_all(entry.path(), error);
            ++recovery.archivesRemoved;
        }
    }
    return recovery;
}

bool SqliteStorage::reserveCode(const std::string& code, std::int64_t nowMs)
{
    auto connection = pool_.borrow();
    // INSERT OR IGNORE leaves an existing row alone, so changes() is 1 only for a new code and 0
    // for one issued before. No code here deletes issued_codes rows, so a deleted item's code
    // stays taken.
    SqliteQuery insert(*connection, "INSERT OR IGNORE INTO issued_codes(code, issued_at) VALUES (?, ?)");
    insert->bind(1, code).bind(2, nowMs).run();
    return connection->changes() == 1;
}

void SqliteStorage::storeArchive(const std::string& code, const std::string& preparedPath)
{
    const std::string target = archivePath(code);
    // The file's contents are synced, the file is renamed, then the folder is synced. After this
    // returns, the archive exists under its final name across a power cut, so addItem may list it.
    syncToDisk(preparedPath, false);
    if (std::rename(preparedPath.c_str(), target.c_str()) != 0)
        failSystem("Cannot move the archive to", target);
    syncToDisk(archiveFolder_, true);
}

// Runs inside the caller's transaction. A code that already has an item violates the primary key,
// and the failure surfaces from run() as a StorageError.
void SqliteStorage::insertItem(SqliteConnection& connection, const StoredItem& item)
{
    SqliteQuery insert(connection, "INSERT INTO items(" + kItemColumns + ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    insert->bind(1, item.code)
        .bind(2, item.language)
        .bind(3, directoryTypeName(item.directoryType))
        .bind(4, item.authorName)
        .bind(5, item.email)
        .bind(6, item.website)
        .bind(7, item.shortDescription)
        .bind(8, item.photoBase64)
        .bind(9, item.deletePasswordHash)
        .bind(10, item.receivedAtMs)
        .bind(11, item.archiveBytes)
        .run();
}

void SqliteStorage::addItem(const StoredItem& item)
{
    auto connection = pool_.borrow();
    SqliteTransaction transaction(*connection);
    insertItem(*connection, item);
    // Only a public item changes the public list; items of other directory types leave the version
    // as it is.
    if (item.directoryType == DirectoryType::Public)
        bumpPublicListVersion(*connection);
    transaction.commit();
}

// The codes are recorded as issued at the items' received times, and everything goes in one
// transaction, so either all items are imported or none. An already issued code makes the plain
// INSERT fail, which rolls back the whole import.
void SqliteStorage::importItems(const std::vector<StoredItem>& items)
{
    auto connection = pool_.borrow();
    SqliteTransaction transaction(*connection);
    for (const StoredItem& item : items) {
        {
            SqliteQuery issue(*connection, "INSERT INTO issued_codes(code, issued_at) VALUES (?, ?)");
            issue->bind(1, item.code).bind(2, item.receivedAtMs).run();
        }
        insertItem(*connection, item);
    }
    // The version is bumped unconditionally, even when the list holds no public item.
    bumpPublicListVersion(*connection);
    transaction.commit();
}

std::optional<StoredItem> SqliteStorage::findItem(const std::string& code)
{
    auto connection = pool_.borrow();
    SqliteQuery query(*connection, "SELECT " + kItemColumns + " FROM items WHERE code = ?");
    query->bind(1, code);
    if (!query->step())
        return std::nullopt;
    return readItem(*query);
}

std::vector<StoredItem> SqliteStorage::listItems(DirectoryType type, const std::string& language, int limit)
{
    auto connection = pool_.borrow();
    // The parameters are numbered, so the limit binds to ?2 whether or not ?3 appears. For
    // example, language de and limit 500 run WHERE directory_type = ?1 AND language = ?3 … LIMIT
    // ?2. rowid DESC orders items received in the same millisecond by insertion, newest first. The
    // two SQL variants are cached as separate statements.
    const std::string filter = language.empty() ? "" : " AND language = ?3";
    SqliteQuery query(*connection, "SELECT " + kItemColumns + " FROM items WHERE directory_type = ?1" + filter
                                       + " ORDER BY received_at DESC, rowid DESC LIMIT ?2");
    query->bind(1, directoryTypeName(type)).bind(2, static_cast<std::int64_t>(limit));
    if (!language.empty())
        query->bind(3, language);
    std::vector<StoredItem> items;
    while (query->step())
        items.push_back(readItem(*query));
    return items;
}

std::int64_t SqliteStorage::publicListVersion()
{
    auto connection = pool_.borrow();
    SqliteQuery query(*connection, "SELECT value FROM meta WHERE key = 'public_list_version'");
    // A missing meta row reads as version 0.
    return query->step() ? query->number(0) : 0;
}

void SqliteStorage::bumpPublicListVersion(SqliteConnection& connection)
{
    // Every caller runs this inside its own transaction, so the bump commits or rolls back
    // together with the change it announces.
    SqliteQuery bump(connection, "UPDATE meta SET value = value + 1 WHERE key = 'public_list_version'");
    bump->run();
}

bool SqliteStorage::approve(const std::string& code)
{
    auto connection = pool_.borrow();
    SqliteTransaction transaction(*connection);
    {
        // The directory_type condition makes an already public or an unknown code change no rows.
        SqliteQuery update(*connection,
                           "UPDATE items SET directory_type = 'public' WHERE code = ? AND directory_type = 'unapproved'");
        update->bind(1, code).run();
    }
    // Returning without a commit lets the transaction's destructor roll back; nothing was changed.
    if (connection->changes() != 1)
        return false;
    bumpPublicListVersion(*connection);
    transaction.commit();
    return true;
}

bool SqliteStorage::removeItem(const std::string& code)
{
    {
        // The type is read inside the same immediate transaction as the delete, so no other writer
        // can approve the item in between. This keeps the decision to bump the version in step
        // with the row actually deleted.
        auto connection = pool_.borrow();
        SqliteTransaction transaction(*connection);
        std::optional<DirectoryType> type;
        {
            SqliteQuery query(*connection, "SELECT directory_type FROM items WHERE code = ?");
            query->bind(1, code);
            if (query->step())
                type = directoryTypeFromName(query->text(0));
        }
        if (!type)
            return false;
        {
            SqliteQuery remove(*connection, "DELETE FROM items WHERE code = ?");
            remove->bind(1, code).run();
        }
        {
            SqliteQuery forget(*connection, "DELETE FROM failed_deletes WHERE code = ?");
            forget->bind(1, code).run();
        }
        if (type == DirectoryType::Public)
            bumpPublicListVersion(*connection);
        transaction.commit();
    }
    // The item is gone from every list now; should this fail, recover() removes the file.
    std::error_code error;
    // Removal errors are ignored because the item row is already committed away. A download that
    // holds the file open keeps reading it to the end.
    fs::remove(archivePath(code), error);
    return true;
}

std::unique_ptr<ArchiveReader> SqliteStorage::openArchive(const std::string& code)
{
    // Null when the file is missing or is not a regular file.
    return FileArchiveReader::open(archivePath(code));
}

void SqliteStorage::recordFailedDelete(const std::string& code, std::int64_t nowMs, std::int64_t forgetBeforeMs)
{
    auto connection = pool_.borrow();
    SqliteTransaction transaction(*connection);
    {
        // Old records of every code are pruned on each write, so the table holds only the recent
        // window. With forgetBeforeMs 6,400,000, a record at 6,399,999 is removed and one at
        // 6,400,000 is kept.
        SqliteQuery forget(*connection, "DELETE FROM failed_deletes WHERE at < ?");
        forget->bind(1, forgetBeforeMs).run();
    }
    {
        SqliteQuery insert(*connection, "INSERT INTO failed_deletes(code, at) VALUES (?, ?)");
        insert->bind(1, code).bind(2, nowMs).run();
    }
    transaction.commit();
}

int SqliteStorage::failedDeletesSince(const std::string& code, std::int64_t sinceMs)
{
    auto connection = pool_.borrow();
    // at >= sinceMs also counts a failure recorded exactly at sinceMs.
    SqliteQuery query(*connection, "SELECT COUNT(*) FROM failed_deletes WHERE code = ? AND at >= ?");
    query->bind(1, code).bind(2, sinceMs);
    return query->step() ? static_cast<int>(query->number(0)) : 0;
}

std::int64_t SqliteStorage::addResult(const StoredExamResult& result)
{
    auto connection = pool_.borrow();
    // Mistakes are stored as a JSON array of strings, which readResult parses back.
    const std::string mistakes = nlohmann::json(result.mistakes).dump();
    SqliteQuery insert(*connection,
                       "INSERT INTO exam_results(received_at, student_name, lesson_name, score, total_score, "
                       "time_taken, mistakes, exam_email, mail_state, mail_error) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    insert->bind(1, result.receivedAtMs)
        .bind(2, result.studentName)
        .bind(3, result.lessonName)
        .bind(4, static_cast<std::int64_t>(result.score))
        .bind(5, static_cast<std::int64_t>(result.totalScore))
        .bind(6, static_cast<std::int64_t>(result.timeTaken))
        .bind(7, mistakes)
        .bind(8, result.examEmail)
        .bind(9, mailStateName(result.mailState))
        .bind(10, result.mailError)
        .run();
    // last_insert_rowid is per connection, and this thread holds the connection for the whole
    // call, so it gives this insert's id. AUTOINCREMENT keeps ids from being reused.
    SqliteQuery lastId(*connection, "SELECT last_insert_rowid()");
    return lastId->step() ? lastId->number(0) : 0;
}

std::vector<StoredExamResult> SqliteStorage::listResults(const std::optional<std::string>& examEmail)
{
    auto connection = pool_.borrow();
    // COLLATE NOCASE treats upper- and lower-case ASCII letters as equal. Using the same collation
    // as exam_results_by_email lets SQLite use that index.
    const std::string filter = examEmail ? " WHERE exam_email = ? COLLATE NOCASE" : "";
    SqliteQuery query(*connection, "SELECT " + kResultColumns + " FROM exam_results" + filter + " ORDER BY id");
    if (examEmail)
        query->bind(1, *examEmail);
    std::vector<StoredExamResult> results;
    while (query->step())
        results.push_back(readResult(*query));
    return results;
}

std::vector<StoredExamResult> SqliteStorage::resultsWithMailState(MailState state)
{
    auto connection = pool_.borrow();
    // Ordered by id, so the oldest stored results come first.
    SqliteQuery query(*connection, "SELECT " + kResultColumns + " FROM exam_results WHERE mail_state = ? ORDER BY id");
    query->bind(1, mailStateName(state));
    std::vector<StoredExamResult> results;
    while (query->step())
        results.push_back(readResult(*query));
    return results;
}

void SqliteStorage::setMailState(std::int64_t resultId, MailState state, const std::string& error)
{
    auto connection = pool_.borrow();
    SqliteQuery update(*connection, "UPDATE exam_results SET mail_state = ?, mail_error = ? WHERE id = ?");
    // An unknown id changes no rows and raises no error.
    update->bind(1, mailStateName(state)).bind(2, error).bind(3, resultId).run();
}
