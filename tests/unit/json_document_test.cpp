/*
 * Checks the JSON wrapper at its edges. Parsing accepts nesting exactly up to kMaxDepth and
 * rejects one more level with a fixed message. Broken text and malformed UTF-8 surface as messages
 * that begin "Invalid JSON: ". Output is compact UTF-8 in insertion order, and displayText renders
 * values without quoting keys or text. Two helpers build nested brackets and turn a thrown
 * JsonDocumentError into its message, so each case compares plain strings.
 */
#include "io/json_document.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Gives depth opening brackets followed by as many closing ones; e.g. depth 2 gives "[[]]", which
// is two levels.
std::string nested(int depth)
{
    return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
}

// Returns the JsonDocumentError message, or "(parsed)" when parsing succeeds, so a case that
// should have failed shows up as a readable string mismatch; other exception types are not caught.
std::string parseFailure(const QByteArray& text)
{
    try {
        JsonDocument::parse(text);
    } catch (const JsonDocumentError& error) {
        return error.what();
    }
    return "(parsed)";
}

}  // namespace

TEST(JsonDocumentParse, AcceptsNestingUpToTheLimit)
{
    const Json value = JsonDocument::parse(QByteArray::fromStdString(nested(JsonDocument::kMaxDepth)));
    EXPECT_EQ(JsonDocument::toCompactUtf8(value).toStdString(), nested(JsonDocument::kMaxDepth));

    // Objects count as levels just like lists.
    std::string objects;
    // kMaxDepth - 1 objects around one innermost list make exactly kMaxDepth levels, e.g. 127
    // objects plus the list for a limit of 128.
    for (int i = 0; i < JsonDocument::kMaxDepth - 1; ++i)
        objects += "{\"a\":";
    objects += "[]" + std::string(JsonDocument::kMaxDepth - 1, '}');
    EXPECT_NO_THROW(JsonDocument::parse(QByteArray::fromStdString(objects)));
}

TEST(JsonDocumentParse, RejectsDeeperNesting)
{
    EXPECT_EQ(parseFailure(QByteArray::fromStdString(nested(JsonDocument::kMaxDepth + 1))),
              "JSON nested deeper than 128 levels");

    std::string mixed;
    // 70 rounds of an object holding a list give 140 levels, past 128, although each kind alone
    // reaches only 70.
    for (int i = 0; i < 70; ++i)
        mixed += "{\"k\":[";
    mixed += "1";
    for (int i = 0; i < 70; ++i)
        mixed += "]}";
    EXPECT_EQ(parseFailure(QByteArray::fromStdString(mixed)), "JSON nested deeper than 128 levels");

    // A hostile file a million levels deep is refused without running out of stack.
    EXPECT_EQ(parseFailure(QByteArray::fromStdString(nested(1'000'000))),
              "JSON nested deeper than 128 levels");
}

struct BrokenText {
    const char* name;
    QByteArray text;
};
void PrintTo(const BrokenText& row, std::ostream* out) { *out << row.name; }

class JsonDocumentBrokenText : public ::testing::TestWithParam<BrokenText> {};

TEST_P(JsonDocumentBrokenText, IsRejectedAsInvalidJson)
{
    const std::string message = parseFailure(GetParam().text);
    // rfind starting at position 0 matches only at the start, so this checks the prefix and
    // nothing else.
    EXPECT_EQ(message.rfind("Invalid JSON: ", 0), 0u) << message;
    // The library's internal exception id is not part of the message.
    EXPECT_EQ(message.find("[json.exception"), std::string::npos) << message;
}

// Rows cover empty input, structural faults, trailing text, and malformed UTF-8 sequences both
// inside a string value and inside a key; the third lambda names each generated test after its
// row.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonDocumentBrokenText,
    ::testing::Values(BrokenText{"Empty", QByteArray()},
                      BrokenText{"Unclosed", QByteArray("{\"a\": 1")},
                      BrokenText{"TrailingComma", QByteArray("[1, 2,]")},
                      BrokenText{"TrailingGarbage", QByteArray("{} x")},
                      BrokenText{"InvalidByte", QByteArray("\"a\xff\"")},
                      BrokenText{"Overlong", QByteArray("\"\xc0\xaf\"")},
                      BrokenText{"TruncatedSequence", QByteArray("\"\xe2\x82\"")},
                      BrokenText{"EncodedSurrogate", QByteArray("\"\xed\xa0\x80\"")},
                      BrokenText{"InvalidByteInKey", QByteArray("{\"k\xfe\": 1}")}),
    [](const ::testing::TestParamInfo<BrokenText>& info) { return std::string(info.param.name); });

TEST(JsonDocumentWrite, IsCompactUtf8InInsertionOrder)
{
    const Json value = JsonDocument::parse(
        QByteArray("{ \"z\" : \"Grüße – 日本\", \"a\" : [ 1, 2.5, true, null ], \"m\" : { } }"));
    EXPECT_EQ(JsonDocument::toCompactUtf8(value),
              QByteArray("{\"z\":\"Grüße – 日本\",\"a\":[1,2.5,true,null],\"m\":{}}"));
    EXPECT_EQ(JsonDocument::toQString(value["z"]), QString::fromUtf8("Grüße – 日本"));
}

TEST(JsonDocumentDisplayText, RendersReadably)
{
    struct Case {
        const char* json;
        const char* shown;
    };
    // Keys and text appear unquoted, nested values are rendered recursively, and 3.0 keeps its
    // decimal point, so a float stays distinct from an integer such as 1.
    const Case cases[] = {
        {R"({"lesson_name":"Hi there","sort_order":3,"x":null,"ok":true})",
         "{lesson_name: Hi there, sort_order: 3, x: null, ok: true}"},
        {R"({"list":["a",1,3.0,-2.5,[]],"inner":{"k":"v"},"empty":{}})",
         "{list: [a, 1, 3.0, -2.5, []], inner: {k: v}, empty: {}}"},
        {R"("plain text")", "plain text"},
        {"null", "null"},
        {"false", "false"},
        {"42", "42"},
        {"[]", "[]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JsonDocument::displayText(JsonDocument::parse(c.json)), QString::fromUtf8(c.shown)) << c.json;
}

TEST(JsonDocumentToQString, RefusesValuesThatAreNotText)
{
    // Only JSON strings convert; a number or null throws instead of being turned into text.
    EXPECT_THROW(JsonDocument::toQString(Json(5)), JsonDocumentError);
    EXPECT_THROW(JsonDocument::toQString(Json(nullptr)), JsonDocumentError);
}
