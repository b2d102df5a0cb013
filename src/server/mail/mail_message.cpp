/*
 * Builds the plain-text mail for one stored exam result and checks exam addresses before they can
 * reach a header. Names and mistakes pass through PlainText::oneLine, and the subject is encoded
 * when it holds any byte of 0x80 or above. The address is written as stored, which is why
 * compose() needs isUsableAddress to hold for it.
 */
#include "mail/mail_message.h"

#include "exchange/plain_text.h"
#include "server_log.h"
#include "services/duration_text.h"

#include <QByteArray>

namespace {

// A header value on one line (a line break would start a header of its own); one that is not
// plain ASCII goes as an RFC 2047 encoded word.
std::string headerText(std::string_view text)
{
    const std::string line = PlainText::oneLine(text);
    for (const char c : line) {
        // The whole line is base64-encoded as a single encoded word. For example, "Exam result:
        // Zoë - Colours" holds bytes of 0x80 and above in "ë", so all of it is encoded.
        if (static_cast<unsigned char>(c) >= 0x80)
            return "=?UTF-8?B?" + QByteArray::fromStdString(line).toBase64().toStdString() + "?=";
    }
    return line;
}

}  // namespace

bool MailMessage::isUsableAddress(std::string_view address)
{
    if (address.empty() || address.size() > 254)
        return false;
    const std::size_t at = address.find('@');
    // There must be exactly one '@' with text on each side: "a@b" passes, while "@b", "a@" and
    // "a@b@c" fail. Bytes of 0x80 and above are let through.
    if (at == 0 || at == std::string_view::npos || at + 1 == address.size()
        || address.find('@', at + 1) != std::string_view::npos)
        return false;
    for (const char c : address) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F || std::string_view("<>(),;:\"[]\\").find(c) != std::string_view::npos)
            return false;
    }
    return true;
}

std::string MailMessage::compose(const StoredExamResult& result)
{
    std::string message;
    // Headers and body lines end in a bare newline. The address goes in unchanged, so callers must
    // have checked it with isUsableAddress.
    message += "To: " + result.examEmail + "\n";
    message += "Subject: " + headerText("Exam result: " + result.studentName + " - " + result.lessonName) + "\n";
    message += "MIME-Version: 1.0\n";
    message += "Content-Type: text/plain; charset=UTF-8\n";
    message += "Content-Transfer-Encoding: 8bit\n";
    message += "\n";
    message += "Student: " + PlainText::oneLine(result.studentName) + "\n";
    message += "Lesson: " + PlainText::oneLine(result.lessonName) + "\n";
    message += "Score: " + std::to_string(result.score) + " / " + std::to_string(result.totalScore) + "\n";
    message += "Time taken: " + DurationText::hoursMinutesSeconds(result.timeTaken).toStdString() + "\n";
    message += "Received: " + ServerLog::utcTime(result.receivedAtMs) + "\n";
    if (result.mistakes.empty()) {
        message += "Mistakes: none\n";
    } else {
        message += "Mistakes:\n";
        for (const std::string& mistake : result.mistakes)
            message += "- " + PlainText::oneLine(mistake) + "\n";
    }
    return message;
}
