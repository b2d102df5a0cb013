/*
 * Tests DictionaryService, which sends a GET to the lookup path and reports the outcome through
 * one of two signals: answered carries the decoded JSON and failed carries an error text. A
 * LocalHttpServer in the fixture takes the requests, and SetUp points the service at it through
 * the QUILLPAD_DICTIONARY_URL environment variable. The failure cases check that the error text
 * never quotes the key. The tests also cover a replacing lookup, the timeout and destruction
 * mid-request. The static helpers languagePair and consoleLine are tested without a server.
 */
#include "io/json_document.h"
#include "services/dictionary_service.h"
#include "services/my_http_overrides.h"
#include "support/local_http_server.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The key holds "+" and "&" so the encoding test can see them escaped as %2B and %26, and the word
// "secret" so the failure tests can search error texts for it.
const QString kKey = QStringLiteral("dict.1.1.secret+key&x");

// Each row gives a taught language tag, a system locale name and the pair the service is expected
// to build from them.
struct PairCase {
    const char* name;
    const char* teaching;
    const char* systemLocale;
    const char* pair;
};
void PrintTo(const PairCase& row, std::ostream* out) { *out << row.name; }

class DictionaryLanguagePair : public ::testing::TestWithParam<PairCase> {};

TEST_P(DictionaryLanguagePair, IsTheTaughtLanguageAndTheSystemsLanguage)
{
    const PairCase& c = GetParam();
    EXPECT_EQ(DictionaryService::languagePair(QString::fromUtf8(c.teaching), QLocale(QString::fromUtf8(c.systemLocale)))
                  .toStdString(),
              c.pair);
}

// The pair joins the taught tag up to its first dash with the system locale's language. The older
// codes iw, in and ji come out as he, id and yi, and the "C" locale gives en; for example
// zh-Hant-TW on ja_JP gives zh-ja.
INSTANTIATE_TEST_SUITE_P(
    DictionaryService, DictionaryLanguagePair,
    ::testing::Values(PairCase{"SpanishOnGerman", "es-ES", "de_DE", "es-de"},
                      PairCase{"RussianOnEnglish", "ru", "en_US", "ru-en"},
                      PairCase{"OldHebrewCode", "es-ES", "iw_IL", "es-he"},
                      PairCase{"OldIndonesianCode", "fr-FR", "in_ID", "fr-id"},
                      PairCase{"OldYiddishCode", "de", "ji", "de-yi"},
                      PairCase{"NoSystemLanguage", "pt-BR", "C", "pt-en"},
                      PairCase{"OnlyTheFirstDashCuts", "zh-Hant-TW", "ja_JP", "zh-ja"}),
    [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

class DictionaryServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MyHttpOverrides::install();
        qputenv("QUILLPAD_DICTIONARY_URL", server.url().toString().toUtf8());  // ends in "/"
    }
    // Unsetting keeps one test's URL from reaching the next test in the same process.
    void TearDown() override { qunsetenv("QUILLPAD_DICTIONARY_URL"); }

    // After lookUp at most one of these is filled, depending on which signal arrived.
    struct Outcome {
        std::optional<Json> answer;
        QString error;
    };

    // Looks up and waits for the one signal that must follow.
    Outcome lookUp(DictionaryService& service, const QString& word = QStringLiteral("perro"), int waitMs = 5000)
    {
        // The spies are connected before lookupWord so that a signal emitted during the call
        // itself is still recorded.
        QSignalSpy answered(&service, &DictionaryService::answered);
        QSignalSpy failed(&service, &DictionaryService::failed);
        service.lookupWord(kKey, word, QStringLiteral("es-en"));
        QElapsedTimer clock;
        clock.start();
        // Waits in 50 ms slices until either signal arrives or waitMs passes; answered.wait runs
        // the event loop, so the reply gets processed in the meantime.
        while (answered.isEmpty() && failed.isEmpty() && clock.elapsed() < waitMs)
            answered.wait(50);
        // One more pass of the event loop lets a second, unwanted signal arrive before the count
        // is checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(answered.size() + failed.size(), 1);
        EXPECT_FALSE(service.isLookingUp());
        Outcome outcome;
        if (!answered.isEmpty())
            outcome.answer = answered[0][0].value<Json>();
        if (!failed.isEmpty())
            outcome.error = failed[0][0].toString();
        return outcome;
    }

    LocalHttpServer server;
};

TEST_F(DictionaryServiceTest, GetsTheLookupPathWithEveryValueEncoded)
{
    // The word holds non-ASCII letters, a space and "&text=x", so the path shows each one escaped:
    // "ñ" becomes %C3%B1 and "&text=x" becomes %26text%3Dx, so it cannot add a second text
    // parameter.
    server.setResponse(200, R"({"def":[]})", "application/json");
    DictionaryService service;
    QSignalSpy answered(&service, &DictionaryService::answered);
    service.lookupWord(kKey, QStringLiteral("añadir café&text=x "), QStringLiteral("es-de"));
    ASSERT_TRUE(answered.wait(5000));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].method, "GET");
    // The parameters arrive in the order key, lang, text, and the path starts with the server root
    // because the URL ends in "/".
    EXPECT_EQ(server.requests()[0].path.toStdString(),
              "/api/v1/dicservice.json/lookup?key=dict.1.1.secret%2Bkey%26x&lang=es-de"
              "&text=a%C3%B1adir%20caf%C3%A9%26text%3Dx%20");
}

TEST_F(DictionaryServiceTest, AnswersWithTheDecodedObject)
{
    server.setResponse(200, R"({"head":{},"def":[{"text":"perro","tr":[{"text":"dog","fr":10}]}]})",
                       "application/json; charset=utf-8");
    DictionaryService service;
    const Outcome outcome = lookUp(service);
    ASSERT_TRUE(outcome.answer.has_value()) << outcome.error.toStdString();
    // The signal carries the body as decoded JSON, so the test can index straight into
    // def[0].tr[0].text.
    EXPECT_EQ((*outcome.answer)["def"][0]["tr"][0]["text"], "dog");
}

// nested(3) gives "[[[]]]".
QByteArray nested(int depth) { return QByteArray(depth, '[') + QByteArray(depth, ']'); }

// The body is made by the test that uses it: the large ones would otherwise be built in every
// process of the test program when the cases are registered.
struct FailureCase {
    const char* name;
    LocalHttpServer::Mode mode;
    int status;
    QByteArray (*body)();
    // Only the start of the error text is compared, so the detail that follows may vary.
    const char* errorStart;
};
void PrintTo(const FailureCase& row, std::ostream* out) { *out << row.name; }

// Joins the fixture and the parameter so each row gets a fresh server and environment variable.
class DictionaryServiceFailure : public DictionaryServiceTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(DictionaryServiceFailure, EndsInOneFailureThatNeverShowsTheKey)
{
    const FailureCase& c = GetParam();
    server.setMode(c.mode);
    server.setResponse(c.status, c.body());
    DictionaryService service;
    const Outcome outcome = lookUp(service);
    EXPECT_FALSE(outcome.answer.has_value());
    EXPECT_TRUE(outcome.error.startsWith(QString::fromUtf8(c.errorStart))) << outcome.error.toStdString();
    EXPECT_FALSE(outcome.error.contains(QStringLiteral("secret"))) << outcome.error.toStdString();
}

// 403, 500 and a 3 MB 404 body all fail with the same start whatever the body holds. A 200 body
// that is not JSON and repeats the key text must still not be echoed. A 50 MB answer is refused by
// size and 10000 nested lists by depth. A connection closed without a reply only needs the
// "Exception: " prefix.
INSTANTIATE_TEST_SUITE_P(
    DictionaryService, DictionaryServiceFailure,
    ::testing::Values(
        FailureCase{"BadKey403", LocalHttpServer::Mode::Respond, 403,
                    [] { return QByteArray(R"({"code":401,"message":"API key is invalid"})"); },
                    "Exception: Failed to lookup word"},
        FailureCase{"ServerError500", LocalHttpServer::Mode::Respond, 500, [] { return QByteArray("oops"); },
                    "Exception: Failed to lookup word"},
        FailureCase{"NotFound404WithHugeBody", LocalHttpServer::Mode::Respond, 404,
                    [] { return QByteArray(3 * 1024 * 1024, 'x'); }, "Exception: Failed to lookup word"},
        FailureCase{"BodyIsNotJson", LocalHttpServer::Mode::Respond, 200,
                    [] { return QByteArray("<html>dict.1.1.secret</html>"); }, "Invalid JSON"},
        FailureCase{"BodyIsEmpty", LocalHttpServer::Mode::Respond, 200, [] { return QByteArray(); }, "Invalid JSON"},
        FailureCase{"Answer50MB", LocalHttpServer::Mode::Respond, 200,
                    [] { return R"({"def":[],"pad":")" + QByteArray(50 * 1024 * 1024, 'a') + R"("})"; },
                    "Exception: The dictionary's answer is larger than"},
        FailureCase{"Nested10000Deep", LocalHttpServer::Mode::Respond, 200,
                    [] { return R"({"def":)" + nested(10000) + "}"; }, "JSON nested deeper than"},
        FailureCase{"ClosedWithoutAnswer", LocalHttpServer::Mode::CloseWithoutAnswer, 200, [] { return QByteArray(); },
                    "Exception: "}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(DictionaryServiceTest, AServerThatNeverAnswersFailsAtTheTimeout)
{
    server.setMode(LocalHttpServer::Mode::NeverAnswer);
    DictionaryService service;
    // The service gives up after 300 ms instead of its usual wait, so the test stays short.
    service.setTimeoutForTests(300);
    QElapsedTimer clock;
    clock.start();
    const Outcome outcome = lookUp(service);
    EXPECT_EQ(outcome.error, QStringLiteral("Exception: The request timed out"));
    // The check is at least 250 ms, a margin below the 300 ms timeout.
    EXPECT_GE(clock.elapsed(), 250);
}

TEST_F(DictionaryServiceTest, AnUnreachableHostFailsWithoutQuotingTheAddress)
{
    // The server is built and destroyed inside the block, leaving a port number that nothing
    // listens on any more.
    quint16 closedPort = 0;
    {
        LocalHttpServer gone;
        closedPort = gone.port();
    }
    qputenv("QUILLPAD_DICTIONARY_URL", QStringLiteral("http://127.0.0.1:%1").arg(closedPort).toUtf8());
    DictionaryService service;
    const Outcome outcome = lookUp(service);
    EXPECT_TRUE(outcome.error.startsWith(QStringLiteral("Exception: "))) << outcome.error.toStdString();
    EXPECT_FALSE(outcome.error.contains(QStringLiteral("secret"))) << outcome.error.toStdString();
    // Neither the key nor the query text may appear in the error.
    EXPECT_FALSE(outcome.error.contains(QStringLiteral("key="))) << outcome.error.toStdString();
}

TEST_F(DictionaryServiceTest, ANewLookupDropsTheOneUnderWaySilently)
{
    // The handler answers according to the text parameter, so the test can tell which request
    // produced the answer.
    server.setHandler([](const LocalHttpServer::Request& request) {
        return LocalHttpServer::Response{200, request.path.contains("text=second") ? R"({"def":[{"text":"second"}]})"
                                                                                   : R"({"def":[{"text":"first"}]})",
                                         "application/json"};
    });
    server.setMode(LocalHttpServer::Mode::NeverAnswer);
    DictionaryService service;
    QSignalSpy received(&server, &LocalHttpServer::requestReceived);
    service.lookupWord(kKey, QStringLiteral("first"), QStringLiteral("es-en"));
    // Waiting until the server holds the first request makes sure the second lookup replaces one
    // that is really under way.
    ASSERT_TRUE(received.wait(5000));
    server.setMode(LocalHttpServer::Mode::Respond);
    // lookUp expects exactly one signal in all, so the dropped first lookup may emit neither
    // answered nor failed.
    const Outcome outcome = lookUp(service, QStringLiteral("second"));
    ASSERT_TRUE(outcome.answer.has_value());
    EXPECT_EQ((*outcome.answer)["def"][0]["text"], "second");
}

TEST_F(DictionaryServiceTest, DestroyingTheServiceAbortsTheRequest)
{
    server.setMode(LocalHttpServer::Mode::NeverAnswer);
    QSignalSpy received(&server, &LocalHttpServer::requestReceived);
    auto service = std::make_unique<DictionaryService>();
    service->lookupWord(kKey, QStringLiteral("perro"), QStringLiteral("es-en"));
    ASSERT_TRUE(received.wait(5000));
    // Destroying the service must close its connection; the loop keeps the event loop running for
    // up to 5 seconds until the server counts no open connections.
    service.reset();
    QElapsedTimer clock;
    clock.start();
    while (server.openConnectionCount() > 0 && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(server.openConnectionCount(), 0);
}

// consoleLine puts "API Response: " before the compact JSON. For a 5000-letter text the line stays
// under 500 characters and ends with "... (N characters)", where N is the size of the whole
// compact text.
TEST(DictionaryServiceConsoleLine, ShowsTheAnswerCutToASensibleLength)
{
    EXPECT_EQ(DictionaryService::consoleLine(JsonDocument::parse(R"({"def":[{"text":"perro"}]})")),
              QStringLiteral(R"(API Response: {"def":[{"text":"perro"}]})"));
    const Json large = JsonDocument::parse(R"({"def":[{"text":")" + QByteArray(5000, 'a') + R"("}]})");
    const QString line = DictionaryService::consoleLine(large);
    EXPECT_LT(line.size(), 500);
    EXPECT_TRUE(line.startsWith(QStringLiteral(R"(API Response: {"def":[{"text":"aaa)")));
    const qsizetype whole = JsonDocument::toCompactUtf8(large).size();
    EXPECT_TRUE(line.endsWith(QStringLiteral("... (%1 characters)").arg(whole))) << line.toStdString();
}

}  // namespace
