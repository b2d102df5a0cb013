// Exam results ("postexam.php"): stored with the time they arrive, listed by the operator's
// `results` command, and mailed by an optional mail command without ever being lost.
#include "server_test_fixture.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

namespace {

// Builds an exam result body with a fixed lesson, a score of 7 out of 10 and 330 seconds taken;
// ordered_json keeps the fields in the order written. The two default mistakes let the listing be
// checked line by line, and an empty list gives "Mistakes: none".
std::string resultJson(const std::string& student, const std::string& email,
                       const std::vector<std::string>& mistakes = {"2 + 2 = 5", "gato → dog"})
{
    return nlohmann::ordered_json{{"studentName", student},
                                  {"lessonName", "Numbers exam"},
                                  {"score", 7},
                                  {"totalScore", 10},
                                  {"timeTaken", 330},
                                  {"mistakes", mistakes},
                                  {"examEmail", email}}
        .dump();
}

using ExamResultsTest = LessonServerTest;

TEST_F(ExamResultsTest, ResultsAreStoredAndListedForTheOperator)
{
    const Answer first = postJson("/postexam.php", resultJson("Olga", "teacher@example.org"));
    EXPECT_EQ(first.status, 200) << first.body;
    EXPECT_EQ(postJson("/postexam.php", resultJson("Ivan", "other@example.org", {})).status, 200);

    const QString all = server->runCommand({QStringLiteral("results")}).output;
    EXPECT_TRUE(all.contains(QStringLiteral("Student: Olga"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Lesson: Numbers exam")));
    EXPECT_TRUE(all.contains(QStringLiteral("Score: 7 / 10")));
    // 330 s is 5 minutes and 30 seconds, shown as 00:05:30.
    EXPECT_TRUE(all.contains(QStringLiteral("Time taken: 00:05:30")));
    EXPECT_TRUE(all.contains(QStringLiteral("- gato → dog")));
    // This suite passes no mail command, so the result is listed for its address as not mailed.
    EXPECT_TRUE(all.contains(QStringLiteral("for teacher@example.org (not mailed)")));
    EXPECT_TRUE(all.contains(QStringLiteral("Student: Ivan")));
    EXPECT_TRUE(all.contains(QStringLiteral("Mistakes: none")));
    // Olga was posted first and is listed before Ivan, so results are listed in the order they
    // arrived.
    EXPECT_LT(all.indexOf(QStringLiteral("Olga")), all.indexOf(QStringLiteral("Ivan")));

    // The filter is given in other capitals than the stored address and still matches Olga, so the
    // --email filter ignores case; Ivan's other address is left out.
    const QString filtered =
        server->runCommand({QStringLiteral("results"), QStringLiteral("--email"), QStringLiteral("Teacher@Example.org")}).output;
    EXPECT_TRUE(filtered.contains(QStringLiteral("Olga")));
    EXPECT_FALSE(filtered.contains(QStringLiteral("Ivan")));
}

TEST_F(ExamResultsTest, AMalformedResultIsRefusedWithAReadableMessage)
{
    // Each case pairs a bad body with a text that must appear somewhere in the 400 answer. The
    // search is for a part of the body, so a message may carry more text after it.
    const struct {
        std::string body;
        const char* message;
    } cases[] = {
        {"not json", "The exam result is not valid JSON"},
        {"[1, 2]", "The exam result is not a JSON object."},
        {R"({"studentName":"Olga","lessonName":"L","totalScore":10,"timeTaken":1,"mistakes":[],"examEmail":""})",
         "The field \"score\" is missing."},
        {R"({"studentName":"Olga","lessonName":"L","score":3.5,"totalScore":10,"timeTaken":1,"mistakes":[],"examEmail":""})",
         "Type mismatch in field \"score\""},
        {R"({"studentName":"Olga","lessonName":"L","score":3,"totalScore":10,"timeTaken":1,"mistakes":[1],"examEmail":""})",
         "Type mismatch in field \"mistakes[0]\""},
        {R"({"studentName":5,"lessonName":"L","score":3,"totalScore":10,"timeTaken":1,"mistakes":[],"examEmail":""})",
         "Type mismatch in field \"studentName\""},
    };
    // The cases cover a missing field, a fraction where an integer is wanted, a non-string array
    // element and a number where a name is wanted.
    for (const auto& testCase : cases) {
        const Answer answer = postJson("/postexam.php", testCase.body);
        EXPECT_EQ(answer.status, 400);
        EXPECT_NE(answer.body.find(testCase.message), std::string::npos) << answer.body;
    }
    // No refused body was stored.
    EXPECT_TRUE(server->runCommand({QStringLiteral("results")}).output.contains(QStringLiteral("No exam results yet.")));
}

// The mail command writes each message it gets into the scratch folder.
class MailedResultsTest : public LessonServerTest {
protected:
    QStringList serveArguments() const override
    {
        // The script is written while the server's arguments are gathered, before the server
        // starts, because the mail command must already exist when the server runs it.
        const QString script = scratch.filePath(QStringLiteral("fake-sendmail"));
        QFile file(script);
        file.open(QIODevice::WriteOnly);
        // Written under another name first, so that a mail is seen only once it is whole.
        file.write("#!/bin/sh\ncat > \"$1/part-$$\" && mv \"$1/part-$$\" \"$1/mail-$$.txt\"\n");
        file.close();
        // Without the owner execute bit the server could not run the script.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The mail folder travels as the script's first argument, inside the one command string.
        return {QStringLiteral("--mail-command"), script + QLatin1Char(' ') + mailFolder()};
    }
    QString mailFolder() const { return scratch.filePath(QStringLiteral("mail")); }
    // Only renamed mail-*.txt files are counted, so a part- file that is still being written is
    // never read.
    QStringList mails() const { return QDir(mailFolder()).entryList({QStringLiteral("mail-*.txt")}, QDir::Files); }

    // Polls every 20 ms for up to 20 s and returns whatever is there, so callers must still check
    // the count.
    QStringList waitForMails(int count) const
    {
        QDeadlineTimer deadline(20000);
        while (mails().size() < count && !deadline.hasExpired())
            QThread::msleep(20);
        return mails();
    }
    // Runs the results command every 50 ms until the text shows up or 20 s pass, and returns the
    // last output either way, so the test's own checks fail with that output in view.
    QString waitForResultsSaying(const QString& text) const
    {
        QDeadlineTimer deadline(20000);
        for (;;) {
            const QString output = server->runCommand({QStringLiteral("results")}).output;
            if (output.contains(text) || deadline.hasExpired())
                return output;
            QThread::msleep(50);
        }
    }
};

TEST_F(MailedResultsTest, EachResultIsMailedToItsExamsAddress)
{
    // The script can only write into an existing folder; the next test leaves the folder missing
    // on purpose.
    ASSERT_TRUE(QDir().mkpath(mailFolder()));
    EXPECT_EQ(postJson("/postexam.php", resultJson("Olga", "teacher@example.org")).status, 200);
    // No address, or one that would smuggle in a header, is stored but not mailed.
    EXPECT_EQ(postJson("/postexam.php", resultJson("Ivan", "")).status, 200);
    // The newline would start a new Bcc header, so the server must not mail this address.
    EXPECT_EQ(postJson("/postexam.php", resultJson("Eve", "a@example.org\nBcc: all@example.org")).status, 200);

    // Olga's is the only usable address, so exactly one mail is expected.
    const QStringList sent = waitForMails(1);
    ASSERT_EQ(sent.size(), 1);
    const QString mail = QString::fromUtf8(FolderTree::readBytes(QDir(mailFolder()).filePath(sent.first())));
    EXPECT_TRUE(mail.startsWith(QStringLiteral("To: teacher@example.org\n"))) << mail.toStdString();
    EXPECT_TRUE(mail.contains(QStringLiteral("Subject: Exam result: Olga - Numbers exam\n")));
    // The blank line ends the headers, and the body starts with the student.
    EXPECT_TRUE(mail.contains(QStringLiteral("\n\nStudent: Olga\n")));
    EXPECT_TRUE(mail.contains(QStringLiteral("Score: 7 / 10\n")));
    EXPECT_TRUE(mail.contains(QStringLiteral("- gato → dog\n")));

    // The listing is polled until the mailing has been recorded.
    const QString listed = waitForResultsSaying(QStringLiteral("(mailed)"));
    EXPECT_TRUE(listed.contains(QStringLiteral("for teacher@example.org (mailed)"))) << listed.toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("for no address (not mailed)")));
    // Eve's address is stored but refused for mailing.
    EXPECT_TRUE(listed.contains(QStringLiteral("(mail failed: not a usable e-mail address)")));
}

TEST_F(MailedResultsTest, AResultIsKeptWhenMailingFails)
{
    // The mail folder is missing, so the mail command fails.
    EXPECT_EQ(postJson("/postexam.php", resultJson("Olga", "teacher@example.org")).status, 200);
    // Without the mail folder the script fails, and the listing must still hold the result, marked
    // as failed.
    const QString listed = waitForResultsSaying(QStringLiteral("mail failed"));
    EXPECT_TRUE(listed.contains(QStringLiteral("Student: Olga")));
    EXPECT_TRUE(listed.contains(QStringLiteral("(mail failed: "))) << listed.toStdString();
    // The server also writes the failure to its own output.
    EXPECT_TRUE(server->output().contains(QStringLiteral("was not mailed")));
}

}  // namespace
