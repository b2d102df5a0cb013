#pragma once

#include "storage/lesson_server_storage.h"
#include "storage/sqlite_connection_pool.h"

#include <string>

// The storage of a single machine: an SQLite database (WAL mode) for items, codes, wrong
// delete passwords and exam results, and the archives as files "<code>.lessonsets.zip" in the
// folder "archives", both inside the data folder:
//
//     <data>/wordwell-server.sqlite3   the database
//     <data>/archives/                 one archive per stored item
//
// Archives are written by the server elsewhere in the data folder and renamed in, so an
// archive file is either whole or absent.
class SqliteStorage : public LessonServerStorage {
public:
    // Opens the storage in `dataFolder`, creating what is missing. Throws StorageError.
    explicit SqliteStorage(const std::string& dataFolder);

    static constexpr const char* kDatabaseFile = "wordwell-server.sqlite3";
    static constexpr const char* kArchiveFolder = "archives";

    Recovery recover() override;

    bool reserveCode(const std::string& code, std::int64_t nowMs) override;
    void storeArchive(const std::string& code, const std::string& preparedPath) override;
    void addItem(const StoredItem& item) override;
    std::optional<StoredItem> findItem(const std::string& code) override;
    std::vector<StoredItem> listItems(DirectoryType type, const std::string& language, int limit) override;
    std::int64_t publicListVersion() override;
    bool approve(const std::string& code) override;
    bool removeItem(const std::string& code) override;
    std::unique_ptr<ArchiveReader> openArchive(const std::string& code) override;

    void recordFailedDelete(const std::string& code, std::int64_t nowMs, std::int64_t forgetBeforeMs) override;
    int failedDeletesSince(const std::string& code, std::int64_t sinceMs) override;

    std::int64_t addResult(const StoredExamResult& result) override;
    std::vector<StoredExamResult> listResults(const std::optional<std::string>& examEmail) override;
    std::vector<StoredExamResult> resultsWithMailState(MailState state) override;
    void setMailState(std::int64_t resultId, MailState state, const std::string& error) override;

    // Issues the codes of `items` and lists them all in one transaction, for bringing in many
    // items at once (the server benchmark seeds its ten thousand this way); their archives must
    // have been stored. Throws StorageError, leaving none of them added.
    void importItems(const std::vector<StoredItem>& items);

private:
    void insertItem(SqliteConnection& connection, const StoredItem& item);
    std::string archivePath(const std::string& code) const;
    void createSchema();
    void bumpPublicListVersion(SqliteConnection& connection);

    std::string archiveFolder_;
    SqliteConnectionPool pool_;
};
