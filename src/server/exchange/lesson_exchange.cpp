/*
 * Answers the lesson server's requests against LessonServerStorage: the public list, a private
 * item by its code, archive downloads, uploads, deletion with a delete password, exam results and
 * the legal texts. Most answers are JSON with "success" and, on a refusal, a "message". Refused
 * uploads and deletions still go out with status 200, while exam answers are plain text. The
 * public list comes from publicLists_, keyed by filter and the storage's list version, with a
 * lambda that renders it on demand. For an upload, the caller takes an IncomingUpload from
 * receiveUpload, fills it and passes it to upload.
 */
#include "exchange/lesson_exchange.h"

#include "exchange/delete_password.h"
#include "exchange/exam_result_json.h"
#include "exchange/item_code.h"
#include "exchange/language_code.h"
#include "exchange/legal_texts.h"
#include "exchange/remote_lesson_json.h"
#include "exchange/request_refused.h"
#include "exchange/upload_form.h"
#include "exchange/uploaded_lesson_set.h"
#include "mail/exam_result_mailer.h"
#include "mail/mail_message.h"
#include "server_log.h"

#include <QFileInfo>

#include <nlohmann/json.hpp>

namespace {

using OrderedJson = nlohmann::ordered_json;

// Limits the JSON body of a private fetch before it is parsed.
constexpr std::size_t kMaxPrivateRequestBytes = 64 * 1024;

// Every JSON refusal has the same shape, with "success" before "message" because ordered_json
// keeps the insertion order.
HttpAnswer refusal(int status, const std::string& message)
{
    return HttpAnswer::json(status, OrderedJson{{"success", false}, {"message", message}}.dump());
}

HttpAnswer notFound()
{
    return refusal(404, "No lesson has this code.");
}

// Rounds up to whole KiB: 1 byte gives "1 KiB", 2048 gives "2 KiB" and 2049 gives "3 KiB".
std::string describeSize(std::int64_t bytes)
{
    return std::to_string((bytes + 1023) / 1024) + " KiB";
}

}  // namespace

// mailer may be null; postExam then marks every result as not mailed.
LessonExchange::LessonExchange(LessonServerStorage& storage, Settings settings, ExamResultMailer* mailer)
    : storage_(storage), settings_(std::move(settings)), mailer_(mailer)
{
}

HttpAnswer LessonExchange::publicList(const std::optional<std::string>& language, bool acceptsGzip)
{
    // No language and "all" both become the empty filter, so they share one list.
    std::string filter = language.value_or("");
    if (filter == "all")
        filter.clear();
    // The filter is checked before it is used as a key or passed to storage.
    if (!filter.empty() && !LanguageCode::isPlain(filter))
        return refusal(400, "\"" + filter + "\" is not a plain language code.");
    const auto answer = publicLists_.get(filter, storage_.publicListVersion(),
                                         [&] { return renderPublicList(filter); });
    // Sends the stored gzip bytes and names the encoding; without gzip support the plain JSON is
    // sent instead.
    if (acceptsGzip)
        return {200, "application/json; charset=utf-8", answer->gzip, "gzip"};
    return HttpAnswer::json(200, answer->json);
}

std::string LessonExchange::renderPublicList(const std::string& language)
{
    OrderedJson lessons = OrderedJson::array();
    // At most settings_.listLimit items, in the order listItems returns them.
    for (const StoredItem& item : storage_.listItems(DirectoryType::Public, language, settings_.listLimit))
        lessons.push_back(RemoteLessonJson::fromItem(item));
    return OrderedJson{{"success", true}, {"lessons", std::move(lessons)}}.dump();
}

HttpAnswer LessonExchange::privateItem(std::string_view body)
{
    if (body.size() > kMaxPrivateRequestBytes)
        return refusal(413, "The request is too large.");
    // With exceptions turned off, bad JSON parses to a discarded value that is_object rejects, so
    // a malformed body gets the same 400 as a missing code.
    const OrderedJson request = OrderedJson::parse(body, nullptr, false);
    if (!request.is_object() || !request.contains("code") || !request["code"].is_string())
        return refusal(400, "The request must be a JSON object with the text \"code\".");
    const std::optional<std::string> code = ItemCode::normalise(request["code"].get_ref<const std::string&>());
    // A malformed code gets the same 404 as an unknown one.
    if (!code)
        return notFound();
    const std::optional<StoredItem> item = storage_.findItem(*code);
    if (!item)
        return notFound();
    const std::string directoryType(directoryTypeName(item->directoryType));
    return HttpAnswer::json(
        200, OrderedJson{{"success", true}, {"lesson", RemoteLessonJson::fromItem(*item)}, {"directoryType", directoryType}}
                 .dump());
}

std::unique_ptr<ArchiveReader> LessonExchange::download(std::string_view directoryType,
                                                        const std::optional<std::string_view>& language,
                                                        std::string_view code)
{
    const std::optional<DirectoryType> type = directoryTypeFromName(directoryType);
    // A language is required exactly when the type is not private. A private download must give
    // none and any other type must give one, and a mismatch returns null just like an unknown
    // code.
    if (!type || (type == DirectoryType::Private) == language.has_value())
        return nullptr;
    if (language && !LanguageCode::isPlain(*language))
        return nullptr;
    const std::optional<std::string> normalised = ItemCode::normalise(code);
    if (!normalised)
        return nullptr;
    const std::optional<StoredItem> item = storage_.findItem(*normalised);
    // The stored item must match the requested type and, when one is given, the language, so a
    // code cannot be downloaded under a type or language it was not stored with.
    if (!item || item->directoryType != *type || (language && item->language != *language))
        return nullptr;
    // Every refusal above returns null, so the caller cannot tell which check failed.
    return storage_.openArchive(item->code);
}

// Each upload gets its own scratch folder inside settings_.workFolder; this throws FileSystemError
// when the folder cannot be made.
std::unique_ptr<IncomingUpload> LessonExchange::receiveUpload() const
{
    return std::make_unique<IncomingUpload>(settings_.workFolder);
}

// Only RequestRefused is caught here: it is logged and answered with status 200 and success false.
// Other exceptions, such as the runtime_error from hashing or from drawing a code, leave this
// method.
HttpAnswer LessonExchange::upload(const IncomingUpload& upload)
{
    try {
        const std::string code = storeUpload(upload);
        const std::optional<StoredItem> item = storage_.findItem(code);
        // Looks the stored item up again so that the message can say whether it waits for
        // approval.
        const bool waits = item && item->directoryType == DirectoryType::Unapproved;
        return HttpAnswer::json(200, OrderedJson{{"success", true},
                                                 {"code", code},
                                                 {"message", waits ? "Shared. It will be listed once it is approved."
                                                                   : "Shared."}}
                                         .dump());
    } catch (const RequestRefused& refused) {
        ServerLog::info(std::string("Upload refused: ") + refused.what());
        return refusal(200, refused.what());
    }
}

std::string LessonExchange::storeUpload(const IncomingUpload& upload)
{
    const UploadForm form = UploadForm::read(upload.fields());
    const std::optional<QString> lessonZip = upload.lessonZipPath();
    // An empty archive file is refused in the same way as a missing one.
    if (!lessonZip || QFileInfo(*lessonZip).size() == 0)
        throw RequestRefused("The upload holds no lesson archive (the file part \"lessonZip\").");

    // Both the repacked archive and the unpacked folder lie in the upload's scratch folder, which
    // is removed with the IncomingUpload.
    const QString archivePath = upload.workPath(QStringLiteral("download.lessonsets.zip"));
    const UploadedLessonSet::Summary summary =
        UploadedLessonSet::prepare(*lessonZip, QString::fromStdString(form.language),
                                   upload.workPath(QStringLiteral("unpacked")), archivePath, settings_.archiveLimits);

    StoredItem item;
    item.language = form.language;
    item.authorName = form.authorName;
    item.email = form.email;
    item.website = form.website;
    item.shortDescription = form.shortDescription;
    item.photoBase64 = form.photoBase64;
    // A private item never waits for approval; a public one waits as Unapproved only when
    // settings_.moderate is set.
    item.directoryType = !form.isPublic ? DirectoryType::Private
        : settings_.moderate            ? DirectoryType::Unapproved
                                        : DirectoryType::Public;
    // An empty password leaves the hash unset, and remove refuses to delete such an item.
    if (!form.deletePassword.empty())
        item.deletePasswordHash = DeletePassword::hash(form.deletePassword);
    item.archiveBytes = summary.archiveBytes;
    // A code is reserved only once the form and the archive have passed every check, so a refused
    // upload reserves none.
    item.code = reserveNewCode();
    item.receivedAtMs = ServerLog::nowMs();
    storage_.storeArchive(item.code, archivePath.toStdString());
    storage_.addItem(item);
    ServerLog::info("Shared " + item.code + ": language " + item.language + ", "
                    + std::string(directoryTypeName(item.directoryType)) + ", " + std::to_string(summary.lessonCount)
                    + " lesson(s), " + describeSize(summary.archiveBytes));
    return item.code;
}

std::string LessonExchange::reserveNewCode()
{
    // With 50 random bits a code already issued comes up about never; the bound only keeps a
    // broken random source from looping for ever.
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string code = ItemCode::generate();
        // When reserveCode returns false, the loop draws another code.
        if (storage_.reserveCode(code, ServerLog::nowMs()))
            return code;
    }
    throw std::runtime_error("No unused code could be drawn");
}

HttpAnswer LessonExchange::remove(const std::optional<std::string>& code, const std::optional<std::string>& password)
{
    // An empty password is refused in the same way as a missing one.
    if (!code || !password || password->empty())
        return refusal(200, "Both the lesson code and the delete password are needed.");
    const std::optional<std::string> normalised = ItemCode::normalise(*code);
    // A malformed code is never looked up and gets the same answer as an unknown code.
    const std::optional<StoredItem> item = normalised ? storage_.findItem(*normalised) : std::nullopt;
    if (!item)
        return refusal(200, "No lesson has this code.");

    const std::int64_t now = ServerLog::nowMs();
    // Counts the wrong passwords recorded for this code within the last kWrongPasswordWindowMs.
    const int wrongTries = storage_.failedDeletesSince(item->code, now - kWrongPasswordWindowMs);
    // The block is checked before the hash, so a blocked code costs no Argon2 work.
    if (wrongTries >= kMaxWrongPasswords)
        return refusal(200, "Deleting this lesson is blocked: its delete password was wrong 10 times within "
                            "the last hour, so the password is not checked now. Try again in an hour.");
    if (!item->deletePasswordHash)
        return refusal(200, "This lesson was shared without a delete password, so it cannot be deleted here. "
                            "Ask the operator of the lesson server.");
    if (!DeletePassword::matches(*item->deletePasswordHash, *password)) {
        storage_.recordFailedDelete(item->code, now, now - kWrongPasswordWindowMs);
        // With 0 earlier wrong tries, this one leaves 9; with 9 earlier tries, left is 0 and the
        // blocking message is sent.
        const int left = kMaxWrongPasswords - wrongTries - 1;
        return refusal(200, left > 0 ? "Wrong delete password. " + std::to_string(left) + " more tries this hour."
                                     : std::string("Wrong delete password. Deleting this lesson is now blocked for "
                                                   "an hour."));
    }
    // When removeItem returns false, the answer is the same as for an unknown code.
    if (!storage_.removeItem(item->code))
        return refusal(200, "No lesson has this code.");
    ServerLog::info("Deleted " + item->code);
    return HttpAnswer::json(200, OrderedJson{{"success", true}, {"message", "Lesson deleted."}}.dump());
}

HttpAnswer LessonExchange::postExam(std::string_view body)
{
    StoredExamResult result;
    try {
        result = ExamResultJson::read(body);
    } catch (const RequestRefused& refused) {
        // Exam refusals are plain text with status 400, unlike the JSON refusals of the other
        // requests.
        return HttpAnswer::text(400, refused.what());
    }
    result.receivedAtMs = ServerLog::nowMs();
    // No mailer or no address gives NotMailed, an unusable address gives Failed with a stored
    // reason, and anything else gives Pending.
    if (!mailer_ || result.examEmail.empty()) {
        result.mailState = MailState::NotMailed;
    } else if (!MailMessage::isUsableAddress(result.examEmail)) {
        result.mailState = MailState::Failed;
        result.mailError = "not a usable e-mail address";
    } else {
        result.mailState = MailState::Pending;
    }
    // The id assigned by storage is kept in the result for the log line below.
    result.id = storage_.addResult(result);
    // The log names the address only when it is usable.
    const std::string recipient = result.examEmail.empty()                          ? "no address"
        : MailMessage::isUsableAddress(result.examEmail) ? result.examEmail
                                                         : "an unusable address";
    ServerLog::info("Exam result " + std::to_string(result.id) + " stored for " + recipient);
    // Pending is set only when mailer_ is non-null, so this call never goes through a null
    // pointer, and it comes only after addResult has stored the result.
    if (result.mailState == MailState::Pending)
        mailer_->wake();
    return HttpAnswer::text(200, "Result received.");
}

HttpAnswer LessonExchange::legalText(const std::string& name) const
{
    // Any name other than the two legal texts gets a plain-text 404.
    const std::optional<std::string> text = LegalTexts::text(name, settings_.dataFolder);
    if (!text)
        return HttpAnswer::text(404, "Not found.");
    return HttpAnswer::text(200, *text);
}
