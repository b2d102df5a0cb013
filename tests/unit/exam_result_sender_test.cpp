/*
 * Tests that ExamResultSender turns an ExamOutcome into a JSON body, posts it to a LocalHttpServer
 * and ends each send with exactly one finished() signal carrying an Outcome and a detail text.
 * Before each test the fixture installs MyHttpOverrides and points QUILLPAD_LESSON_SERVER_URL at
 * the local server, and it clears the variable again afterwards. sendAndWait runs one send and
 * hands back the signal's arguments. Parametrised cases map server behaviours to Delivered,
 * Refused or Failed, and two further tests cover the timeout and destroying the sender
 * mid-request.
 */
#include "models/lesson.h"
#include "services/exam_result_sender.h"
#include "services/my_http_overrides.h"
#include "support/local_http_server.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>

namespace {

using Outcome = ExamResultSender::Outcome;

// Builds an outcome whose names and mistakes hold quotes, backslashes, a newline and non-ASCII
// text, so the body test exercises escaping. A fresh Lesson is made on each call, so a test may
// change it freely. The single match exercise has three questions, which matches the totalScore of
// 3 that the body test expects next to a score of 2.
ExamOutcome examOutcome()
{
    auto lesson = std::make_shared<Lesson>();
    lesson->lessonName = QStringLiteral("Prüfung \"B1\"");
    lesson->examEmail = QStringLiteral("teacher@example.org");
    Exercise match;
    match.type = ExerciseType::match;
    match.questions = QList<Question>(3);
    lesson->exercises = {match};
    ExamOutcome outcome;
    outcome.lesson = lesson;
    outcome.score = 2;
    outcome.timeTakenSeconds = 75;
    outcome.studentName = QStringLiteral("Zoë \"Z\" O'Neil\\");
    outcome.mistakes = {QStringLiteral("say \"hola\"\nnot adiós"), QStringLiteral("C:\\path"), QStringLiteral("日本")};
    return outcome;
}

class ExamResultSenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MyHttpOverrides::install();
        // A base address with a path and without the closing "/", which the service adds.
        qputenv("QUILLPAD_LESSON_SERVER_URL", (server.url().toString() + QStringLiteral("api/v1")).toUtf8());
    }
    // Clearing the variable keeps the address of this test's server from leaking into later tests
    // in the same process.
    void TearDown() override { qunsetenv("QUILLPAD_LESSON_SERVER_URL"); }

    // Sends and waits for the one finished() signal; returns its arguments.
    std::pair<Outcome, QString> sendAndWait(ExamResultSender& sender, int waitMs = 5000)
    {
        // The spy is connected before send() so that a signal emitted early is still recorded.
        QSignalSpy finished(&sender, &ExamResultSender::finished);
        sender.send(examOutcome());
        EXPECT_TRUE(finished.wait(waitMs));
        EXPECT_EQ(finished.size(), 1);
        // If no signal came, a Failed placeholder lets callers still unpack a pair; the failed
        // expectations above have already marked the test.
        if (finished.isEmpty())
            return {Outcome::Failed, QStringLiteral("(no signal)")};
        // Argument 0 is the Outcome and argument 1 the detail text.
        return {finished[0][0].value<Outcome>(), finished[0][1].toString()};
    }

    LocalHttpServer server;
};

TEST(ExamResultSenderBody, IsCompactUtf8JsonWithKeysInOrderAndEveryTextEscaped)
{
    const QByteArray expected = QByteArrayLiteral(
        R"({"studentName":"Zoë \"Z\" O'Neil\\","lessonName":"Prüfung \"B1\"","score":2,"totalScore":3,)"
        R"("timeTaken":75,"mistakes":["say \"hola\"\nnot adiós","C:\\path","日本"],)"
        R"("examEmail":"teacher@example.org"})");
    EXPECT_EQ(ExamResultSender::requestBody(examOutcome()), expected);

    ExamOutcome none = examOutcome();
    none.mistakes.clear();
    none.lesson->examEmail = QString();
    // No mistakes gives an empty array, and a null examEmail gives an empty string rather than
    // null or a missing key.
    EXPECT_TRUE(ExamResultSender::requestBody(none).endsWith(R"("mistakes":[],"examEmail":""})"));
}

TEST_F(ExamResultSenderTest, PostsTheBodyAsJsonToPostexamUnderTheBaseAddress)
{
    ExamResultSender sender;
    sendAndWait(sender);
    ASSERT_EQ(server.requests().size(), 1);
    const LocalHttpServer::Request& request = server.requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/api/v1/postexam.php");
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    // The posted body must equal requestBody() for the same outcome, so send() and the static
    // serializer give the same bytes.
    EXPECT_EQ(request.body, ExamResultSender::requestBody(examOutcome()));
}

struct AnswerCase {
    const char* name;
    LocalHttpServer::Mode mode;
    int status;
    QByteArray body;
    Outcome expected;
    const char* detail;  // null: any non-empty text
};
// Lets gtest print only the case name instead of dumping the struct's bytes.
void PrintTo(const AnswerCase& row, std::ostream* out) { *out << row.name; }

class ExamResultSenderAnswerTest : public ExamResultSenderTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ExamResultSenderAnswerTest, EndsInOneOutcome)
{
    const AnswerCase& c = GetParam();
    server.setMode(c.mode);
    server.setResponse(c.status, c.body);
    ExamResultSender sender;
    const auto [kind, detail] = sendAndWait(sender);
    EXPECT_EQ(kind, c.expected);
    if (c.detail)
        EXPECT_EQ(detail.toStdString(), c.detail);
    else
        EXPECT_FALSE(detail.isEmpty());
    // Once finished() has fired the sender no longer reports itself as sending.
    EXPECT_FALSE(sender.isSending());
}

// A 200 response gives Delivered with an empty detail. Other statuses give Refused with the
// response body decoded as text, as the UTF-8 404 case shows. A connection closed without an
// answer gives Failed with some text.
INSTANTIATE_TEST_SUITE_P(
    ExamResultSender, ExamResultSenderAnswerTest,
    ::testing::Values(AnswerCase{"Ok", LocalHttpServer::Mode::Respond, 200, "ok", Outcome::Delivered, ""},
                      AnswerCase{"ServerError", LocalHttpServer::Mode::Respond, 500, "oops", Outcome::Refused, "oops"},
                      AnswerCase{"NotFoundUtf8", LocalHttpServer::Mode::Respond, 404, "nicht gefunden: ü",
                                 Outcome::Refused, "nicht gefunden: ü"},
                      AnswerCase{"ClosedWithoutAnswer", LocalHttpServer::Mode::CloseWithoutAnswer, 200, "",
                                 Outcome::Failed, nullptr}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

// With a 300 ms timeout and a server that never answers, the check against 250 ms leaves room for
// timer coarseness, and the single recorded request shows the sender does not try again.
TEST_F(ExamResultSenderTest, AServerThatNeverAnswersEndsInFailedAtTheTimeout)
{
    server.setMode(LocalHttpServer::Mode::NeverAnswer);
    ExamResultSender sender;
    sender.setTimeoutForTests(300);
    QElapsedTimer clock;
    clock.start();
    const auto [kind, detail] = sendAndWait(sender);
    EXPECT_EQ(kind, Outcome::Failed);
    EXPECT_FALSE(detail.isEmpty());
    EXPECT_GE(clock.elapsed(), 250);
    EXPECT_EQ(server.requests().size(), 1) << "no retry";
}

TEST_F(ExamResultSenderTest, DestroyingTheSenderAbortsTheRequestSilently)
{
    server.setMode(LocalHttpServer::Mode::NeverAnswer);
    QSignalSpy received(&server, &LocalHttpServer::requestReceived);
    auto sender = std::make_unique<ExamResultSender>();
    QSignalSpy finished(sender.get(), &ExamResultSender::finished);
    sender->send(examOutcome());
    // Waiting for the server to receive the request makes sure it is really in flight before the
    // sender is destroyed.
    ASSERT_TRUE(received.wait(5000));
    ASSERT_EQ(server.openConnectionCount(), 1);
    sender.reset();
    // The aborted request closes its connection; the server sees it go.
    QElapsedTimer clock;
    clock.start();
    // Events are pumped in 20 ms slices for at most 5 s until the server sees the connection
    // close.
    while (server.openConnectionCount() > 0 && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(server.openConnectionCount(), 0);
    // The empty spy shows that destroying the sender emits no finished() signal.
    EXPECT_TRUE(finished.isEmpty());
}

}  // namespace
