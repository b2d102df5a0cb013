#include "io/json_document.h"

namespace {

// nlohmann prefixes its messages with an identifier such as "[json.exception.parse_error.101] ";
// the rest is the part a reader of the error log can use.
std::string withoutExceptionId(const char* what)
{
    std::string message(what);
    if (!message.empty() && message.front() == '[') {
        const auto end = message.find("] ");
        if (end != std::string::npos)
            message.erase(0, end + 2);
    }
    return message;
}

void appendDisplayText(std::string& out, const Json& value)
{
    switch (value.type()) {
    case Json::value_t::object: {
        out += '{';
        bool first = true;
        for (const auto& [key, member] : value.items()) {
            if (!first)
                out += ", ";
            first = false;
            out += key;
            out += ": ";
            appendDisplayText(out, member);
        }
        out += '}';
        break;
    }
    case Json::value_t::array: {
        out += '[';
        bool first = true;
        for (const Json& element : value) {
            if (!first)
                out += ", ";
            first = false;
            appendDisplayText(out, element);
        }
        out += ']';
        break;
    }
    case Json::value_t::string:
        out += value.get_ref<const std::string&>();
        break;
    default:
        // null, booleans and numbers exactly as JSON writes them.
        out += value.dump();
        break;
    }
}

}  // namespace

// Counts how deep arrays and objects nest, skipping string contents. A plain scan costs a
// fraction of the parse, and unlike a parser callback it keeps nlohmann on its fast path.
static void checkNestingDepth(const QByteArray& utf8)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : utf8) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > JsonDocument::kMaxDepth)
                throw JsonDocumentError("JSON nested deeper than " + std::to_string(JsonDocument::kMaxDepth)
                                        + " levels");
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

Json JsonDocument::parse(const QByteArray& utf8)
{
    checkNestingDepth(utf8);
    try {
        return Json::parse(utf8.constBegin(), utf8.constEnd());
    } catch (const Json::exception& error) {
        throw JsonDocumentError("Invalid JSON: " + withoutExceptionId(error.what()));
    }
}

QByteArray JsonDocument::toCompactUtf8(const Json& value)
{
    // Texts that came from QString are valid UTF-8; replacing instead of throwing keeps a
    // save from failing over a stray byte in a value built elsewhere.
    const std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

QString JsonDocument::displayText(const Json& value)
{
    std::string out;
    appendDisplayText(out, value);
    return QString::fromStdString(out);
}

QString JsonDocument::toQString(const Json& textValue)
{
    if (!textValue.is_string())
        throw JsonDocumentError("Expected a JSON text, got " + textValue.dump(-1, ' ', false, Json::error_handler_t::replace));
    return QString::fromStdString(textValue.get_ref<const std::string&>());
}

std::string JsonDocument::toStd(const QString& text)
{
    return text.toStdString();
}

Json JsonDocument::fromOptionalText(const std::optional<QString>& text)
{
    return text ? fromText(*text) : Json(nullptr);
}

Json JsonDocument::fromTextList(const QStringList& texts)
{
    Json array = Json::array();
    array.get_ref<Json::array_t&>().reserve(static_cast<std::size_t>(texts.size()));
    for (const QString& text : texts)
        array.push_back(toStd(text));
    return array;
}

Json JsonDocument::fromOptionalTextList(const std::optional<QStringList>& texts)
{
    return texts ? fromTextList(*texts) : Json(nullptr);
}
