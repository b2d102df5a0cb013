// Speech that cannot be used is said in a message bar, once when it becomes known, and again by
// every control that would speak; those controls stay usable.
#include "app_main.h"
#include "home_lesson_list.h"
#include "my_app.h"
#include "screens/hearing_exercise_screen.h"
#include "screens/lesson_details_screen.h"
#include "services/localization_service.h"
#include "services/storage_service.h"
#include "support/test_environment.h"
#include "widgets/exercise_tile.h"
#include "widgets/exercise_tile_grid.h"
#include "widgets/message_bar.h"
#include "widgets/navigator.h"
#include "widgets/question_card.h"
#include "widgets/rich_text_view.h"

#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
// Reason given to the fake engine; every expected message embeds it through speechUnavailableText.
const QString kReason = QStringLiteral("speech-dispatcher does not answer");

class SpeechUnavailableTest : public ::testing::Test {
protected:
    void start()
    {
        // Set in preferences before runApp so startup picks en; runApp must report Running or the
        // test stops.
        environment.preferences().setString(QStringLiteral("locale_override"), QStringLiteral("en"));
        ASSERT_EQ(runApp(environment.registry(), window).state, StartupOutcome::State::Running);
        window.resize(1000, 800);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The app is the window's central widget; the cast fails to null if it is anything else.
        app = qobject_cast<MyApp*>(window.centralWidget());
        ASSERT_NE(app, nullptr);
        // The lessons are read in the background while the window comes up.
        ASSERT_TRUE(QTest::qWaitFor([] { return !LocalizationService::instance().lessonsPending(); }, 10000));
    }

    Navigator& navigator() { return app->navigator(); }

    // The built-in first lesson, opened from the home screen as a learner does.
    LessonDetailsScreen* openFirstLesson()
    {
        QTest::qWait(20);
        // Clicks the first lesson's entry on the home screen; returns null if no entry was clicked
        // or the new top screen is not a lesson details screen. The waits let the list and the
        // pushed screen settle.
        if (!HomeLessonList::click(navigator().top(), LocalizationService::instance().lessons().first()->lessonId))
            return nullptr;
        QTest::qWait(20);
        return qobject_cast<LessonDetailsScreen*>(navigator().top());
    }

    QString messageOn(QWidget* screen)
    {
        const MessageBar* bar = MessageBar::current(screen);
        return bar ? bar->text() : QString();
    }

    // Keeps only recorded engine calls containing speak:, so a silent engine leaves this empty.
    QStringList spoken() { return environment.speech().calls.filter(QStringLiteral("speak:")); }

    TestEnvironment environment;
    QMainWindow window;
    MyApp* app = nullptr;
};

TEST_F(SpeechUnavailableTest, AnEngineThatFailedBeforeTheWindowOpenedIsSaidOnTheHomeScreen)
{
    // The engine has already failed when the app starts, so the message must appear on the home
    // screen right away.
    environment.speech().currentStatus = TextToSpeechEngine::Status::Failed;
    environment.speech().reason = kReason;
    start();
    EXPECT_EQ(messageOn(navigator().top()), MyApp::speechUnavailableText(kReason));
    EXPECT_EQ(MyApp::speechUnavailableText(kReason), QStringLiteral("Speech is not available: ") + kReason);
}

TEST_F(SpeechUnavailableTest, AnEngineThatGivesUpLaterIsSaidOnTheScreenInFront)
{
    // Still starting at launch, so no message is shown until fail() is called while the lesson
    // screen is in front.
    environment.speech().currentStatus = TextToSpeechEngine::Status::Starting;
    start();
    LessonDetailsScreen* lesson = openFirstLesson();
    ASSERT_NE(lesson, nullptr);
    EXPECT_TRUE(messageOn(lesson).isEmpty());
    environment.speech().fail(kReason);
    EXPECT_EQ(messageOn(lesson), MyApp::speechUnavailableText(kReason));
}

TEST_F(SpeechUnavailableTest, SpeakingControlsStayUsableAndSayWhyTheyAreSilent)
{
    environment.speech().currentStatus = TextToSpeechEngine::Status::Failed;
    environment.speech().reason = kReason;
    start();
    LessonDetailsScreen* lesson = openFirstLesson();
    ASSERT_NE(lesson, nullptr);
    // Widget 0 is the home screen, which still holds the message shown once at start.
    EXPECT_EQ(messageOn(navigator().widget(0)), MyApp::speechUnavailableText(kReason)) << "said once at start";

    // A speak button (one without a recording) and a speakable word of the lesson text.
    QPushButton* speakButton = nullptr;
    // Several speak buttons exist; this picks the one labelled buenos días by its text.
    for (QPushButton* button : lesson->findChildren<QPushButton*>(QStringLiteral("speakButton"))) {
        if (button->text() == QStringLiteral("buenos días"))
            speakButton = button;
    }
    ASSERT_NE(speakButton, nullptr);
    EXPECT_TRUE(speakButton->isEnabled());
    QTest::mouseClick(speakButton, Qt::LeftButton);
    EXPECT_EQ(messageOn(lesson), MyApp::speechUnavailableText(kReason));

    // Removes the current bar so the next message can only come from the following click.
    delete MessageBar::current(lesson);
    auto* content = lesson->findChild<RichTextView*>(QStringLiteral("lessonContent"));
    ASSERT_NE(content, nullptr);
    int word = 0;
    // Scans the lesson text's custom elements for the first one of kind tts, a speakable word.
    while (word < content->customElementCount() && content->customElementKind(word) != QStringLiteral("tts"))
        ++word;
    ASSERT_LT(word, content->customElementCount());
    // Clicks the centre of that word's rectangle in the view.
    QTest::mouseClick(content, Qt::LeftButton, {}, content->customElementRect(word).center());
    EXPECT_EQ(messageOn(lesson), MyApp::speechUnavailableText(kReason));

    // The hearing exercise's speaker button says the same.
    const QList<QWidget*> tiles = lesson->exerciseGrid()->tiles();
    // The hearing exercise tile is found by its accessible description prefix.
    auto hearing = std::find_if(tiles.begin(), tiles.end(), [](QWidget* tile) {
        return tile->accessibleDescription().startsWith(QStringLiteral("hearing"));
    });
    ASSERT_NE(hearing, tiles.end());
    QTest::mouseClick(*hearing, Qt::LeftButton);
    QTest::qWait(20);
    auto* exercise = qobject_cast<HearingExerciseScreen*>(navigator().top());
    ASSERT_NE(exercise, nullptr);
    QToolButton* speaker = exercise->card()->speakerButton();
    ASSERT_NE(speaker, nullptr);
    EXPECT_TRUE(speaker->isEnabled());
    // The bar shown on arrival is deleted so the check below sees only the speaker click's
    // message.
    delete MessageBar::current(exercise);
    QTest::mouseClick(speaker, Qt::LeftButton);
    EXPECT_EQ(messageOn(exercise), MyApp::speechUnavailableText(kReason));
    // None of the clicks reached the engine's speak call.
    EXPECT_TRUE(spoken().isEmpty());
}
}  // namespace
