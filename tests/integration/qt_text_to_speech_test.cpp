// The desktop speech engine with real Qt TextToSpeech back ends: an engine name Qt does not know
// fails to start, the offline flite engine starts.
#include "qt_text_to_speech.h"
#include "support/console_capture.h"

#include <QTest>
#include <QTextToSpeech>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>

namespace {
using namespace std::chrono_literals;

// Qt does not know this back end name, so an engine built from it fails to start; flite is the
// offline engine that starts.
QTextToSpeech* brokenEngine() { return new QTextToSpeech(QStringLiteral("no-such-engine")); }
QTextToSpeech* fliteEngine() { return new QTextToSpeech(QStringLiteral("flite")); }

// QTest::qWaitFor keeps processing events while it polls, so the engine's status can change
// meanwhile; returns whether the status was reached within the time, 20 s by default.
bool waitForStatus(const QtTextToSpeech& engine, TextToSpeechEngine::Status status, int milliseconds = 20000)
{
    return QTest::qWaitFor([&] { return engine.status() == status; }, milliseconds);
}

TEST(QtTextToSpeechTest, AnEngineThatCannotStartIsTriedOnceMoreThenReportedAsFailed)
{
    std::atomic<int> attempts = 0;
    // The factory counts its calls; the test expects exactly two, the first try and one more.
    QtTextToSpeech engine([&] { ++attempts; return brokenEngine(); }, 10ms);
    int statusChanges = 0;
    engine.setStatusListener([&] { ++statusChanges; });
    EXPECT_EQ(engine.status(), TextToSpeechEngine::Status::Starting);
    ASSERT_TRUE(waitForStatus(engine, TextToSpeechEngine::Status::Failed));
    EXPECT_EQ(attempts, 2);
    // The listener fires once, for the move to Failed, and not for the second try.
    EXPECT_EQ(statusChanges, 1);
    EXPECT_FALSE(engine.failureReason().isEmpty());
    engine.speak(QStringLiteral("hola"));  // goes nowhere, and does not crash
    engine.stop();
    // A short wait processes pending events before the engine goes out of scope.
    QTest::qWait(20);
}

TEST(QtTextToSpeechTest, AnEngineThatStartsOnTheSecondTryIsReadyAndCountsItsLanguages)
{
    ConsoleCapture console({QStringLiteral("Speech engine ready")});
    std::atomic<int> attempts = 0;
    // The first call gives the broken engine and the second gives flite, so Ready can only come
    // from the second try.
    QtTextToSpeech engine([&] { return ++attempts == 1 ? brokenEngine() : fliteEngine(); }, 10ms);
    ASSERT_TRUE(waitForStatus(engine, TextToSpeechEngine::Status::Ready));
    EXPECT_EQ(attempts, 2);
    EXPECT_TRUE(engine.failureReason().isEmpty());
    ASSERT_FALSE(engine.languages().isEmpty());
    EXPECT_TRUE(engine.setLanguage(QStringLiteral("en-US")));
    EXPECT_FALSE(engine.setLanguage(QStringLiteral("ja-JP"))) << "flite speaks English only";
    const QStringList ready = console.lines();
    ASSERT_EQ(ready.size(), 1);
    // The ready line gives the number of languages, taken here from the engine itself.
    EXPECT_EQ(ready.first(),
              QStringLiteral("Speech engine ready with %1 languages").arg(engine.languages().size()))
        << "the number of languages, not the list";
}

TEST(QtTextToSpeechTest, AnEngineThatDoesNotAnswerInTimeCountsAsFailedUntilItDoes)
{
    QtTextToSpeech engine(
        [] {
            // The factory takes 1.5 s, longer than the 1000 ms given as the third argument, so
            // Failed comes first, within 1.4 s, and Ready follows once flite is built.
            QThread::msleep(1500);
            return fliteEngine();
        },
        10ms, 1000ms);
    ASSERT_TRUE(waitForStatus(engine, TextToSpeechEngine::Status::Failed, 1400));
    // The 1000 ms limit appears in the reason as "1 s".
    EXPECT_EQ(engine.failureReason(), QStringLiteral("the speech engine gave no answer for 1 s"));
    EXPECT_TRUE(waitForStatus(engine, TextToSpeechEngine::Status::Ready));
}
}  // namespace
