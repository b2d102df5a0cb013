/*
 * Turns the body of an exam-result request into a StoredExamResult. It caps the body size, parses
 * the body as JSON and then reads each field with the strict JsonFieldReader. Parse failures and
 * missing or oversized fields become a RequestRefused whose message says what is wrong.
 */
#include "exchange/exam_result_json.h"

#include "exchange/request_refused.h"
#include "io/json_document.h"
#include "models/json_field_reader.h"
#include "models/parse_error.h"

#include <QByteArray>

namespace {

// Like optionalInt, but refuses the request when the key is absent and names that key in the
// message.
int requiredInt(const JsonFieldReader& reader, std::string_view key)
{
    const std::optional<int> value = reader.optionalInt(key);
    if (!value)
        throw RequestRefused("The field \"" + std::string(key) + "\" is missing.");
    return *value;
}

}  // namespace

StoredExamResult ExamResultJson::read(std::string_view body)
{
    // The size is checked before parsing, so a body over kMaxBodyBytes is never parsed at all.
    if (body.size() > kMaxBodyBytes)
        throw RequestRefused("The exam result is larger than 1 MiB.");
    Json object;
    try {
        object = JsonDocument::parse(QByteArray::fromRawData(body.data(), static_cast<qsizetype>(body.size())));
    } catch (const std::exception& error) {
        throw RequestRefused(std::string("The exam result is not valid JSON: ") + error.what());
    }
    if (!object.is_object())
        throw RequestRefused("The exam result is not a JSON object.");
    try {
        const JsonFieldReader reader(object);
        StoredExamResult result;
        result.studentName = reader.requiredText("studentName").toStdString();
        result.lessonName = reader.requiredText("lessonName").toStdString();
        result.score = requiredInt(reader, "score");
        result.totalScore = requiredInt(reader, "totalScore");
        result.timeTaken = requiredInt(reader, "timeTaken");
        const QStringList mistakes = reader.textList("mistakes");
        // More than kMaxMistakes entries refuses the whole result; the list is not cut short.
        if (static_cast<std::size_t>(mistakes.size()) > kMaxMistakes)
            throw RequestRefused("The exam result lists more than 5000 mistakes.");
        for (const QString& mistake : mistakes)
            result.mistakes.push_back(mistake.toStdString());
        result.examEmail = reader.requiredText("examEmail").toStdString();
        return result;
    } catch (const ParseError& error) {
        throw RequestRefused(std::string("The exam result is not valid: ") + error.what());
    }
}
