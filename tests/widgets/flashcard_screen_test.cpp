/*
 * Tests the flashcard screen, reached the way a learner reaches it: the home screen lists lesson
 * "cards", its details screen offers a flashcards button, and clicking that pushes a
 * FlashcardScreen. Fixture helpers read the shown face text and the "n / total" position label,
 * and click the arrow buttons by object name. The tests cover: when the button is offered,
 * wrap-around navigation that resets to the front, keyboard flips and arrows, note layout,
 * clickable tts and mp3 elements inside rich text, the tab order through those elements, and
 * swipes.
 */
#include "models/lesson.h"
#include "screens/flashcard_screen.h"
#include "services/horizontal_swipe.h"
#include "study_aid_fixture.h"
#include "widgets/flashcard_card.h"
#include "widgets/rich_text_view.h"

#include <QApplication>
#include <QLabel>
#include <QToolButton>

namespace {

class FlashcardScreenTest : public StudyAidFixture {
protected:
    // Opens lesson "cards" with these cards (a JSON array) from the home screen, then its
    // "Flashcards" button.
    FlashcardScreen* openCards(const QString& cardsJson)
    {
        // The cards JSON becomes the lesson's flash_cards field.
        showHome({{QStringLiteral("cards"), lessonJson(QStringLiteral("cards"), 1, QStringLiteral(R"("flash_cards":)") + cardsJson)}});
        LessonDetailsScreen* lesson = openLesson(QStringLiteral("cards"));
        // EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions returning
        // void. The explicit nullptr returns stop the caller instead.
        EXPECT_NE(lesson, nullptr);
        if (!lesson)
            return nullptr;
        auto* button = lesson->findChild<QPushButton*>(QStringLiteral("flashcardsButton"));
        EXPECT_NE(button, nullptr);
        if (!button)
            return nullptr;
        QTest::mouseClick(button, Qt::LeftButton);
        // The short wait lets the push finish before the top screen is read.
        QTest::qWait(20);
        return top<FlashcardScreen>();
    }
    FlashcardScreen* openThreeCards()
    {
        return openCards(R"([{"front":"uno","back":"one"},{"front":"dos","back":"two"},{"front":"tres","back":"three"}])");
    }

    // Reads the plain text of whichever side is showing, so the same helper checks the front and
    // the back.
    static QString face(FlashcardScreen* screen) { return screen->card()->faceView()->plainText(); }
    static QString position(FlashcardScreen* screen)
    {
        // Text has the form "position / count", e.g. "2 / 3".
        return screen->findChild<QLabel*>(QStringLiteral("flashcardPosition"))->text();
    }
    static void clickButton(FlashcardScreen* screen, const char* name)
    {
        QTest::mouseClick(screen->findChild<QToolButton*>(QString::fromLatin1(name)), Qt::LeftButton);
    }
};

TEST_F(FlashcardScreenTest, TheLessonScreenOffersFlashcardsOnlyForLessonsWithCards)
{
    showHome({{QStringLiteral("with"), lessonJson(QStringLiteral("with"), 1, R"("flash_cards":[{"front":"a","back":"b"}])")},
              {QStringLiteral("empty"), lessonJson(QStringLiteral("empty"), 2, R"("flash_cards":[])")},
              {QStringLiteral("none"), lessonJson(QStringLiteral("none"), 3)}});
    // Three lessons: cards present, an empty array, and no field at all. Only the first offers the
    // button.
    for (const auto& [id, offered] : {std::pair{"with", true}, std::pair{"empty", false}, std::pair{"none", false}}) {
        LessonDetailsScreen* lesson = openLesson(QString::fromLatin1(id));
        ASSERT_NE(lesson, nullptr) << id;
        auto* button = lesson->findChild<QPushButton*>(QStringLiteral("flashcardsButton"));
        EXPECT_EQ(button != nullptr, offered) << id;
        if (button) {
            EXPECT_EQ(button->accessibleName(), QStringLiteral("Flashcards"));
        }
        // Back to the home screen before the next lesson is opened.
        navigator->pop();
    }
}

TEST_F(FlashcardScreenTest, NavigationWrapsAroundAndAlwaysShowsTheFront)
{
    FlashcardScreen* screen = openThreeCards();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(face(screen), QStringLiteral("uno"));
    EXPECT_EQ(position(screen), QStringLiteral("1 / 3"));

    // Previous from card 1 of 3 wraps to card 3.
    clickButton(screen, "previousCardButton");
    EXPECT_EQ(position(screen), QStringLiteral("3 / 3")) << "previous on the first card shows the last";
    EXPECT_EQ(face(screen), QStringLiteral("tres"));

    // Three nexts from card 3 go 3→1→2→3.
    for (int i = 0; i < 3; ++i)
        clickButton(screen, "nextCardButton");
    EXPECT_EQ(position(screen), QStringLiteral("3 / 3")) << "three times next comes back to the same card";

    // Clicking the card flips it to the back; the next card then starts on its front again.
    QTest::mouseClick(screen->card(), Qt::LeftButton);
    EXPECT_TRUE(screen->isBackShown());
    EXPECT_EQ(face(screen), QStringLiteral("three"));
    clickButton(screen, "nextCardButton");
    EXPECT_FALSE(screen->isBackShown()) << "a new card shows its front";
    EXPECT_EQ(face(screen), QStringLiteral("uno"));
    EXPECT_EQ(screen->findChild<QToolButton*>(QStringLiteral("nextCardButton"))->accessibleName(), QStringLiteral("Next"));
    EXPECT_EQ(screen->findChild<QToolButton*>(QStringLiteral("previousCardButton"))->toolTip(), QStringLiteral("Previous"));
}

TEST_F(FlashcardScreenTest, KeyboardFlipsWithSpaceAndMovesWithTheArrows)
{
    FlashcardScreen* screen = openThreeCards();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->card()->hasFocus()) << "the card has the keyboard when the screen opens";
    // Space flips both ways, and Return also flips.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(face(screen), QStringLiteral("one"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(face(screen), QStringLiteral("uno")) << "flipping twice shows the front again";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(screen->isBackShown());

    // An arrow moves to another card and shows its front. Left twice from card 2 goes 2→1→3.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(position(screen), QStringLiteral("2 / 3"));
    EXPECT_FALSE(screen->isBackShown());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    EXPECT_EQ(position(screen), QStringLiteral("3 / 3"));
    // The arrows work wherever the keyboard is on the screen, the arrow buttons included.
    screen->findChild<QToolButton*>(QStringLiteral("nextCardButton"))->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(position(screen), QStringLiteral("1 / 3"));
}

TEST_F(FlashcardScreenTest, TheNoteShowsOnBothFacesAndAnEmptyNoteKeepsItsPlace)
{
    FlashcardScreen* screen = openCards(R"([{"front":"a","back":"b","note":"<i>remember</i>"},
                                           {"front":"c","back":"d","note":""},
                                           {"front":"e","back":"f"}])");
    ASSERT_NE(screen, nullptr);
    RichTextView* note = screen->card()->noteView();
    // A non-empty note shows on the front and stays on the back.
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->plainText(), QStringLiteral("remember"));
    screen->flipCard();
    EXPECT_TRUE(note->isVisible()) << "the note stays on the back";
    screen->nextCard();
    // Waits let the layout settle before visibility and positions are read.
    QTest::qWait(10);
    EXPECT_TRUE(note->isVisible()) << "an empty note still has its place";
    EXPECT_TRUE(note->plainText().isEmpty());
    // The face's y with an empty note is the reference for the card with no note.
    const int faceWithEmptyNote = screen->card()->faceView()->y();
    screen->nextCard();
    QTest::qWait(10);
    EXPECT_FALSE(note->isVisible()) << "an absent note takes no place";
    // With no note the face alone is centred, so its y is larger than when an empty note takes
    // space.
    EXPECT_GT(screen->card()->faceView()->y(), faceWithEmptyNote) << "the face alone sits lower, in the middle";
}

TEST_F(FlashcardScreenTest, WordsShowTheirTextAndSpeakTheirWordInTheLanguageTaught)
{
    // Two tts elements, one with a word attribute and one without, and an mp3 element in the note.
    FlashcardScreen* screen = openCards(R"([{"front":"<tts word=\"hola\">hello</tts> <tts>bare</tts>","back":"b",
                                             "note":"Listen: <mp3 src=\"assets/audio/hola.mp3\">clip</mp3>"}])");
    ASSERT_NE(screen, nullptr);
    RichTextView* faceView = screen->card()->faceView();
    ASSERT_EQ(faceView->customElementCount(), 2);
    EXPECT_EQ(faceView->customElementText(0), QStringLiteral("hello"));
    // A click on the first element speaks its word attribute "hola", not its shown text "hello".
    // It sets the language first.
    QTest::mouseClick(faceView, Qt::LeftButton, {}, faceView->customElementRect(0).center());
    EXPECT_EQ(environment.speech().calls.mid(0, 2),
              (QStringList{QStringLiteral("language:es-ES"), QStringLiteral("speak:hola")}));
    EXPECT_FALSE(screen->isBackShown()) << "clicking a word does not flip the card";

    QTest::mouseClick(faceView, Qt::LeftButton, {}, faceView->customElementRect(1).center());
    // The bare tts element speaks the empty string.
    EXPECT_EQ(spoken().last(), QString()) << "without a word attribute the empty text is spoken, not the shown one";

    RichTextView* note = screen->card()->noteView();
    QTest::mouseClick(note, Qt::LeftButton, {}, note->customElementRect(0).center());
    // The audio double records the mp3 source with a "data:" prefix.
    EXPECT_EQ(environment.audio().played, QStringList{QStringLiteral("data:assets/audio/hola.mp3")});

    // Clicking the text beside the words flips the card.
    QTest::mouseClick(faceView, Qt::LeftButton, {}, QPoint(2, faceView->height() / 2));
    EXPECT_TRUE(screen->isBackShown());
}

TEST_F(FlashcardScreenTest, TabReachesEveryWordOfTheCardThenTheButtons)
{
    // Two tts elements on the front and one in the note; tab order is traced through all three.
    FlashcardScreen* screen = openCards(R"([{"front":"<tts word=\"uno\">uno</tts> y <tts word=\"dos\">dos</tts>",
                                             "back":"b","note":"<tts word=\"tres\">tres</tts>"}])");
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->card()->hasFocus());
    RichTextView* faceView = screen->card()->faceView();
    RichTextView* note = screen->card()->noteView();
    // The first Tab from the card enters the face view on element 0; the next one moves within the
    // same view to element 1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), faceView);
    EXPECT_EQ(faceView->focusedElement(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(faceView->focusedElement(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // After the face's last element, Tab goes to the note view.
    EXPECT_EQ(QApplication::focusWidget(), note);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(spoken(), QStringList{QStringLiteral("tres")});
    EXPECT_FALSE(screen->isBackShown()) << "Space on a word speaks it instead of flipping";
    // After the note's only element, Tab leaves the card for the previous button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("previousCardButton"));
}

TEST_F(FlashcardScreenTest, SwipesMoveByTheirDirectionAndNeverFlip)
{
    FlashcardScreen* screen = openThreeCards();
    ASSERT_NE(screen, nullptr);
    // Calls the swipe handler directly. Direction None leaves the position alone.
    screen->swiped(HorizontalSwipe::Direction::None);
    EXPECT_EQ(position(screen), QStringLiteral("1 / 3")) << "no speed, no move";
    // Rightward goes to the previous card, wrapping from 1 to 3. Leftward goes to the next, back
    // to 1.
    screen->swiped(HorizontalSwipe::Direction::Rightward);
    EXPECT_EQ(position(screen), QStringLiteral("3 / 3")) << "a rightward swipe on the first card shows the last";
    screen->swiped(HorizontalSwipe::Direction::Leftward);
    EXPECT_EQ(position(screen), QStringLiteral("1 / 3"));

    // A real leftward drag across the card: the next card, and no flip.
    FlashcardCard* card = screen->card();
    // Starts 20 px inside the right edge.
    const QPoint start(card->width() - 20, card->height() / 2);
    // The 10 ms delays give each event time between them, so the drag has a speed.
    QTest::mousePress(card, Qt::LeftButton, {}, start, 10);
    // Five moves of 40 px each take the pointer 200 px to the left.
    for (int step = 1; step <= 5; ++step)
        QTest::mouseMove(card, start - QPoint(step * 40, 0), 10);
    // Released at the last move's point, start minus 200 px.
    QTest::mouseRelease(card, Qt::LeftButton, {}, start - QPoint(200, 0), 10);
    EXPECT_EQ(position(screen), QStringLiteral("2 / 3"));
    EXPECT_FALSE(screen->isBackShown());
}

} // namespace
