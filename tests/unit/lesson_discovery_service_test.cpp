// Asking the lesson server for its lists: addresses, answers read strictly but forgivingly, and
// requests over a real HTTP server on 127.0.0.1.
#include "services/app_exception.h"
#include "services/http_transfer.h"
#include "services/lesson_discovery_service.h"
#include "services/my_http_overrides.h"
#include "support/local_http_server.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

using PublicLessons = LessonDiscoveryService::PublicLessons;
using PrivateLesson = LessonDiscoveryService::PrivateLesson;

// Builds one lesson item in the server's JSON shape, with code used for both code and
// shortDescription. extra is spliced in verbatim before the closing brace, so it must begin with a
// comma, e.g. R"(,"directoryType":"public")".
QByteArray item(const char* code, const char* language, const char* extra = "")
{
    return QStringLiteral(R"({"code":"%1","authorName":"Ann","email":"ann@example.org","website":"https://ann.example.org",)"
                          R"("language":"%2","shortDescription":"Lesson %1"%3})")
        .arg(QString::fromLatin1(code), QString::fromLatin1(language), QString::fromLatin1(extra))
        .toUtf8();
}

// Reduces lessons to their codes in order, so whole lists compare as string lists.
QStringList codes(const QList<RemoteLesson>& lessons)
{
    QStringList result;
    for (const RemoteLesson& lesson : lessons)
        result.append(lesson.code);
    return result;
}

class LessonDiscoveryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Points the service at the local server through the environment variable. TearDown clears
        // that variable and any test timeout, so later tests start from the defaults.
        MyHttpOverrides::install();
        qputenv("QUILLPAD_LESSON_SERVER_URL", server.url().toString().toUtf8());
    }
    void TearDown() override
    {
        qunsetenv("QUILLPAD_LESSON_SERVER_URL");
        HttpTransfer::setTimeoutForTests(std::nullopt);
    }

    // Starts the asynchronous request, then runs the event loop for up to 10 seconds until the
    // callback fills answer. Without an answer the test fails and an empty list with a problem
    // text is returned, so the checks after it still run.
    PublicLessons publicLessons(const QString& language)
    {
        std::optional<PublicLessons> answer;
        LessonDiscoveryService::getPublicLessons(language, &context, [&](const PublicLessons& result) { answer = result; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 10000));
        return answer.value_or(PublicLessons{{}, QStringLiteral("(no answer)")});
    }
    // Same wait-and-return pattern as publicLessons, for a single lesson looked up by code.
    PrivateLesson privateLesson(const QString& code)
    {
        std::optional<PrivateLesson> answer;
        LessonDiscoveryService::getPrivateLesson(code, &context, [&](const PrivateLesson& result) { answer = result; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 10000));
        return answer.value_or(PrivateLesson{std::nullopt, QStringLiteral("(no answer)")});
    }

    LocalHttpServer server;
    // The context object the callbacks are tied to; it lives as long as the fixture.
    QObject context;
};

TEST_F(LessonDiscoveryTest, ThePublicListIsAskedForWithTheLanguageInTheQuery)
{
    // Both "all" and the empty language mean no filter and send no query. Any other text is
    // percent-encoded, so a space, & and = stay inside the single lang value.
    const QList<std::pair<QString, QByteArray>> cases = {
        {QStringLiteral("all"), "/getlessons.php"},
        {QString(), "/getlessons.php"},
        {QStringLiteral("en"), "/getlessons.php?lang=en"},
        {QStringLiteral("pt BR&x=1"), "/getlessons.php?lang=pt%20BR%26x%3D1"},
    };
    // One canned answer serves every request in the loop.
    server.setResponse(200, R"({"success":true,"lessons":[)" + item("a1", "en") + "]}", "application/json");
    for (const auto& [language, path] : cases) {
        const PublicLessons answer = publicLessons(language);
        EXPECT_EQ(codes(answer.lessons), QStringList{QStringLiteral("a1")}) << language.toStdString();
        // requests() records what the server saw; the last entry is the request just made.
        ASSERT_FALSE(server.requests().isEmpty());
        EXPECT_EQ(server.requests().last().method, "GET");
        EXPECT_EQ(server.requests().last().path, path) << language.toStdString();
    }
}

TEST_F(LessonDiscoveryTest, APrivateItemIsAskedForWithAJsonPost)
{
    server.setResponse(200, R"({"success":true,"lesson":)" + item("k9", "ru") + "}", "application/json");
    // The code contains a space and quotes to show that it travels JSON-escaped in the POST body,
    // not in the path.
    const PrivateLesson answer = privateLesson(QStringLiteral("k9 \"x\""));
    ASSERT_TRUE(answer.lesson.has_value());
    EXPECT_EQ(answer.lesson->code, QStringLiteral("k9"));
    const LocalHttpServer::Request& request = server.requests().last();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/getlessons.php");
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    EXPECT_EQ(request.body, R"({"code":"k9 \"x\""})");
}

struct PublicAnswerCase {
    const char* name;
    QByteArray body;
    QStringList codes;
    bool problem;
};
void PrintTo(const PublicAnswerCase& row, std::ostream* out) { *out << row.name; }

class PublicAnswerTest : public ::testing::TestWithParam<PublicAnswerCase> {};

TEST_P(PublicAnswerTest, IsReadAsTheServerMeansIt)
{
    const PublicAnswerCase& c = GetParam();
    const PublicLessons answer = LessonDiscoveryService::readPublicLessons(c.body);
    EXPECT_EQ(codes(answer.lessons), c.codes);
    EXPECT_EQ(answer.problem.has_value(), c.problem) << answer.problem.value_or(QString()).toStdString();
}

// A success other than boolean true, or none at all, gives an empty list with no problem. An
// unreadable body, a missing list or a list of the wrong type gives a problem. A broken item is
// skipped, but a list made only of broken items gives a problem. A body nested too deep is refused
// like any other bad JSON.
INSTANTIATE_TEST_SUITE_P(
    Answers, PublicAnswerTest,
    ::testing::Values(
        PublicAnswerCase{"TwoItemsInServerOrder",
                         R"({"success":true,"lessons":[)" + item("b", "de") + "," + item("a", "en") + "]}",
                         {QStringLiteral("b"), QStringLiteral("a")}, false},
        PublicAnswerCase{"AnEmptyList", R"({"success":true,"lessons":[]})", {}, false},
        PublicAnswerCase{"SuccessFalse", R"({"success":false,"lessons":[)" + item("a", "en") + "]}", {}, false},
        PublicAnswerCase{"SuccessAsText", R"({"success":"true","lessons":[)" + item("a", "en") + "]}", {}, false},
        PublicAnswerCase{"NoSuccess", R"({"lessons":[)" + item("a", "en") + "]}", {}, false},
        PublicAnswerCase{"NotJson", "<html>Bad gateway</html>", {}, true},
        PublicAnswerCase{"NotAnObject", "[1,2]", {}, true},
        PublicAnswerCase{"NoList", R"({"success":true})", {}, true},
        PublicAnswerCase{"ListOfTheWrongType", R"({"success":true,"lessons":{"a":1}})", {}, true},
        PublicAnswerCase{"ABrokenItemIsLeftOut",
                         R"({"success":true,"lessons":[{"code":"x"},)" + item("a", "en") + R"(,17]})",
                         {QStringLiteral("a")}, false},
        PublicAnswerCase{"OnlyBrokenItems", R"({"success":true,"lessons":[{"code":5}]})", {}, true},
        PublicAnswerCase{"TooDeep", QByteArray(5000, '['), {}, true}),
    [](const ::testing::TestParamInfo<PublicAnswerCase>& info) { return std::string(info.param.name); });

TEST(PrivateAnswerTest, TheTopLevelDirectoryTypeWinsAndPublicIsTheDefault)
{
    struct Case {
        const char* name;
        QByteArray body;
        std::optional<QString> directoryType;  // none: no item
        bool problem;
    };
    // A top-level directoryType beats the item's own, the item's own comes next, and "public" is
    // the fallback. success false gives no item and no problem, since the server did answer. A
    // missing, incomplete or non-object lesson, a non-text type, or non-JSON text gives a problem.
    const QList<Case> cases = {
        {"top level", R"({"success":true,"lesson":)" + item("p1", "ru") + R"(,"directoryType":"private"})",
         QStringLiteral("private"), false},
        {"top level over the item's own",
         R"({"success":true,"directoryType":"private","lesson":)" + item("p1", "ru", R"(,"directoryType":"public")") + "}",
         QStringLiteral("private"), false},
        {"the item's own", R"({"success":true,"lesson":)" + item("p1", "ru", R"(,"directoryType":"unapproved")") + "}",
         QStringLiteral("unapproved"), false},
        {"none anywhere", R"({"success":true,"lesson":)" + item("p1", "ru") + "}", QStringLiteral("public"), false},
        {"not found", R"({"success":false,"message":"No lesson has this code."})", std::nullopt, false},
        {"no lesson", R"({"success":true})", std::nullopt, true},
        {"lesson lacks a field", R"({"success":true,"lesson":{"code":"p1"}})", std::nullopt, true},
        {"lesson not an object", R"({"success":true,"lesson":"p1","directoryType":"private"})", std::nullopt, true},
        {"directory type of the wrong kind", R"({"success":true,"lesson":)" + item("p1", "ru") + R"(,"directoryType":3})",
         std::nullopt, true},
        {"not JSON", "oops", std::nullopt, true},
    };
    for (const Case& c : cases) {
        const PrivateLesson answer = LessonDiscoveryService::readPrivateLesson(c.body);
        EXPECT_EQ(answer.lesson.has_value(), c.directoryType.has_value()) << c.name;
        // Compared only when both sides have a value; a difference in presence has already failed
        // the check above.
        if (answer.lesson && c.directoryType) {
            EXPECT_EQ(answer.lesson->directoryType, *c.directoryType) << c.name;
        }
        EXPECT_EQ(answer.problem.has_value(), c.problem) << c.name;
    }
}

TEST(DownloadAddressTest, NamesTheLanguageFolderOnlyForPublicAndUnapprovedItems)
{
    // The base has a path and ends in a slash, so the expected results show that "lessonsets/" is
    // joined below base/ instead of replacing it.
    qputenv("QUILLPAD_LESSON_SERVER_URL", "https://lessons.example.org/base/");
    auto address = [](const QString& type, const QString& language, const QString& code) {
        RemoteLesson lesson;
        lesson.directoryType = type;
        lesson.language = language;
        lesson.code = code;
        // FullyEncoded keeps the percent escapes in the compared string, e.g. a slash inside a
        // value appears as %2F.
        return LessonDiscoveryService::downloadAddress(lesson).toString(QUrl::FullyEncoded);
    };
    const QString base = QStringLiteral("https://lessons.example.org/base/lessonsets/");
    EXPECT_EQ(address(QStringLiteral("public"), QStringLiteral("ru"), QStringLiteral("ab12")),
              base + QStringLiteral("public/ru/ab12.lessonsets.zip"));
    EXPECT_EQ(address(QStringLiteral("unapproved"), QStringLiteral("de"), QStringLiteral("ab12")),
              base + QStringLiteral("unapproved/de/ab12.lessonsets.zip"));
    // For private items the language is left out of the path.
    EXPECT_EQ(address(QStringLiteral("private"), QStringLiteral("ru"), QStringLiteral("ab12")),
              base + QStringLiteral("private/ab12.lessonsets.zip"));
    // Whatever an item holds stays one segment of a path below "lessonsets/".
    EXPECT_EQ(address(QStringLiteral("private"), QStringLiteral("ru"), QStringLiteral("../../upload.php?x#y")),
              base + QStringLiteral("private/..%2F..%2Fupload.php%3Fx%23y.lessonsets.zip"));
    EXPECT_EQ(address(QStringLiteral("public"), QStringLiteral("a/b"), QStringLiteral("c")),
              base + QStringLiteral("public/a%2Fb/c.lessonsets.zip"));
    // A whole segment of "." or "..", or an empty code, is refused with AppException rather than
    // encoded.
    EXPECT_THROW(address(QStringLiteral(".."), QStringLiteral("ru"), QStringLiteral("c")), AppException);
    EXPECT_THROW(address(QStringLiteral("public"), QStringLiteral("."), QStringLiteral("c")), AppException);
    EXPECT_THROW(address(QStringLiteral("private"), QStringLiteral("ru"), QString()), AppException);
    // Cleared here because this plain TEST does not use the fixture's TearDown.
    qunsetenv("QUILLPAD_LESSON_SERVER_URL");
}

TEST_F(LessonDiscoveryTest, AnswersThatCannotBeUsedGiveNothingAndSaySoWhenNoAnswerCame)
{
    struct Case {
        const char* name;
        std::function<void()> prepare;
        bool problem;
    };
    // An HTTP error status gives no lessons and no problem, just like an empty answer. An
    // oversized body, a connection closed without an answer, or a timeout each give a problem
    // text.
    const QList<Case> cases = {
        {"status 500", [&] { server.setResponse(500, R"({"success":true,"lessons":[]})"); }, false},
        {"status 404", [&] { server.setResponse(404, "not here"); }, false},
        {"50 MB", [&] { server.setResponse(200, QByteArray(50 * 1024 * 1024, ' ')); }, true},
        {"closed without answer", [&] { server.setMode(LocalHttpServer::Mode::CloseWithoutAnswer); }, true},
        {"never answers", [&] {
             server.setMode(LocalHttpServer::Mode::NeverAnswer);
             // Shortens the transfer timeout so the never-answering case ends well inside the
             // 10-second wait; TearDown restores the default.
             HttpTransfer::setTimeoutForTests(300);
         }, true},
    };
    for (const Case& c : cases) {
        // Reset before each case, since the previous case may have left a failing mode in place.
        server.setMode(LocalHttpServer::Mode::Respond);
        c.prepare();
        const PublicLessons list = publicLessons(QStringLiteral("en"));
        EXPECT_TRUE(list.lessons.isEmpty()) << c.name;
        EXPECT_EQ(list.problem.has_value(), c.problem) << c.name;
        // The same server state is checked for the private request as well.
        const PrivateLesson single = privateLesson(QStringLiteral("abc"));
        EXPECT_FALSE(single.lesson.has_value()) << c.name;
        EXPECT_EQ(single.problem.has_value(), c.problem) << c.name;
    }
}

TEST_F(LessonDiscoveryTest, AGoneContextIsNeverCalledBackAndItsRequestIsDropped)
{
    // The server never answers, so the request is still open when the context goes away.
    server.setMode(LocalHttpServer::Mode::NeverAnswer);
    bool called = false;
    {
        // screen is destroyed at the closing brace, only after the server has received the
        // request.
        QObject screen;
        LessonDiscoveryService::getPublicLessons(QStringLiteral("en"), &screen, [&](const PublicLessons&) { called = true; });
        QSignalSpy received(&server, &LocalHttpServer::requestReceived);
        // Waiting for the request to arrive makes sure the connection exists before the context is
        // destroyed.
        ASSERT_TRUE(received.wait(5000));
    }
    // Destroying the context must also abort the request, which the server sees as its connection
    // closing.
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.openConnectionCount() == 0; }, 5000));
    // A short extra run of the event loop gives any late callback the chance to fire before the
    // check that it did not.
    QTest::qWait(50);
    EXPECT_FALSE(called);
}

}  // namespace
