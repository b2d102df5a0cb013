/*
 * Checks that JsonFieldReader reads typed fields from a parsed object strictly. Integers must be
 * whole JSON integers within int range, and missing and null fields both read as absent. A wrong
 * type throws a ParseError of kind TypeMismatch whose message names the field and shows the
 * offending value, shortened when it is long. failureOf catches that error so each case can
 * inspect its kind, field and text.
 */
#include "io/json_document.h"
#include "models/json_field_reader.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace {

// Parses the given text as JSON; callers write the surrounding object themselves.
Json object(const char* text)
{
    return JsonDocument::parse(QByteArray(text));
}

// Runs `read` and returns the ParseError it throws; fails the test when it throws nothing.
ParseError failureOf(const std::function<void()>& read)
{
    try {
        read();
    } catch (const ParseError& error) {
        return error;
    }
    ADD_FAILURE() << "no ParseError thrown";
    // Gives the caller a value to inspect even after the failure has been recorded, so the checks
    // that follow still run.
    return ParseError(ParseError::Kind::InvalidValue, QString(), QString());
}

}  // namespace

TEST(JsonFieldReader, ReadsIntegersStrictly)
{
    struct Case {
        const char* value;
        std::optional<int> expected;  // nothing: the read must fail
        const char* shown = nullptr;  // the value in the message, when not written as in the file
    };
    // Values that are fractional, written with a point or an exponent, quoted, boolean, in a list,
    // or just beyond int range all fail. 1e2 is reported as 100.0, so the message shows the parsed
    // number, not the source text.
    const Case cases[] = {
        {"3", 3},
        {"-5", -5},
        {"0", 0},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"null", std::nullopt},
        {"3.0", std::nullopt},
        {"3.5", std::nullopt},
        {"1e2", std::nullopt, "100.0"},
        {"\"3\"", std::nullopt},
        {"true", std::nullopt},
        {"[3]", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"18446744073709551615", std::nullopt},
    };
    for (const Case& c : cases) {
        // Each value becomes field n of a one-field object, e.g. "3.5" gives {"n":3.5}.
        const Json json = object((std::string("{\"n\":") + c.value + "}").c_str());
        const JsonFieldReader reader(json);
        if (c.expected) {
            EXPECT_EQ(reader.optionalInt("n"), c.expected) << c.value;
        } else if (std::string(c.value) == "null") {
            EXPECT_EQ(reader.optionalInt("n"), std::nullopt);
            EXPECT_EQ(reader.intOr("n", 999), 999);
        } else {
            const ParseError error = failureOf([&] { reader.optionalInt("n"); });
            EXPECT_EQ(error.kind(), ParseError::Kind::TypeMismatch) << c.value;
            EXPECT_EQ(error.field(), QStringLiteral("n")) << c.value;
            // Only the end of the message is compared, e.g. "...got 3.5", so the wording before
            // the value may change freely.
            EXPECT_TRUE(error.problem().endsWith(QString::fromUtf8(c.shown ? c.shown : c.value))) << error.what();
        }
    }
}

TEST(JsonFieldReader, TreatsMissingAndNullAlike)
{
    const Json json = object(R"({"t":null,"b":null,"l":null})");
    const JsonFieldReader reader(json);
    EXPECT_EQ(reader.optionalText("t"), std::nullopt);
    EXPECT_EQ(reader.text("t"), QString());
    EXPECT_EQ(reader.optionalBool("b"), std::nullopt);
    EXPECT_TRUE(reader.boolOr("missing", true));
    EXPECT_EQ(reader.optionalTextList("l"), std::nullopt);
    EXPECT_TRUE(reader.textList("missing").isEmpty());
    // find returns nullptr for a null field, just as it does for a missing one.
    EXPECT_EQ(reader.find("t"), nullptr);

    EXPECT_STREQ(failureOf([&] { reader.requiredText("t"); }).what(),
                 "Type mismatch in field \"t\": required value is null");
    EXPECT_STREQ(failureOf([&] { reader.requiredText("absent"); }).what(),
                 "Type mismatch in field \"absent\": required value is missing");
}

TEST(JsonFieldReader, MessagesNameTheFieldAndShowTheValue)
{
    const Json json = object(R"({"t":5,"b":1,"l":["a",2],"o":"x","r":"y"})");
    const JsonFieldReader reader(json);
    EXPECT_STREQ(failureOf([&] { reader.text("t"); }).what(),
                 "Type mismatch in field \"t\": expected a text, got 5");
    EXPECT_STREQ(failureOf([&] { reader.optionalBool("b"); }).what(),
                 "Type mismatch in field \"b\": expected true or false, got 1");
    // A bad element is reported with its index in the field name; here the second item gives l[1].
    EXPECT_STREQ(failureOf([&] { reader.textList("l"); }).what(),
                 "Type mismatch in field \"l[1]\": expected a text, got 2");
    // A non-list value in a list field is shown in JSON form, with its quotes.
    EXPECT_STREQ(failureOf([&] { reader.textList("o"); }).what(),
                 "Type mismatch in field \"o\": expected a list, got \"x\"");
    // Building a reader on anything but an object throws at once, and the message names no field.
    EXPECT_STREQ(failureOf([&] { JsonFieldReader{Json::array()}; }).what(),
                 "Type mismatch: expected a JSON object, got []");
}

TEST(JsonFieldReader, ShortensLongValuesInMessages)
{
    // A list holding one 1000-character string, so the rendered value is far longer than the
    // message allows.
    const Json json = {{"t", Json::array({std::string(1000, 'x')})}};
    const JsonFieldReader reader(json);
    const ParseError error = failureOf([&] { reader.text("t"); });
    // Staying under 300 characters while ending in "..." shows that the value was cut, not left
    // out.
    EXPECT_LT(error.problem().size(), 300);
    EXPECT_TRUE(error.problem().endsWith(QStringLiteral("...")));
}
