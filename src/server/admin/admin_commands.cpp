/*
 * Runs the operator's commands against the lesson storage and writes readable text for each:
 * approving a waiting lesson by its code, listing the waiting lessons, and listing stored exam
 * results, either all of them or those for one address. Every text that came from an author or a
 * learner goes through PlainText::oneLine before it is printed, so it stays on its own line. Only
 * a failed approval returns 1; both listings return 0, even when they are empty.
 */
#include "admin/admin_commands.h"

#include "exchange/item_code.h"
#include "exchange/plain_text.h"
#include "server_log.h"
#include "services/duration_text.h"
#include "storage/lesson_server_storage.h"

namespace {

// Turns the stored mail state into the short phrase shown in brackets after the address; a failure
// also shows its stored error text.
std::string mailStateText(const StoredExamResult& result)
{
    switch (result.mailState) {
    case MailState::NotMailed:
        return "not mailed";
    case MailState::Pending:
        return "mail pending";
    case MailState::Sent:
        return "mailed";
    case MailState::Failed:
        return "mail failed: " + PlainText::oneLine(result.mailError);
    }
    // Reached only for a value outside the four listed states, which gives an empty phrase.
    return {};
}

// Prints one result as a header line followed by indented lines; an empty examEmail is printed as
// "no address".
void printResult(const StoredExamResult& result, std::ostream& out)
{
    const std::string address = result.examEmail.empty() ? "no address" : PlainText::oneLine(result.examEmail);
    out << "Result " << result.id << ", received " << ServerLog::utcTime(result.receivedAtMs) << ", for "
        << address << " (" << mailStateText(result) << ")\n"
        << "  Student: " << PlainText::oneLine(result.studentName) << "\n"
        << "  Lesson: " << PlainText::oneLine(result.lessonName) << "\n"
        << "  Score: " << result.score << " / " << result.totalScore << "\n"
        << "  Time taken: " << DurationText::hoursMinutesSeconds(result.timeTaken).toStdString() << "\n";
    // With no mistakes, a single "none" line is printed instead of an empty heading followed by
    // nothing.
    if (result.mistakes.empty()) {
        out << "  Mistakes: none\n";
        return;
    }
    out << "  Mistakes:\n";
    for (const std::string& mistake : result.mistakes)
        out << "  - " << PlainText::oneLine(mistake) << "\n";
}

}  // namespace

int AdminCommands::approve(LessonServerStorage& storage, const std::string& code, std::ostream& out)
{
    // The code is normalised first, so a code typed in capitals still matches the stored
    // small-letter code. A malformed code and one that storage.approve turns down get the same
    // message and exit status 1.
    const std::optional<std::string> normalised = ItemCode::normalise(code);
    if (!normalised || !storage.approve(*normalised)) {
        out << "No lesson waiting for approval has the code " << PlainText::oneLine(code) << ".\n";
        return 1;
    }
    out << "Approved " << *normalised << ": it is listed publicly now.\n";
    return 0;
}

int AdminCommands::listUnapproved(LessonServerStorage& storage, std::ostream& out)
{
    // Asks for up to 100000 waiting items, with an empty language filter.
    const std::vector<StoredItem> items = storage.listItems(DirectoryType::Unapproved, {}, 100000);
    if (items.empty()) {
        out << "No lessons are waiting for approval.\n";
        return 0;
    }
    // Oldest first: the order in which they should be looked at.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        out << it->code << "  " << it->language << "  received " << ServerLog::utcTime(it->receivedAtMs) << "\n"
            << "  Author: " << PlainText::oneLine(it->authorName) << " <" << PlainText::oneLine(it->email) << ">\n"
            << "  Website: " << PlainText::oneLine(it->website) << "\n"
            << "  Description: " << PlainText::oneLine(it->shortDescription) << "\n";
    }
    return 0;
}

int AdminCommands::listResults(LessonServerStorage& storage, const std::optional<std::string>& email,
                               std::ostream& out)
{
    const std::vector<StoredExamResult> results = storage.listResults(email);
    if (results.empty()) {
        // When an address was given, the message names it; otherwise it says that there are no
        // results at all.
        out << (email ? "No exam results for " + PlainText::oneLine(*email) + ".\n" : "No exam results yet.\n");
        return 0;
    }
    for (const StoredExamResult& result : results)
        printResult(result, out);
    return 0;
}
