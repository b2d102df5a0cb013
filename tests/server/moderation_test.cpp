// A moderated server (--moderate) keeps public uploads off the lists until the operator
// approves them with `wordwell-server approve CODE`.
#include "server_test_fixture.h"

namespace {

class ModerationTest : public LessonServerTest {
protected:
    // Every test of this suite starts its server with --moderate.
    QStringList serveArguments() const override { return {QStringLiteral("--moderate")}; }
};

TEST_F(ModerationTest, APublicUploadWaitsForApprovalButIsFetchedByCode)
{
    const std::string code = shareTypical("ru");
    const std::string privateCode = shareTypical("ru", false);
    // While it waits for approval the public upload is on no list, and a private one never is.
    EXPECT_TRUE(listedCodes("ru").empty());

    const Answer fetched = postJson("/getlessons.php", nlohmann::json{{"code", code}}.dump());
    EXPECT_EQ(fetched.json["success"], true);
    // Fetching by code still works, and the answer names the unapproved directory; the archive is
    // downloaded only from the unapproved path.
    EXPECT_EQ(fetched.json["directoryType"], "unapproved");
    EXPECT_EQ(get(downloadPath("unapproved", "ru", code)).status, 200);
    EXPECT_EQ(get(downloadPath("public", "ru", code)).status, 404);

    const LessonServerProcess::CommandResult waiting = server->runCommand({QStringLiteral("unapproved")});
    EXPECT_EQ(waiting.exitCode, 0);
    EXPECT_TRUE(waiting.output.contains(QString::fromStdString(code))) << waiting.output.toStdString();
    EXPECT_TRUE(waiting.output.contains(QStringLiteral("Анна Петрова")));
    // The waiting list shows the author from the typical request and leaves out the private
    // upload.
    EXPECT_FALSE(waiting.output.contains(QString::fromStdString(privateCode)));

    // Approved by the operator while the server runs.
    const LessonServerProcess::CommandResult approved =
        server->runCommand({QStringLiteral("approve"), QString::fromStdString(code).toUpper()});
    // The code was given in capitals and was still approved.
    EXPECT_EQ(approved.exitCode, 0) << approved.output.toStdString();
    EXPECT_EQ(listedCodes("ru"), std::vector<std::string>{code});
    EXPECT_EQ(postJson("/getlessons.php", nlohmann::json{{"code", code}}.dump()).json["directoryType"], "public");
    EXPECT_EQ(get(downloadPath("public", "ru", code)).status, 200);
    // After approval the archive is served only under the public path.
    EXPECT_EQ(get(downloadPath("unapproved", "ru", code)).status, 404);

    EXPECT_TRUE(server->runCommand({QStringLiteral("unapproved")}).output.contains(QStringLiteral("No lessons are waiting")));
}

TEST_F(ModerationTest, OnlyWaitingLessonsCanBeApproved)
{
    const std::string privateCode = shareTypical("ru", false);
    // A private code, a well-formed code that nobody has, and a path-like string must each fail
    // with exit code 1 and the same message.
    for (const QString& code : {QString::fromStdString(privateCode), QStringLiteral("zzzzzzzzzz"), QStringLiteral("../x")}) {
        const LessonServerProcess::CommandResult result = server->runCommand({QStringLiteral("approve"), code});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.output.contains(QStringLiteral("No lesson waiting for approval"))) << result.output.toStdString();
    }
    // No failed approval may list anything, in any language.
    EXPECT_TRUE(listedCodes("").empty());
}

}  // namespace
