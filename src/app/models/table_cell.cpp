/*
 * Builds a table cell from its object form or from plain text and writes it back. A type mismatch
 * in the object form is logged with the whole JSON before it is rethrown. toJson always writes the
 * object form, so a cell read from text is written back as an object carrying its derived
 * isTtsTarget.
 */
#include "models/table_cell.h"

#include "io/json_document.h"
#include "io/json_object_writer.h"
#include "models/json_field_reader.h"
#include "services/error_log_service.h"

#include <QDebug>

namespace {

void logCellFailure(const Json& object)
{
    const QString entry = QStringLiteral("Failed to parse TableCell from JSON. Field: content, JSON: ")
        + JsonDocument::displayText(object);
    qWarning().noquote() << entry;
    ErrorLogService::instance().logError(entry);
}

}  // namespace

TableCell TableCell::fromJson(const Json& object)
{
    try {
        // Built inside the try, so a non-object handed in is also logged.
        const JsonFieldReader reader(object);
        TableCell cell;
        cell.content = reader.requiredText("content");
        // In the object form the flag is taken as stored, never derived from the content.
        cell.isTtsTarget = reader.boolOr("isTtsTarget", false);
        return cell;
    } catch (const ParseError& error) {
        if (error.kind() == ParseError::Kind::TypeMismatch)
            logCellFailure(object);
        throw;
    }
}

// The '<' test avoids lowering texts that cannot hold a tag: "<TTS>hola" gives true, "tts hola"
// false.
TableCell TableCell::fromString(const QString& text)
{
    TableCell cell;
    cell.content = text;
    // Lowering the whole text (rather than a case-insensitive search, which folds more
    // letters) keeps exactly the rule "lower-cased text contains <tts".
    cell.isTtsTarget = text.contains(QLatin1Char('<'))
        && text.toLower().contains(QLatin1String("<tts"));
    return cell;
}

Json TableCell::toJson() const
{
    return JsonObjectWriter(2)
        .add("content", JsonDocument::fromText(content))
        .add("isTtsTarget", isTtsTarget)
        .take();
}
