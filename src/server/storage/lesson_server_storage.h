#pragma once

#include "storage/archive_reader.h"
#include "storage/stored_exam_result.h"
#include "storage/stored_item.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Everything the lesson server keeps: shared items with their archives, the wrong delete
// passwords of the last hour, and exam results. The server reaches its data only through this
// interface, so another back end (a database server and an object store for a deployment on
// several machines) is an added class. Implementations are safe to call from many threads.
//
// Consistency rule every implementation keeps: an item is listed or found only while its
// archive is stored. So an archive is stored before its item is added, and an item is removed
// before its archive; a crash between the two steps leaves at most an archive nobody lists,
// which recover() removes.
//
// Every operation throws StorageError when the back end fails.
class LessonServerStorage {
public:
    virtual ~LessonServerStorage() = default;

    struct Recovery {
        int archivesRemoved = 0;  // archives (or pieces of them) that no item listed
        int itemsRemoved = 0;     // items whose archive was gone
    };
    // Finishes what a crash interrupted: removes stored archives that no item lists and items
    // whose archive is gone. Only the one serving process calls it, at start.
    virtual Recovery recover() = 0;

    // Records `code` as issued and returns true, or returns false when it was issued before
    // (codes are never reused, not even after their item is deleted).
    virtual bool reserveCode(const std::string& code, std::int64_t nowMs) = 0;

    // Takes over the finished archive file at `preparedPath` as the archive of `code`.
    virtual void storeArchive(const std::string& code, const std::string& preparedPath) = 0;
    // Lists the item; its archive must have been stored.
    virtual void addItem(const StoredItem& item) = 0;
    virtual std::optional<StoredItem> findItem(const std::string& code) = 0;
    // The newest `limit` items of a directory type, newest first; all languages when
    // `language` is empty.
    virtual std::vector<StoredItem> listItems(DirectoryType type, const std::string& language,
                                              int limit) = 0;
    // Changes whenever the public list of any language may have changed, also through another
    // process on the same storage (an administrator's approval).
    virtual std::int64_t publicListVersion() = 0;
    // Moves an unapproved item to the public ones; false when there is no such unapproved item.
    virtual bool approve(const std::string& code) = 0;
    // Removes the item, then its archive; false when there is no such item.
    virtual bool removeItem(const std::string& code) = 0;
    // Null when the item's archive is not stored.
    virtual std::unique_ptr<ArchiveReader> openArchive(const std::string& code) = 0;

    // Records a wrong delete password for `code` and forgets those of any code older than
    // `forgetBeforeMs`.
    virtual void recordFailedDelete(const std::string& code, std::int64_t nowMs,
                                    std::int64_t forgetBeforeMs) = 0;
    virtual int failedDeletesSince(const std::string& code, std::int64_t sinceMs) = 0;

    // Stores the result and returns its id.
    virtual std::int64_t addResult(const StoredExamResult& result) = 0;
    // Oldest first; only those sent for `examEmail` (compared without case) when given.
    virtual std::vector<StoredExamResult> listResults(const std::optional<std::string>& examEmail) = 0;
    virtual std::vector<StoredExamResult> resultsWithMailState(MailState state) = 0;
    virtual void setMailState(std::int64_t resultId, MailState state, const std::string& error) = 0;
};
