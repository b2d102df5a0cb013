/*
 * Checks that DictionaryResponse::fromJson turns a parsed dictionary answer into nested records:
 * definitions hold translations, and translations hold synonyms, meanings and examples. One test
 * reads a full answer and another shows that absent or null fields take empty defaults. A
 * parameterised suite feeds fields of the wrong type and expects a ParseError that names the path
 * of the bad field. A last test shows that fields of the right type and unknown keys pass. Every
 * case goes through read, so parsing the text and converting it into records always run together.
 */
#include "io/json_document.h"
#include "models/dictionary_response.h"

#include <gtest/gtest.h>

namespace {

// The text is parsed first and converted second, so malformed JSON would fail inside
// JsonDocument::parse before fromJson sees it.
DictionaryResponse read(const char* json) { return DictionaryResponse::fromJson(JsonDocument::parse(json)); }

TEST(DictionaryResponse, ReadsEveryFieldOfAFullAnswer)
{
    // The second translation, "cur", carries only text, so the test can check that its missing ts,
    // syn and mean come back empty while the same fields of "dog" are filled; "perra" has an empty
    // tr list.
    const DictionaryResponse response = read(R"({"head":{},"def":[
        {"text":"perro","pos":"noun","gen":"m","anm":"anim","ts":"pero","tr":[
            {"text":"dog","pos":"noun","fr":10,"ts":"dɒɡ",
             "syn":[{"text":"hound","pos":"noun","fr":5},{"text":"pooch","ts":"puːtʃ"}],
             "mean":[{"text":"can"},{"text":"chucho"}],
             "ex":[{"text":"perro grande","tr":[{"text":"big dog"}]}]},
            {"text":"cur"}]},
        {"text":"perra","pos":"noun","gen":"f","tr":[]}]})");
    ASSERT_EQ(response.def.size(), 2);
    const Definition& first = response.def[0];
    EXPECT_EQ(first.text, QStringLiteral("perro"));
    EXPECT_EQ(first.pos, QStringLiteral("noun"));
    EXPECT_EQ(first.gen, QStringLiteral("m"));
    ASSERT_EQ(first.tr.size(), 2);
    const Translation& dog = first.tr[0];
    EXPECT_EQ(dog.text, QStringLiteral("dog"));
    EXPECT_EQ(dog.ts, QStringLiteral("dɒɡ"));
    ASSERT_EQ(dog.syn.size(), 2);
    EXPECT_EQ(dog.syn[1].text, QStringLiteral("pooch"));
    ASSERT_EQ(dog.mean.size(), 2);
    EXPECT_EQ(dog.mean[0].text, QStringLiteral("can"));
    const Translation& cur = first.tr[1];
    EXPECT_EQ(cur.text, QStringLiteral("cur"));
    // ts is optional: when it is absent there is no value at all, not an empty string.
    EXPECT_FALSE(cur.ts.has_value());
    EXPECT_TRUE(cur.syn.isEmpty());
    EXPECT_TRUE(cur.mean.isEmpty());
    EXPECT_EQ(response.def[1].gen, QStringLiteral("f"));
}

TEST(DictionaryResponse, AbsentAndNullFieldsTakeTheirDefaults)
{
    // An absent def, a null def and an empty list all give the same empty list.
    EXPECT_TRUE(read("{}").def.isEmpty());
    EXPECT_TRUE(read(R"({"def":null})").def.isEmpty());
    EXPECT_TRUE(read(R"({"def":[]})").def.isEmpty());

    // A null pos leaves the optional without a value, while the absent text becomes an empty
    // QString because text is not optional.
    const DictionaryResponse response = read(R"({"def":[{"pos":null,"tr":[{"ts":null,"syn":null}]}]})");
    ASSERT_EQ(response.def.size(), 1);
    EXPECT_EQ(response.def[0].text, QString());
    EXPECT_FALSE(response.def[0].pos.has_value());
    EXPECT_FALSE(response.def[0].gen.has_value());
    ASSERT_EQ(response.def[0].tr.size(), 1);
    EXPECT_EQ(response.def[0].tr[0].text, QString());
    EXPECT_FALSE(response.def[0].tr[0].ts.has_value());
}

// One row per wrongly typed field; field holds the path with list indexes, for example
// "def[0].tr[0].syn[0].fr".
struct UnreadableCase {
    const char* name;
    const char* json;
    const char* field;  // where the reader says the fault lies
};
// Prints the case name in gtest messages instead of the raw bytes of the row.
void PrintTo(const UnreadableCase& row, std::ostream* out) { *out << row.name; }

class DictionaryResponseUnreadable : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(DictionaryResponseUnreadable, RefusesTheWholeAnswer)
{
    // Reaching FAIL means nothing was thrown; an exception of any type other than ParseError
    // escapes the catch and also fails the test.
    try {
        read(GetParam().json);
        FAIL() << "read an answer that does not fit the records";
    } catch (const ParseError& error) {
        // On a mismatch the reader's full message is printed next to the compared paths.
        EXPECT_EQ(error.field().toStdString(), GetParam().field) << error.what();
    }
}

// Both the text "10" and the float 3.0 are refused for fr, so fr must be a JSON integer; when the
// answer itself is a list rather than an object, the path is empty. The last argument names each
// generated test after its row.
INSTANTIATE_TEST_SUITE_P(
    DictionaryResponse, DictionaryResponseUnreadable,
    ::testing::Values(
        UnreadableCase{"TranslationFrIsText", R"({"def":[{"text":"a","tr":[{"text":"b","fr":"10"}]}]})", "def[0].tr[0].fr"},
        UnreadableCase{"TranslationFrIsFloat", R"({"def":[{"tr":[{"fr":3.0}]}]})", "def[0].tr[0].fr"},
        UnreadableCase{"TranslationPosIsNumber", R"({"def":[{"tr":[{"pos":1}]}]})", "def[0].tr[0].pos"},
        UnreadableCase{"DefinitionAnmIsNumber", R"({"def":[{"text":"a","anm":1}]})", "def[0].anm"},
        UnreadableCase{"SynonymFrIsText", R"({"def":[{"tr":[{"syn":[{"text":"x","fr":"1"}]}]}]})", "def[0].tr[0].syn[0].fr"},
        UnreadableCase{"SynonymTsIsList", R"({"def":[{"tr":[{"syn":[{"ts":[]}]}]}]})", "def[0].tr[0].syn[0].ts"},
        UnreadableCase{"SynonymPosIsBool", R"({"def":[{"tr":[{"syn":[{"pos":true}]}]}]})", "def[0].tr[0].syn[0].pos"},
        UnreadableCase{"MeaningTextIsNumber", R"({"def":[{"tr":[{"mean":[{"text":7}]}]}]})", "def[0].tr[0].mean[0].text"},
        UnreadableCase{"DefinitionTextIsObject", R"({"def":[{"text":{}}]})", "def[0].text"},
        UnreadableCase{"GenIsNumber", R"({"def":[{"gen":2}]})", "def[0].gen"},
        UnreadableCase{"DefIsObject", R"({"def":{"text":"a"}})", "def"},
        UnreadableCase{"TrElementIsText", R"({"def":[{"tr":["dog"]}]})", "def[0].tr[0]"},
        UnreadableCase{"AnswerIsList", R"([{"def":[]}])", ""}),
    [](const ::testing::TestParamInfo<UnreadableCase>& info) { return std::string(info.param.name); });

// fr values of -3 and 0 pass, so the sign is not checked, and the unknown keys code, extra and asp
// are ignored rather than refused.
TEST(DictionaryResponse, CheckedFieldsOfTheRightTypeAndUnknownKeysAreAccepted)
{
    const DictionaryResponse response = read(R"({"code":200,"def":[{"text":"a","anm":"inan","extra":[1,2],
        "tr":[{"text":"b","fr":-3,"pos":"verb","asp":"perf","syn":[{"text":"c","fr":0,"pos":"verb","ts":"k"}]}]}]})");
    ASSERT_EQ(response.def.size(), 1);
    EXPECT_EQ(response.def[0].tr[0].syn[0].text, QStringLiteral("c"));
}

}  // namespace
