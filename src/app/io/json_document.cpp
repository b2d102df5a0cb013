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

Json JsonDocument::parse(const QByteArray& utf8)
{
    // The callback sees every container before it is filled; `depth` is the number of
    // containers already open around it, so the outermost one has depth 0.
    const auto limitDepth = [](int depth, Json::parse_event_t event, Json&) {
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start)
            && depth >= kMaxDepth)
            throw JsonDocumentError("JSON nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return true;
    };
    try {
        return Json::parse(utf8.constBegin(), utf8.constEnd(), limitDepth);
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
