// Withdrawing a shared lesson with its code and delete password ("delete.php").
#include "server_test_fixture.h"

namespace {

using WithdrawingTest = LessonServerTest;

TEST_F(WithdrawingTest, TheRightPasswordDeletesTheLessonEverywhere)
{
    const std::string code = shareTypical("ru");
    // The share leaves exactly one stored archive, which the right password must remove.
    ASSERT_EQ(storedArchives().size(), 1);

    // A wrong password gets a 200 answer with success false, and the lesson stays listed.
    const Answer wrong = withdraw(code, "not the password");
    EXPECT_EQ(wrong.status, 200);
    EXPECT_EQ(wrong.json["success"], false);
    EXPECT_NE(wrong.json.value("message", "").find("Wrong delete password"), std::string::npos) << wrong.body;
    EXPECT_EQ(listedCodes("ru"), std::vector<std::string>{code});

    const Answer right = withdraw(code, "secret");
    EXPECT_EQ(right.status, 200);
    EXPECT_EQ(right.json["success"], true) << right.body;
    EXPECT_FALSE(right.json.value("message", "").empty());

    // After deletion the lesson is gone from the list, the code lookup, the download path and the
    // stored archives.
    EXPECT_TRUE(listedCodes("ru").empty());
    EXPECT_EQ(postJson("/getlessons.php", nlohmann::json{{"code", code}}.dump()).status, 404);
    EXPECT_EQ(get(downloadPath("public", "ru", code)).status, 404);
    EXPECT_TRUE(storedArchives().isEmpty());

    // A second withdrawal finds no lesson any more.
    const Answer again = withdraw(code, "secret");
    EXPECT_EQ(again.json["success"], false);
    EXPECT_EQ(again.json["message"], "No lesson has this code.");
}

TEST_F(WithdrawingTest, AfterTenWrongPasswordsWithinAnHourThePasswordIsNotChecked)
{
    // Shared privately, so the lesson is looked up by its code rather than in a list.
    const std::string code = shareTypical("ru", false);
    // Ten different wrong passwords, each refused.
    for (int attempt = 1; attempt <= 10; ++attempt) {
        const Answer wrong = withdraw(code, "guess " + std::to_string(attempt));
        ASSERT_EQ(wrong.json["success"], false) << wrong.body;
    }
    // The eleventh attempt, with the right password, is refused with the blocking message, and the
    // lesson can still be fetched.
    const Answer blocked = withdraw(code, "secret");
    EXPECT_EQ(blocked.json["success"], false);
    EXPECT_NE(blocked.json.value("message", "").find("10 times within the last hour"), std::string::npos)
        << blocked.body;
    EXPECT_EQ(postJson("/getlessons.php", nlohmann::json{{"code", code}}.dump()).status, 200);

    // Another lesson's password is still checked.
    const std::string other = shareTypical("ru", false);
    // Another lesson with the same password is deleted, so the wrong attempts are counted per
    // lesson.
    EXPECT_EQ(withdraw(other, "secret").json["success"], true);
}

TEST_F(WithdrawingTest, MissingOrUnusableRequestsAreRefusedWithAMessage)
{
    const std::string code = shareTypical("ru");
    // Each form and the exact message it must get: a missing or empty password, a climbing code,
    // and a well-shaped but unknown code.
    const struct {
        httplib::Params form;
        const char* message;
    } cases[] = {
        {{{"code", code}}, "Both the lesson code and the delete password are needed."},
        {{{"code", code}, {"deletePassword", ""}}, "Both the lesson code and the delete password are needed."},
        {{{"code", "../../etc/x"}, {"deletePassword", "secret"}}, "No lesson has this code."},
        {{{"code", "zzzzzzzzzz"}, {"deletePassword", "secret"}}, "No lesson has this code."},
    };
    for (const auto& testCase : cases) {
        // Posted as an ordinary form through the raw client, with fields left out as each case
        // needs.
        const httplib::Result result = client()->Post("/delete.php", testCase.form);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200);
        const nlohmann::json answer = nlohmann::json::parse(result->body);
        EXPECT_EQ(answer["success"], false);
        EXPECT_EQ(answer["message"], testCase.message);
    }
    // None of the refused requests removed the shared lesson.
    EXPECT_EQ(listedCodes("ru"), std::vector<std::string>{code});
}

TEST_F(WithdrawingTest, ALessonSharedWithoutAPasswordCannotBeDeleted)
{
    ShareRequest request = ShareRequest::typical(scratch.path());
    // An empty delete password is accepted when sharing, but the lesson can then not be withdrawn.
    request.set("deletePassword", "");
    const std::string code = share(request).json.value("code", "");
    ASSERT_FALSE(code.empty());
    const Answer answer = withdraw(code, "anything");
    EXPECT_EQ(answer.json["success"], false);
    EXPECT_NE(answer.json.value("message", "").find("without a delete password"), std::string::npos);
    EXPECT_EQ(listedCodes("ru"), std::vector<std::string>{code});
}

}  // namespace
