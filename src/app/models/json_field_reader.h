#pragma once

#include "io/json.h"
#include "models/parse_error.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <string_view>

// Strict typed access to the fields of one JSON object, shared by the record readers.
// A missing key and a JSON null are treated alike. A present value must have the expected
// type exactly: no number is read from a text, no integer from 3.0, no boolean from 1.
// Every failure is a ParseError naming the field and showing the failing value.
class JsonFieldReader {
public:
    // Throws a TypeMismatch when `object` is not a JSON object. The reader keeps a reference:
    // `object` must outlive it.
    explicit JsonFieldReader(const Json& object);

    const Json& object() const { return object_; }

    // The value under `key`, or nullptr when the key is missing or null.
    const Json* find(std::string_view key) const;

    std::optional<QString> optionalText(std::string_view key) const;
    QString text(std::string_view key) const;  // empty when absent
    QString requiredText(std::string_view key) const;

    std::optional<int> optionalInt(std::string_view key) const;
    int intOr(std::string_view key, int fallback) const;

    std::optional<bool> optionalBool(std::string_view key) const;
    bool boolOr(std::string_view key, bool fallback) const;

    std::optional<QStringList> optionalTextList(std::string_view key) const;
    QStringList textList(std::string_view key) const;  // empty when absent

    // The value under `key`; throws a TypeMismatch when it is missing or null.
    const Json& required(std::string_view key) const;

    // A list of records, each element read by `readOne(const Json&)`. A failure of an element
    // is passed on with the element's place added to its field ("key[i]...").
    template <typename Record, typename ReadOne>
    std::optional<QList<Record>> optionalRecordList(std::string_view key, ReadOne readOne) const
    {
        const Json* value = find(key);
        if (!value)
            return std::nullopt;
        return inField(key, [&] { return readRecords<Record>(*value, readOne); });
    }

    template <typename Record, typename ReadOne>
    QList<Record> requiredRecordList(std::string_view key, ReadOne readOne) const
    {
        const Json& value = required(key);
        return inField(key, [&] { return readRecords<Record>(value, readOne); });
    }

    // Checks on values that are not fields of an object (list elements, row cells). Their
    // errors carry no field name (element errors carry "[i]"); the caller adds the name with
    // ParseError::within, so that no name is built unless reading fails.
    static const Json::array_t& asList(const Json& value);
    static QString asText(const Json& value);
    static QStringList asTextList(const Json& value);

    template <typename Record, typename ReadOne>
    static QList<Record> readRecords(const Json& value, ReadOne readOne)
    {
        const Json::array_t& elements = asList(value);
        QList<Record> records;
        records.reserve(static_cast<qsizetype>(elements.size()));
        for (std::size_t i = 0; i < elements.size(); ++i) {
            try {
                records.push_back(readOne(elements[i]));
            } catch (const ParseError& error) {
                throw error.within(elementName(i));
            }
        }
        return records;
    }

    // Runs `read` and passes on its failure with `key` added in front of the failing field.
    template <typename Read>
    static auto inField(std::string_view key, Read read) -> decltype(read())
    {
        try {
            return read();
        } catch (const ParseError& error) {
            throw error.within(fieldName(key));
        }
    }

    static QString fieldName(std::string_view key);
    static QString elementName(std::size_t index);

    // The failing value as it stands in the file, shortened when long.
    static QString shownValue(const Json& value);
    static ParseError typeMismatch(const QString& expected, const Json& value);

private:
    const Json& object_;
};
