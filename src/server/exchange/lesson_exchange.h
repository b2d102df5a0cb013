#pragma once

#include "exchange/http_answer.h"
#include "exchange/incoming_upload.h"
#include "exchange/public_list_cache.h"
#include "io/lesson_set_archive.h"
#include "storage/lesson_server_storage.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class ExamResultMailer;

// The lesson exchange the application speaks to, without the HTTP transport around it: listing
// public items by language, fetching an item by code, downloading its archive, sharing
// ("upload.php"), withdrawing ("delete.php"), exam results ("postexam.php") and the legal
// texts. Every operation is safe to call from many threads at once.
//
// Answers keep to what the application reads: JSON objects with "success" for the lists, the
// private fetch, uploads and deletes (a refused upload or delete is a 200 answer with
// "success" false and a "message" the author sees), plain text for exam results, whose body the
// application shows as it stands when the status is not 200.
class LessonExchange {
public:
    struct Settings {
        std::string dataFolder;  // where the operator's "tos.txt" and "privacy.txt" may lie
        std::string workFolder;  // scratch space for uploads, on the same disk as the storage
        bool moderate = false;   // public uploads wait for approval
        int listLimit = 500;     // newest items in one public list
        ArchiveLimits archiveLimits;
    };

    // After this many wrong delete passwords for one code within an hour, deleting it is refused
    // without checking.
    static constexpr int kMaxWrongPasswords = 10;
    static constexpr std::int64_t kWrongPasswordWindowMs = 60 * 60 * 1000;

    // `mailer` may be null: results are then only stored.
    LessonExchange(LessonServerStorage& storage, Settings settings, ExamResultMailer* mailer);

    HttpAnswer publicList(const std::optional<std::string>& language, bool acceptsGzip);
    HttpAnswer privateItem(std::string_view body);
    // A new upload to receive, with its scratch folder in the work folder.
    std::unique_ptr<IncomingUpload> receiveUpload() const;
    HttpAnswer upload(const IncomingUpload& upload);
    HttpAnswer remove(const std::optional<std::string>& code, const std::optional<std::string>& password);
    HttpAnswer postExam(std::string_view body);
    HttpAnswer legalText(const std::string& name) const;

    // The archive behind a download address "lessonsets/<type>/[<language>/]<code>.lessonsets.zip":
    // null unless an item with that code exists under that directory type (and language, for
    // "public" and "unapproved"). Parts of the wrong shape give null before any lookup.
    std::unique_ptr<ArchiveReader> download(std::string_view directoryType,
                                            const std::optional<std::string_view>& language,
                                            std::string_view code);

private:
    std::string renderPublicList(const std::string& language);
    std::string storeUpload(const IncomingUpload& upload);
    std::string reserveNewCode();

    LessonServerStorage& storage_;
    Settings settings_;
    ExamResultMailer* mailer_;
    PublicListCache publicLists_;
};
