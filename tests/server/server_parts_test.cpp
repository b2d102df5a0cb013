// The small rules of the lesson server that every request passes through.
#include "exchange/item_code.h"
#include "exchange/language_code.h"
#include "exchange/utf8.h"
#include "mail/mail_message.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(LanguageCodeTest, AcceptsPlainCodesOnly)
{
    // Accepted: lower-case codes of two or three letters, alone or with one region, script or
    // variant part after '_' or '-'.
    for (const char* plain : {"en", "ru", "fil", "pt_BR", "zh-Hant", "sr-Latn", "de-1996"})
        EXPECT_TRUE(LanguageCode::isPlain(plain)) << plain;
    // Refused: the empty string, wrong lengths, capitals, a trailing separator, an overlong part,
    // path pieces, a space, a newline, a second part and non-Latin letters.
    for (const char* other : {"", "e", "engl", "EN", "en_", "en-x", "en-abcdefghi", "../en", "en/..", "en ru", "ru\n",
                              "en-GB-oxendict", "ру"})
        EXPECT_FALSE(LanguageCode::isPlain(other)) << other;
}

TEST(ItemCodeTest, CodesAreTenLettersOfTheAlphabetAndDiffer)
{
    std::set<std::string> codes;
    for (int i = 0; i < 1000; ++i) {
        const std::string code = ItemCode::generate();
        // A generated code is already in normal form.
        EXPECT_EQ(ItemCode::normalise(code), code);
        codes.insert(code);
    }
    // All 1000 codes differ.
    EXPECT_EQ(codes.size(), 1000u);
}

TEST(ItemCodeTest, NormaliseTakesCapitalsAndRefusesEverythingElse)
{
    // Capitals are lowered, and digits are allowed.
    EXPECT_EQ(ItemCode::normalise("AB12CD34EF"), "ab12cd34ef");
    // "ab12cd34ei" and "ab12cd34eu" have ten characters and are still refused, so 'i' and 'u' are
    // not among the allowed letters.
    for (const char* wrong : {"", "ab12cd34e", "ab12cd34efg", "ab12cd34ei", "ab12cd34eu", "ab/2cd34ef", "ab12cd34e\n",
                              "../../etc/"})
        EXPECT_FALSE(ItemCode::normalise(wrong).has_value()) << wrong;
}

TEST(Utf8Test, TellsWellFormedTextFromBytesThatAreNot)
{
    // The empty string and multi-byte text count as well-formed.
    for (const char* good : {"", "plain", "Grüße", "日本語", "\xF0\x9F\x98\x80"})
        EXPECT_TRUE(Utf8::isValid(good)) << good;
    for (const char* bad : {"caf\xE9", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE6\x97",
                            "\x80"})
        EXPECT_FALSE(Utf8::isValid(bad)) << bad;
}

TEST(MailMessageTest, OnlyAddressesThatStandAloneInAHeaderAreUsable)
{
    EXPECT_TRUE(MailMessage::isUsableAddress("teacher@school.example"));
    EXPECT_TRUE(MailMessage::isUsableAddress("first.last+exam@sub.example.org"));
    // Refused: missing parts, two '@', a newline that starts a header, a list, a display-name
    // form, a space and a trailing carriage return.
    for (const char* unusable : {"", "teacher", "@school.example", "teacher@", "a@b@c", "a@b.c\nBcc: x@y.z",
                                 "a@b.c, x@y.z", "Teacher <a@b.c>", "a b@c.d", "a@b.c\r"})
        EXPECT_FALSE(MailMessage::isUsableAddress(unusable)) << unusable;
}

TEST(MailMessageTest, NamesFromTheResultCannotAddHeaders)
{
    StoredExamResult result;
    // The newline would add a Bcc header if it were copied as it stands.
    result.studentName = "Olga\nBcc: everyone@example.org";
    result.lessonName = "Числа";
    result.score = 4;
    result.totalScore = 5;
    result.timeTaken = 3723;
    result.examEmail = "teacher@school.example";
    const std::string mail = MailMessage::compose(result);
    // The headers are everything before the first blank line.
    const std::string headers = mail.substr(0, mail.find("\n\n"));
    EXPECT_EQ(headers.find("\nBcc:"), std::string::npos) << headers;
    // The subject is written as a UTF-8 Base64 encoded word, so the Cyrillic lesson name cannot
    // break the header.
    EXPECT_NE(headers.find("Subject: =?UTF-8?B?"), std::string::npos) << headers;
    // In the body the newline is replaced by a space.
    EXPECT_NE(mail.find("Student: Olga Bcc: everyone@example.org\n"), std::string::npos);
    // 3723 s is 1 hour, 2 minutes and 3 seconds, shown as 01:02:03.
    EXPECT_NE(mail.find("Time taken: 01:02:03\n"), std::string::npos);
}

}  // namespace
