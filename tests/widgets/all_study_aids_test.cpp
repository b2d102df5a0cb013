/*
 * Widget tests for the screens that gather study aids across lessons, the all-flashcards and
 * all-mini-stories screens opened from the home drawer. Each test builds lessons from JSON
 * fragments through StudyAidFixture and opens a screen either with clickMenuEntry or by pushing it
 * on the navigator. It then checks titles, row order, empty states, speech and audio from clicks
 * and keys, markup handling and the built-in course.
 */
#include "models/lesson.h"
#include "screens/all_flashcards_screen.h"
#include "screens/all_mini_stories_screen.h"
#include "screens/flashcard_screen.h"
#include "screens/mini_story_screen.h"
#include "study_aid_fixture.h"
#include "widgets/app_bar.h"
#include "widgets/flashcard_list_delegate.h"
#include "widgets/flashcard_list_model.h"
#include "widgets/flashcard_list_view.h"
#include "widgets/mini_story_list_model.h"

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QToolButton>

namespace {

using AllStudyAidsTest = StudyAidFixture;

// Builds a "flash_cards" fragment for lessonJson. Each back reads "back of" plus the front, so row
// texts can be predicted.
QString cards(const QStringList& fronts)
{
    QStringList items;
    for (const QString& front : fronts)
        items.append(QStringLiteral(R"({"front":"%1","back":"back of %1"})").arg(front));
    return QStringLiteral(R"("flash_cards":[%1])").arg(items.join(QLatin1Char(',')));
}

QString stories(const QStringList& titles)
{
    QStringList items;
    for (const QString& title : titles)
        items.append(QStringLiteral(R"({"title":"%1","lines":[{"speaker":"A","originalText":"Hola"}]})").arg(title));
    return QStringLiteral(R"("mini_stories":[%1])").arg(items.join(QLatin1Char(',')));
}

// Reports which of the two drawer entries exist, always in the same order, so missing entries
// simply drop out.
QStringList menuEntries(LessonListScreen* home)
{
    QStringList names;
    for (const char* name : {"allFlashcardsEntry", "allMiniStoriesEntry"}) {
        if (home->drawer()->findChild<QWidget*>(QString::fromLatin1(name)))
            names.append(QString::fromLatin1(name));
    }
    return names;
}

// Empty lists count as absent, so neither entry appears for them.
TEST_F(AllStudyAidsTest, TheMenuOffersOnlyTheStudyAidsTheLessonsHave)
{
    struct Case {
        const char* name;
        QString keys;
        QStringList entries;
    };
    const QList<Case> cases = {
        {"nothing", QString(), {}},
        {"empty lists", QStringLiteral(R"("flash_cards":[],"mini_stories":[])"), {}},
        {"cards", cards({QStringLiteral("a")}), {QStringLiteral("allFlashcardsEntry")}},
        {"stories", stories({QStringLiteral("s")}), {QStringLiteral("allMiniStoriesEntry")}},
        {"both", cards({QStringLiteral("a")}) + QLatin1Char(',') + stories({QStringLiteral("s")}),
         {QStringLiteral("allFlashcardsEntry"), QStringLiteral("allMiniStoriesEntry")}},
    };
    for (const Case& c : cases) {
        LessonListScreen* home = showHome({{QStringLiteral("one"), lessonJson(QStringLiteral("one"), 1, c.keys)}});
        EXPECT_EQ(menuEntries(home), c.entries) << c.name;
    }
}

// The lessons are passed as b, a, c but gathered by the number given to lessonJson (2, 1, 3). The
// result is a1, b1, b2; c adds nothing. A row's accessible text joins front and back with a
// newline.
TEST_F(AllStudyAidsTest, AllFlashcardsGathersTheCardsInLessonOrderOnce)
{
    showHome({{QStringLiteral("b"), lessonJson(QStringLiteral("b"), 2, cards({QStringLiteral("b1"), QStringLiteral("b2")}))},
              {QStringLiteral("a"), lessonJson(QStringLiteral("a"), 1, cards({QStringLiteral("a1")}))},
              {QStringLiteral("c"), lessonJson(QStringLiteral("c"), 3)}});
    clickMenuEntry("allFlashcardsEntry");
    auto* screen = top<AllFlashcardsScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->findChild<AppBar*>()->title(), QStringLiteral("All Flashcards"));
    QStringList fronts;
    for (const Flashcard& card : screen->model()->flashcards())
        fronts.append(card.front);
    EXPECT_EQ(fronts, (QStringList{QStringLiteral("a1"), QStringLiteral("b1"), QStringLiteral("b2")}));
    EXPECT_EQ(screen->model()->index(1, 0).data(Qt::AccessibleTextRole).toString(), QStringLiteral("b1\nback of b1"));

    // The list stays as gathered while the screen is open.
    LocalizationService::instance().load(std::nullopt);
    // Even after localization is reloaded and the screen is hidden and shown again, the model
    // still holds the three cards.
    screen->hide();
    screen->show();
    EXPECT_EQ(screen->model()->rowCount(), 3);
}

TEST_F(AllStudyAidsTest, AllFlashcardsWithoutCardsIsAnEmptyListWithoutMessage)
{
    showHome({{QStringLiteral("a"), lessonJson(QStringLiteral("a"), 1, QStringLiteral(R"("flash_cards":[])"))}});
    auto* screen = new AllFlashcardsScreen;
    navigator->push(screen);
    // Lets the pushed screen show before its state is read.
    QTest::qWait(10);
    EXPECT_EQ(screen->model()->rowCount(), 0);
    EXPECT_TRUE(screen->list()->isVisible());
    // An empty list shows no message label; the app bar's title is the only label.
    EXPECT_EQ(screen->findChildren<QLabel*>().size(), 1) << "no text but the app bar's title";
}

// The first card has two elements: the tts word in its front and the mp3 in its note. Clicking the
// first sets es-ES and speaks "hola". Clicking the second plays the note's path with a "data:"
// prefix.
TEST_F(AllStudyAidsTest, WordsOfTheCardsSpeakAndPlayFromClicksAndTheKeyboard)
{
    const QString keys = QStringLiteral(R"("flash_cards":[
        {"front":"<tts word=\"hola\">hello</tts>","back":"hi","note":"<mp3 src=\"assets/audio/hola.mp3\">listen</mp3>"},
        {"front":"plain","back":"no words"},
        {"front":"<tts word=\"adiós\">bye</tts>","back":"<tts word=\"chao\">ciao</tts>"}])");
    showHome({{QStringLiteral("a"), lessonJson(QStringLiteral("a"), 1, keys)}});
    clickMenuEntry("allFlashcardsEntry");
    auto* screen = top<AllFlashcardsScreen>();
    ASSERT_NE(screen, nullptr);
    FlashcardListView* list = screen->list();
    QTest::qWait(50);
    const QModelIndex first = screen->model()->index(0, 0);
    ASSERT_EQ(list->flashcardDelegate()->elementCount(first), 2);
    const QRect hello = list->elementRect(first, 0);
    ASSERT_TRUE(list->viewport()->rect().contains(hello.center()));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, hello.center());
    EXPECT_EQ(environment.speech().calls.mid(0, 2),
              (QStringList{QStringLiteral("language:es-ES"), QStringLiteral("speak:hola")}));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->elementRect(first, 1).center());
    EXPECT_EQ(environment.audio().played, QStringList{QStringLiteral("data:assets/audio/hola.mp3")});
    // Beside the words a row does nothing.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(first).topLeft() + QPoint(20, 10));
    EXPECT_EQ(spoken().size(), 1);

    // Tab walks through every word, skipping the card without any, and then leaves the list.
    screen->findChild<QToolButton*>()->setFocus(Qt::OtherFocusReason); // the app bar's back button
    // With no current index, the first Tab lands on the first word of the list.
    list->setCurrentIndex(QModelIndex());
    QList<std::pair<int, int>> visited;
    // Row 1 ("plain") has no word, so four Tabs visit (0,0), (0,1), (2,0) and (2,1).
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() != list)
            break;
        visited.append({list->focusedRow().row(), list->focusedElement()});
    }
    EXPECT_EQ(visited, (QList<std::pair<int, int>>{{0, 0}, {0, 1}, {2, 0}, {2, 1}}));
    // Return on (2,1) speaks "chao". Backtab moves to (2,0), where Space speaks "adiós".
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(spoken().last(), QStringLiteral("chao"));
    QTest::keyClick(list, Qt::Key_Backtab);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(spoken().last(), QStringLiteral("adiós"));
    QTest::keyClick(list, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), list) << "after the last word the keyboard leaves the list";
}

TEST_F(AllStudyAidsTest, HostileCardMarkupIsShownSafelyInTheList)
{
    // Card texts come from installed archives: no file is read, scripts show nothing, and deep
    // nesting is flattened before the document lays it out.
    const QString nested = QStringLiteral("<table><tr><td>").repeated(40) + QStringLiteral("deep") +
                           QStringLiteral("</td></tr></table>").repeated(40);
    // The first card mixes an image source, a script and forty nested tables. Its accessible text
    // still starts with the front and back text, leaves out the script's text and keeps "deep".
    const QString keys = QStringLiteral(R"("flash_cards":[
        {"front":"<img src=\"/dev/zero\">zero","back":"<script>alert(1)</script>back","note":"%1"},
        {"front":"<div>unclosed <b>bold","back":"still <tts word=\"fine\">fine</tts>"}])").arg(nested);
    showHome({{QStringLiteral("a"), lessonJson(QStringLiteral("a"), 1, keys)}});
    clickMenuEntry("allFlashcardsEntry");
    auto* screen = top<AllFlashcardsScreen>();
    ASSERT_NE(screen, nullptr);
    QTest::qWait(50);
    EXPECT_EQ(screen->model()->rowCount(), 2);
    const QString first = screen->model()->index(0, 0).data(Qt::AccessibleTextRole).toString();
    EXPECT_TRUE(first.startsWith(QStringLiteral("zero\nback"))) << first.toStdString();
    EXPECT_FALSE(first.contains(QStringLiteral("alert")));
    EXPECT_TRUE(first.contains(QStringLiteral("deep")));
    // An unclosed tag in one part does not spill into the next, whose word still speaks.
    const QModelIndex second = screen->model()->index(1, 0);
    ASSERT_EQ(screen->list()->flashcardDelegate()->elementCount(second), 1);
    QTest::mouseClick(screen->list()->viewport(), Qt::LeftButton, {}, screen->list()->elementRect(second, 0).center());
    EXPECT_EQ(spoken(), QStringList{QStringLiteral("fine")});
}

// Stories are gathered by lesson number: First and Second from a, then Third from b. Clicking row
// 1 opens Second, and Escape returns to the same list screen. Return on row 2 opens Third.
TEST_F(AllStudyAidsTest, AllMiniStoriesListsTheStoriesAndOpensThem)
{
    showHome({{QStringLiteral("b"), lessonJson(QStringLiteral("b"), 2, stories({QStringLiteral("Third")}))},
              {QStringLiteral("a"), lessonJson(QStringLiteral("a"), 1, stories({QStringLiteral("First"), QStringLiteral("Second")}))}});
    clickMenuEntry("allMiniStoriesEntry");
    auto* screen = top<AllMiniStoriesScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->findChild<AppBar*>()->title(), QStringLiteral("All Mini Stories"));
    QListView* list = screen->list();
    ASSERT_EQ(list->model()->rowCount(), 3);
    QStringList titles;
    for (int row = 0; row < 3; ++row)
        titles.append(list->model()->index(row, 0).data(Qt::AccessibleTextRole).toString());
    EXPECT_EQ(titles, (QStringList{QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third")}));
    EXPECT_FALSE(screen->emptyText()->isVisible());

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
    auto* story = top<MiniStoryScreen>();
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->findChild<AppBar*>()->title(), QStringLiteral("Second"));
    QTest::keyClick(story, Qt::Key_Escape);
    ASSERT_EQ(top<AllMiniStoriesScreen>(), screen);

    list->setFocus(Qt::TabFocusReason);
    list->setCurrentIndex(list->model()->index(2, 0));
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_NE(top<MiniStoryScreen>(), nullptr);
    EXPECT_EQ(top<MiniStoryScreen>()->findChild<AppBar*>()->title(), QStringLiteral("Third"));
}

// With no stories, the list is hidden and a message is shown instead.
TEST_F(AllStudyAidsTest, AllMiniStoriesWithoutStoriesSaysSo)
{
    showHome({{QStringLiteral("a"), lessonJson(QStringLiteral("a"), 1)}});
    auto* screen = new AllMiniStoriesScreen;
    navigator->push(screen);
    QTest::qWait(10);
    EXPECT_TRUE(screen->emptyText()->isVisible());
    EXPECT_EQ(screen->emptyText()->text(), QStringLiteral("No mini stories found."));
    EXPECT_FALSE(screen->list()->isVisible());
}

// The built-in "greetings" lesson offers flashcards and has a story of at least six lines with two
// speakers. Across the course, the all-flashcards screen gathers more than ten cards.
TEST_F(AllStudyAidsTest, TheBuiltInCourseHasCardsAndATwoSpeakerStoryOfSixLines)
{
    showBuiltInHome();
    LessonDetailsScreen* lesson = openLesson(QStringLiteral("greetings"));
    ASSERT_NE(lesson, nullptr);
    EXPECT_NE(lesson->findChild<QPushButton*>(QStringLiteral("flashcardsButton")), nullptr);
    ASSERT_TRUE(lesson->lesson()->miniStories.has_value());
    const MiniStory& story = lesson->lesson()->miniStories->first();
    EXPECT_GE(story.lines.size(), 6);
    EXPECT_EQ(MiniStoryScreen::speakerOrder(story).size(), 2);
    // Pops back to the home screen so its drawer entry can be clicked.
    navigator->pop();
    clickMenuEntry("allFlashcardsEntry");
    ASSERT_NE(top<AllFlashcardsScreen>(), nullptr);
    EXPECT_GT(top<AllFlashcardsScreen>()->model()->rowCount(), 10);
}

} // namespace
