#pragma once

#include "io/json.h"
#include "io/json_document_error.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>

// Conversions between JSON text, JSON values and Qt values at the boundary of the app.
class JsonDocument {
public:
    using Json = ::Json;

    // Containers nested deeper than this are refused: copying, comparing and writing a value
    // recurse, and a hostile file with a very deep nesting would overflow the stack.
    static constexpr int kMaxDepth = 128;

    // Parses UTF-8 JSON text. Throws JsonDocumentError on a syntax error, on invalid UTF-8
    // ("Invalid JSON: ...") and on nesting deeper than kMaxDepth.
    static Json parse(const QByteArray& utf8);

    // Compact text without any spaces between tokens, UTF-8 without escaping non-ASCII.
    static QByteArray toCompactUtf8(const Json& value);

    // A readable rendering for log entries and messages: {key: value, ...}, [a, b], texts
    // unquoted, null as "null", numbers and booleans as JSON writes them.
    static QString displayText(const Json& value);

    // The text of a JSON string value; throws JsonDocumentError for any other kind of value.
    static QString toQString(const Json& textValue);
    static std::string toStd(const QString& text);

    // Building values for the writers of the records.
    static Json fromText(const QString& text) { return Json(toStd(text)); }
    static Json fromOptionalText(const std::optional<QString>& text);
    static Json fromTextList(const QStringList& texts);
    static Json fromOptionalTextList(const std::optional<QStringList>& texts);

    // An absent int or bool is written as null.
    template <typename T>
    static Json fromOptional(const std::optional<T>& value)
    {
        return value ? Json(*value) : Json(nullptr);
    }

    // A list of records, each written with its toJson().
    template <typename Record>
    static Json fromRecords(const QList<Record>& records)
    {
        Json array = Json::array();
        array.get_ref<Json::array_t&>().reserve(static_cast<std::size_t>(records.size()));
        for (const Record& record : records)
            array.push_back(record.toJson());
        return array;
    }

    template <typename Record>
    static Json fromOptionalRecords(const std::optional<QList<Record>>& records)
    {
        return records ? fromRecords(*records) : Json(nullptr);
    }
};
