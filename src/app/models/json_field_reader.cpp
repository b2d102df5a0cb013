/*
 * Reads typed fields out of one JSON object for the record parsers, throwing ParseError for
 * anything of the wrong type. A null value counts as missing everywhere: optional readers give
 * nullopt, the Or readers their fallback, and required readers throw. Errors name the field
 * through fieldName and show the offending value through shownValue.
 */
#include "models/json_field_reader.h"

#include <climits>
#include <cstdint>

namespace {

// Longest dump of a value an error message shows before "..." is added.
constexpr qsizetype kShownValueLength = 200;

}  // namespace

// The check runs at construction, so every reader method can rely on object_ being an object; a
// list or text passed in throws at once.
JsonFieldReader::JsonFieldReader(const Json& object) : object_(object)
{
    if (!object.is_object())
        throw typeMismatch(QStringLiteral("a JSON object"), object);
}

const Json* JsonFieldReader::find(std::string_view key) const
{
    const auto it = object_.find(key);
    // Treating null as absent makes "note": null read the same as leaving note out.
    if (it == object_.end() || it->is_null())
        return nullptr;
    return &*it;
}

const Json& JsonFieldReader::required(std::string_view key) const
{
    const Json* value = find(key);
    if (!value) {
        // The two messages tell a null value from a missing key, which find alone cannot.
        const bool present = object_.contains(key);
        throw ParseError(ParseError::Kind::TypeMismatch, fieldName(key),
                         present ? QStringLiteral("required value is null")
                                 : QStringLiteral("required value is missing"));
    }
    return *value;
}

std::optional<QString> JsonFieldReader::optionalText(std::string_view key) const
{
    const Json* value = find(key);
    if (!value)
        return std::nullopt;
    return inField(key, [&] { return asText(*value); });
}

QString JsonFieldReader::text(std::string_view key) const
{
    return optionalText(key).value_or(QString());
}

QString JsonFieldReader::requiredText(std::string_view key) const
{
    const Json& value = required(key);
    return inField(key, [&] { return asText(value); });
}

std::optional<int> JsonFieldReader::optionalInt(std::string_view key) const
{
    const Json* value = find(key);
    if (!value)
        return std::nullopt;
    // nlohmann keeps non-negative integers as unsigned and negative ones as signed; a number
    // written with a fraction or an exponent is a float and is refused, even 3.0.
    if (value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        // Compared as unsigned, so 2147483647 passes while 3000000000 is refused.
        if (number <= static_cast<std::uint64_t>(INT_MAX))
            return static_cast<int>(number);
    } else if (value->is_number_integer()) {
        const auto number = value->get<std::int64_t>();
        // A value below INT_MIN, such as -3000000000, is refused the same way.
        if (number >= INT_MIN && number <= INT_MAX)
            return static_cast<int>(number);
    } else {
        throw typeMismatch(QStringLiteral("an integer"), *value).within(fieldName(key));
    }
    // Reached only when an integer lay outside int, so the message names the range.
    throw typeMismatch(QStringLiteral("an integer within the range of int"), *value).within(fieldName(key));
}

int JsonFieldReader::intOr(std::string_view key, int fallback) const
{
    return optionalInt(key).value_or(fallback);
}

std::optional<bool> JsonFieldReader::optionalBool(std::string_view key) const
{
    const Json* value = find(key);
    if (!value)
        return std::nullopt;
    // Only true and false count; 0, 1 and "true" are refused.
    if (!value->is_boolean())
        throw typeMismatch(QStringLiteral("true or false"), *value).within(fieldName(key));
    return value->get<bool>();
}

bool JsonFieldReader::boolOr(std::string_view key, bool fallback) const
{
    return optionalBool(key).value_or(fallback);
}

std::optional<QStringList> JsonFieldReader::optionalTextList(std::string_view key) const
{
    const Json* value = find(key);
    if (!value)
        return std::nullopt;
    return inField(key, [&] { return asTextList(*value); });
}

QStringList JsonFieldReader::textList(std::string_view key) const
{
    return optionalTextList(key).value_or(QStringList());
}

const Json::array_t& JsonFieldReader::asList(const Json& value)
{
    if (!value.is_array())
        throw typeMismatch(QStringLiteral("a list"), value);
    // get_ref gives a reference into the value, so the list is not copied.
    return value.get_ref<const Json::array_t&>();
}

QString JsonFieldReader::asText(const Json& value)
{
    if (!value.is_string())
        throw typeMismatch(QStringLiteral("a text"), value);
    return QString::fromStdString(value.get_ref<const std::string&>());
}

QStringList JsonFieldReader::asTextList(const Json& value)
{
    return readRecords<QString>(value, asText);
}

QString JsonFieldReader::fieldName(std::string_view key)
{
    return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

QString JsonFieldReader::elementName(std::size_t index)
{
    return QLatin1Char('[') + QString::number(index) + QLatin1Char(']');
}

QString JsonFieldReader::shownValue(const Json& value)
{
    // The replace handler turns invalid UTF-8 into replacement characters instead of throwing, and
    // indent -1 keeps the dump on one line.
    QString text = QString::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
    // A 300-character dump keeps its first 200 characters plus "...", 203 in all.
    if (text.size() > kShownValueLength)
        text = text.left(kShownValueLength) + QStringLiteral("...");
    return text;
}

ParseError JsonFieldReader::typeMismatch(const QString& expected, const Json& value)
{
    // The field name is left empty here; callers add it with within(fieldName(key)).
    return ParseError(ParseError::Kind::TypeMismatch, QString(),
                      QStringLiteral("expected ") + expected + QStringLiteral(", got ") + shownValue(value));
}
