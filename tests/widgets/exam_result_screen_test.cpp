/*
 * Tests for the exam result screen: verdict, score, time taken, mistakes list, the back button,
 * presentFrom, and the one-time sending of results to a local HTTP server. The fixture sets up
 * services in English, installs the HTTP overrides and points QUILLPAD_LESSON_SERVER_URL at the
 * server. It pushes a home widget first, so depth counts start at 1. outcomeOf turns a small
 * ExamSetup into an outcome whose lesson has one match exercise with six questions, which makes 6
 * the maximum score.
 */
#include "models/lesson.h"
#include "screens/exam_result_screen.h"
#include "services/exam_result_sender.h"
#include "services/localization_service.h"
#include "services/my_http_overrides.h"
#include "services/storage_service.h"
#include "support/local_http_server.h"
#include "support/test_environment.h"
#include "widgets/app_bar.h"
#include "widgets/message_bar.h"
#include "widgets/navigator.h"

#include <QApplication>
#include <QLabel>
#include <QToolButton>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// Expected texts are built from the same localization keys, so the assertions do not depend on the
// English wording.
QString ui(const char* key) { return LocalizationService::instance().getString(QString::fromLatin1(key)); }

// Tests brace-initialise this in field order: score, pass mark, email, mistakes, seconds. For
// example, {2, 5, std::nullopt, {"x"}, 10} is a score of 2 against a pass mark of 5, with no
// address, one mistake and 10 seconds.
struct ExamSetup {
    int score = 0;
    std::optional<int> passMark;
    std::optional<QString> email;
    QStringList mistakes;
    int seconds = 0;
};

// The lesson name carries markup so that tests can check it is shown literally. Six questions in
// one match exercise make the score read " / 6", and the student is always "Ana".
ExamOutcome outcomeOf(const ExamSetup& setup)
{
    auto lesson = std::make_shared<Lesson>();
    lesson->lessonId = QStringLiteral("L7");
    lesson->lessonName = QStringLiteral("Final <b>exam</b>");
    lesson->isExam = true;
    lesson->examPassedScore = setup.passMark;
    lesson->examEmail = setup.email;
    Exercise match;
    match.type = ExerciseType::match;
    match.questions = QList<Question>(6);
    lesson->exercises = {match};
    return ExamOutcome{lesson, setup.score, setup.seconds, setup.mistakes, QStringLiteral("Ana")};
}

class ExamResultScreenTest : public ::testing::Test {
protected:
    // initServices runs before the locale override and the load that depend on it. The server URL
    // goes into the environment before any screen is shown, and home is pushed first so that later
    // depths count from it.
    void SetUp() override
    {
        environment.initServices();
        StorageService::instance().setLocaleOverride(QStringLiteral("en"));
        LocalizationService::instance().load(std::nullopt);
        MyHttpOverrides::install();
        qputenv("QUILLPAD_LESSON_SERVER_URL", server.url().toString().toUtf8());
        home->setObjectName(QStringLiteral("home"));
        navigator.push(home);
        navigator.resize(600, 800);
    }
    // Removes the server URL so it does not outlive this fixture's server.
    void TearDown() override { qunsetenv("QUILLPAD_LESSON_SERVER_URL"); }

    // Pushing and showing the screen is what starts a send when the outcome has an address.
    ExamResultScreen* show(const ExamSetup& setup)
    {
        auto* screen = new ExamResultScreen(outcomeOf(setup));
        navigator.push(screen);
        navigator.show();
        return screen;
    }
    // A missing label yields "(missing)" so that it cannot pass a comparison with empty text.
    static QString labelText(const QWidget* screen, const char* name)
    {
        const auto* label = screen->findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("(missing)");
    }
    static QStringList mistakeTexts(const QWidget* screen)
    {
        QStringList texts;
        for (const QLabel* label : screen->findChildren<QLabel*>(QStringLiteral("mistakeText")))
            texts.append(label->text());
        return texts;
    }
    static QProgressBar* indicator(const QWidget* screen)
    {
        return screen->findChild<QProgressBar*>(QStringLiteral("sendingIndicator"));
    }

    // Members are destroyed in reverse order, so the navigator and its screens go before the
    // server.
    TestEnvironment environment;
    LocalHttpServer server;
    Navigator navigator;
    QWidget* home = new QWidget;
};

struct VerdictCase {
    const char* name;
    int score;
    std::optional<int> passMark;
    bool passed;
};
// Makes gtest print the case name instead of the struct's bytes.
void PrintTo(const VerdictCase& row, std::ostream* out) { *out << row.name; }

class ExamResultVerdictTest : public ExamResultScreenTest, public ::testing::WithParamInterface<VerdictCase> {};

// The three cases fix the verdict rule: 5 against 5 passes, 4 against 5 fails, and no pass mark
// passes even at 0. Mistakes, including one with markup, are compared as raw text and appear only
// after a fail, each with its own icon.
TEST_P(ExamResultVerdictTest, ShowsTheSummaryAndListsMistakesOnlyAfterAFail)
{
    const VerdictCase& c = GetParam();
    const QStringList mistakes{QStringLiteral("first: <i>no</i>"), QStringLiteral("second"), QStringLiteral("third")};
    ExamResultScreen* screen = show({c.score, c.passMark, std::nullopt, mistakes, 0});

    EXPECT_EQ(screen->isPassed(), c.passed);
    EXPECT_EQ(screen->findChild<AppBar*>()->title(), ui("exam_results_title") + QStringLiteral("Final <b>exam</b>"));
    // The app bar has no back arrow, so the back-to-lessons button is the only way out.
    EXPECT_EQ(screen->findChild<QToolButton*>(QStringLiteral("appBarBack")), nullptr) << "the button is the way back";
    EXPECT_EQ(labelText(screen, "studentName"), ui("exam_results_student") + QStringLiteral("Ana"));
    EXPECT_EQ(labelText(screen, "verdictText"), ui(c.passed ? "exam_results_passed" : "exam_results_failed"));
    EXPECT_EQ(labelText(screen, "scoreText"), ui("exam_results_your_score") + QString::number(c.score) + QStringLiteral(" / 6"));
    if (c.passed) {
        EXPECT_EQ(screen->findChild<QScrollArea*>(QStringLiteral("mistakesList")), nullptr);
        EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("mistakesHeading")), nullptr);
        EXPECT_TRUE(mistakeTexts(screen).isEmpty());
    } else {
        EXPECT_EQ(labelText(screen, "mistakesHeading"), ui("exam_results_mistakes"));
        ASSERT_NE(screen->findChild<QScrollArea*>(QStringLiteral("mistakesList")), nullptr);
        EXPECT_EQ(mistakeTexts(screen), mistakes);
        EXPECT_EQ(screen->findChildren<QLabel*>(QStringLiteral("mistakeIcon")).size(), 3);
    }
    // Labels carry their visible text as accessible name; the lesson's text is never markup.
    const auto* student = screen->findChild<QLabel*>(QStringLiteral("studentName"));
    EXPECT_EQ(student->accessibleName(), student->text());
    EXPECT_EQ(student->textFormat(), Qt::PlainText);
}

// The name generator turns each case's name into the test's suffix.
INSTANTIATE_TEST_SUITE_P(ExamResultScreen, ExamResultVerdictTest,
                         ::testing::Values(VerdictCase{"ScoreAtThePassMarkPasses", 5, 5, true},
                                           VerdictCase{"ScoreBelowThePassMarkFails", 4, 5, false},
                                           VerdictCase{"NoPassMarkAlwaysPasses", 0, std::nullopt, true}),
                         [](const ::testing::TestParamInfo<VerdictCase>& info) { return std::string(info.param.name); });

// The screen is built but never shown, and the label texts can still be read. Seconds are written
// as HH:MM:SS: 330 is 5×60+30, giving 00:05:30, and 37230 is 10×3600+20×60+30, giving 10:20:30.
TEST_F(ExamResultScreenTest, TimeTakenIsWrittenAsHoursMinutesSeconds)
{
    const QList<QPair<int, QString>> cases{{0, QStringLiteral("00:00:00")},
                                           {60, QStringLiteral("00:01:00")},
                                           {330, QStringLiteral("00:05:30")},
                                           {37230, QStringLiteral("10:20:30")}};
    for (const auto& [seconds, shown] : cases) {
        ExamResultScreen screen(outcomeOf({1, 1, std::nullopt, {}, seconds}));
        EXPECT_EQ(labelText(&screen, "timeTakenText"), ui("exam_results_time_taken") + shown) << seconds;
    }
}

// With the address set to std::nullopt, no request reaches the server within 200 ms and no
// indicator or message appears.
TEST_F(ExamResultScreenTest, WithoutAnAddressNothingIsSentAndNothingSaid)
{
    ExamResultScreen* screen = show({2, 5, std::nullopt, {QStringLiteral("x")}, 10});
    QTest::qWait(200);
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_FALSE(screen->isSending());
    EXPECT_FALSE(indicator(screen)->isVisible());
    EXPECT_EQ(MessageBar::current(screen), nullptr);
}

// The pieces of one send scenario: the server's mode, status and body, the localization key the
// message must start with, and the text expected after it.
struct SendCase {
    const char* name;
    QString email;
    LocalHttpServer::Mode mode;
    int status;
    QByteArray body;
    const char* messageKey;
    const char* detail;  // null: the failure's text, which must not be empty
};
void PrintTo(const SendCase& row, std::ostream* out) { *out << row.name; }

class ExamResultSendTest : public ExamResultScreenTest, public ::testing::WithParamInterface<SendCase> {};

// Sending and the indicator are already on right after show. Once the message bar appears both are
// off, and the request body equals ExamResultSender::requestBody for the same outcome.
TEST_P(ExamResultSendTest, SendsOnceWhenFirstShownAndReportsTheAnswer)
{
    const SendCase& c = GetParam();
    server.setMode(c.mode);
    server.setResponse(c.status, c.body);
    const ExamSetup setup{3, 5, c.email, {QStringLiteral("wrong")}, 42};
    ExamResultScreen* screen = show(setup);
    EXPECT_TRUE(screen->isSending());
    EXPECT_TRUE(indicator(screen)->isVisible());

    ASSERT_TRUE(QTest::qWaitFor([&] { return MessageBar::current(screen) != nullptr; }, 5000));
    const QString message = MessageBar::current(screen)->text();
    const QString prefix = ui(c.messageKey);
    if (c.detail) {
        EXPECT_EQ(message, prefix + QString::fromUtf8(c.detail));
    } else {
        EXPECT_TRUE(message.startsWith(prefix)) << message.toStdString();
        EXPECT_GT(message.size(), prefix.size()) << message.toStdString();
    }
    EXPECT_FALSE(screen->isSending());
    EXPECT_FALSE(indicator(screen)->isVisible());
    ASSERT_FALSE(server.requests().isEmpty());
    EXPECT_EQ(server.requests()[0].body, ExamResultSender::requestBody(outcomeOf(setup)));

    // Showing the screen again (the window restored, a screen above it popped) sends nothing.
    const qsizetype sent = server.requests().size();
    navigator.hide();
    navigator.show();
    QTest::qWait(200);
    EXPECT_EQ(server.requests().size(), sent);
    EXPECT_FALSE(indicator(screen)->isVisible());
}

// An empty QString is still an address that is present, unlike std::nullopt, so it is sent, and a
// 200 "ok" reply gives the success text with nothing after it. A 500 reply appends its body. A
// closed connection appends the error text.
INSTANTIATE_TEST_SUITE_P(
    ExamResultScreen, ExamResultSendTest,
    ::testing::Values(SendCase{"DeliveredToAnEmptyAddress", QString(), LocalHttpServer::Mode::Respond, 200, "ok",
                               "exam_results_sent_success", ""},
                      SendCase{"RefusedWithABody", QStringLiteral("t@example.org"), LocalHttpServer::Mode::Respond, 500,
                               "oops", "exam_results_sent_failed_body", "oops"},
                      SendCase{"ConnectionClosed", QStringLiteral("t@example.org"),
                               LocalHttpServer::Mode::CloseWithoutAnswer, 200, "", "exam_results_sent_failed_exception",
                               nullptr}),
    [](const ::testing::TestParamInfo<SendCase>& info) { return std::string(info.param.name); });

TEST_F(ExamResultScreenTest, LeavingBeforeTheAnswerShowsNothingAndCancelsTheRequest)
{
    // The server never answers, so the request stays open until the screen goes. The test first
    // waits until the request has arrived.
    server.setMode(LocalHttpServer::Mode::NeverAnswer);
    QSignalSpy received(&server, &LocalHttpServer::requestReceived);
    show({3, 5, QStringLiteral("t@example.org"), {}, 42});
    ASSERT_TRUE(received.wait(5000));

    // Popping to home must abort the request, which the open connection count of 0 shows. The
    // extra 100 ms gives a late message bar time to appear if one were going to.
    navigator.popUntilFirst();
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.openConnectionCount() == 0; }, 5000));
    QTest::qWait(100);
    EXPECT_EQ(navigator.depth(), 1);
    EXPECT_EQ(MessageBar::current(home), nullptr);
    EXPECT_TRUE(navigator.findChildren<MessageBar*>().isEmpty());
}

// The navigator holds home, a lesson screen and an exercise screen.
TEST_F(ExamResultScreenTest, PresentFromReplacesEveryScreenAboveHome)
{
    navigator.show();
    auto* lessonScreen = new QWidget;
    auto* exerciseScreen = new QWidget;
    navigator.push(lessonScreen);
    navigator.push(exerciseScreen);
    ASSERT_EQ(navigator.depth(), 3);

    QWidget outside;
    // A caller outside any navigator, or nullptr, leaves the depth at 3.
    ExamResultScreen::presentFrom(&outside, outcomeOf({1, 1, std::nullopt, {}, 0}));
    ExamResultScreen::presentFrom(nullptr, outcomeOf({1, 1, std::nullopt, {}, 0}));
    EXPECT_EQ(navigator.depth(), 3) << "a calling screen outside any navigator opens nothing";

    // Called from a screen inside the navigator, presentFrom pops back to home and pushes the
    // result, giving a depth of 2 with home at index 0.
    ExamResultScreen::presentFrom(exerciseScreen, outcomeOf({1, 1, std::nullopt, {}, 0}));
    EXPECT_EQ(navigator.depth(), 2);
    EXPECT_EQ(navigator.widget(0), home);
    EXPECT_NE(qobject_cast<ExamResultScreen*>(navigator.top()), nullptr);
    EXPECT_EQ(navigator.top()->findChild<AppBar*>()->title(), ui("exam_results_title") + QStringLiteral("Final <b>exam</b>"));
}

TEST_F(ExamResultScreenTest, TheBackButtonReturnsHomeByMouseAndKeyboard)
{
    navigator.show();
    navigator.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&navigator));
    // Qt::Key_unknown stands for a mouse click. Each round pushes a filler screen and a result
    // screen, so the back button has two screens to remove to get back to home.
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_unknown}) {
        navigator.push(new QWidget);
        ExamResultScreen* screen = show({4, 5, std::nullopt, {QStringLiteral("a"), QStringLiteral("b")}, 0});
        auto* button = screen->findChild<QPushButton*>(QStringLiteral("backToLessonsButton"));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->accessibleName(), ui("exam_results_back_to_lessons"));
        EXPECT_EQ(button->text(), ui("exam_results_back_to_lessons"));
        if (key == Qt::Key_unknown) {
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            screen->setFocus(Qt::OtherFocusReason);
            // Tabs at most ten times, starting from the focused screen, until the button has
            // focus.
            for (int step = 0; step < 10 && !button->hasFocus(); ++step)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_TRUE(button->hasFocus()) << "Tab reaches the button";
            QTest::keyClick(button, key);
        }
        QTest::qWait(20);
        EXPECT_EQ(navigator.depth(), 1) << key;
        EXPECT_EQ(navigator.top(), home);
    }
}

}  // namespace
