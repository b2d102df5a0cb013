/*
 * Tests the mini-story reading screen, the lesson's strip of story cards and the chat bubble
 * shape. storyJson builds a story whose lines are numbered "Línea N" / "Line N". openStory loads a
 * one-lesson home screen holding those stories, opens the lesson and clicks one card, returning
 * the MiniStoryScreen that ends on top. The tests then reveal lines with the continue button or
 * the keyboard, inspect bubble sides, widths, speaker labels and notes buttons, and read what the
 * speech fake recorded. The last test checks ChatBubble's body and tail geometry, first as numbers
 * and then by sampling painted pixels.
 */
#include "models/lesson.h"
#include "screens/mini_story_notes_dialog.h"
#include "screens/mini_story_screen.h"
#include "study_aid_fixture.h"
#include "widgets/app_bar.h"
#include "widgets/chat_bubble.h"
#include "widgets/mini_story_bubble.h"
#include "widgets/mini_story_card.h"
#include "widgets/rich_text_view.h"
#include "widgets/speakable_text.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace {

// A story as JSON: one line per speaker name, each with a text of its own.
QString storyJson(const QString& title, const QStringList& speakers, const QString& firstNotes = QString())
{
    QStringList lines;
    for (int i = 0; i < speakers.size(); ++i) {
        // A notes key is added only to the first line, and only when firstNotes is not a null
        // QString. An empty but non-null string still gives "notes":"". The text goes in without
        // escaping, so callers pass quotes already escaped.
        const QString notes = i == 0 && !firstNotes.isNull() ? QStringLiteral(R"(,"notes":"%1")").arg(firstNotes) : QString();
        lines.append(QStringLiteral(R"({"speaker":"%1","originalText":"Línea %2","translation":"Line %2"%3})")
                         .arg(speakers.at(i))
                         .arg(i + 1)
                         .arg(notes));
    }
    // The two-argument arg fills %1 and %2 in a single pass, so a title containing "%2" is not
    // substituted a second time.
    return QStringLiteral(R"({"title":"%1","lines":[%2]})").arg(title, lines.join(QLatin1Char(',')));
}

class MiniStoryScreenTest : public StudyAidFixture {
protected:
    // Opens lesson "story" with these stories from the home screen and clicks the card of the
    // story at `index` in the lesson's strip.
    MiniStoryScreen* openStory(const QStringList& stories, int index = 0)
    {
        showHome({{QStringLiteral("story"),
                   lessonJson(QStringLiteral("story"), 1,
                              QStringLiteral(R"("mini_stories":[%1])").arg(stories.join(QLatin1Char(','))))}});
        LessonDetailsScreen* lesson = openLesson(QStringLiteral("story"));
        // EXPECT plus an early return is used because gtest's ASSERT macros cannot be used in a
        // function that returns a value.
        EXPECT_NE(lesson, nullptr);
        if (!lesson)
            return nullptr;
        const QList<MiniStoryCard*> cards = lesson->findChildren<MiniStoryCard*>();
        EXPECT_GT(cards.size(), index);
        if (cards.size() <= index)
            return nullptr;
        QTest::mouseClick(cards.at(index), Qt::LeftButton);
        // The short wait lets the pushed screen settle before the top of the navigator is read.
        QTest::qWait(20);
        return top<MiniStoryScreen>();
    }

    static void revealAll(MiniStoryScreen* screen)
    {
        // continueButton() is asked again on each pass, and the loop ends once it returns null
        // after the last line. For a story without lines, the body never runs.
        while (screen->continueButton())
            QTest::mouseClick(screen->continueButton(), Qt::LeftButton);
        QTest::qWait(10); // laid out, and the button's entry gone
    }
    static QList<ChatBubble::Side> sides(MiniStoryScreen* screen)
    {
        QList<ChatBubble::Side> result;
        for (MiniStoryBubble* bubble : screen->bubbles())
            result.append(bubble->side());
        return result;
    }
    // The continue entry is the last thing in the list of lines, after every bubble.
    static bool continueIsLast(MiniStoryScreen* screen)
    {
        // The button's parent widget is taken as the list entry. Any bubble whose bottom reaches
        // down to that entry's top or below makes the result false.
        QWidget* entry = screen->continueButton()->parentWidget();
        for (MiniStoryBubble* bubble : screen->bubbles()) {
            if (bubble->geometry().bottom() >= entry->geometry().top())
                return false;
        }
        return true;
    }
};

TEST_F(MiniStoryScreenTest, TheLessonStripShowsEveryStoryAndOpensTheOneClicked)
{
    MiniStoryScreen* screen = openStory({storyJson(QStringLiteral("First"), {QStringLiteral("A")}),
                                         storyJson(QStringLiteral("Second story with a title long enough for two lines"),
                                                   {QStringLiteral("B"), QStringLiteral("C")})},
                                        1);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->findChild<AppBar*>()->title(), QStringLiteral("Second story with a title long enough for two lines"));
    // Popping returns to the lesson screen, whose strip is then inspected.
    navigator->pop();
    const QList<MiniStoryCard*> cards = navigator->top()->findChildren<MiniStoryCard*>();
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(cards[0]->accessibleName(), QStringLiteral("First"));
    EXPECT_EQ(cards[0]->size(), QSize(150, 150));
    EXPECT_LE(cards[1]->shownLines().size(), 2);
    // QChar(0x2026) is the horizontal ellipsis.
    EXPECT_TRUE(cards[1]->shownLines().last().endsWith(QChar(0x2026))) << "a long title is cut after two lines";
}

TEST_F(MiniStoryScreenTest, SpeakersTakeSidesInOrderOfFirstAppearance)
{
    MiniStoryScreen* screen = openStory({storyJson(QStringLiteral("S"), {QStringLiteral("Ann"), QStringLiteral("Ben"),
                                                                         QStringLiteral("Ann"), QStringLiteral("Cid")})});
    ASSERT_NE(screen, nullptr);
    revealAll(screen);
    using Side = ChatBubble::Side;
    // Ann speaks first and takes Left, Ben second and takes Right, Ann keeps Left, and Cid, new
    // after both, also gets Left.
    EXPECT_EQ(sides(screen), (QList<Side>{Side::Left, Side::Right, Side::Left, Side::Left}))
        << "Cid, the third speaker, speaks on the left";
    // Only left-side bubbles name their speaker.
    EXPECT_NE(screen->bubbles()[0]->findChild<QLabel*>(QStringLiteral("speakerName")), nullptr);
    EXPECT_EQ(screen->bubbles()[1]->findChild<QLabel*>(QStringLiteral("speakerName")), nullptr);
    EXPECT_EQ(screen->bubbles()[3]->findChild<QLabel*>(QStringLiteral("speakerName"))->text(), QStringLiteral("Cid"));
    // Right-side bubbles sit at the right edge, left ones at the left, three quarters wide.
    MiniStoryBubble* left = screen->bubbles()[0];
    MiniStoryBubble* right = screen->bubbles()[1];
    // Integer arithmetic: on an 800-pixel-wide screen each bubble would be 600 wide.
    EXPECT_EQ(left->width(), screen->width() * 3 / 4);
    EXPECT_EQ(right->width(), left->width());
    EXPECT_LT(left->x(), right->x());

    MiniStoryScreen* single = nullptr;
    // Returning to the first screen lets openStory call showHome again with a different story.
    navigator->popUntilFirst();
    single = openStory({storyJson(QStringLiteral("Alone"), {QStringLiteral("Eva"), QStringLiteral("Eva")})});
    ASSERT_NE(single, nullptr);
    revealAll(single);
    // With a single speaker, every line is on the left and every bubble, even a repeat, shows the
    // name.
    EXPECT_EQ(sides(single), (QList<Side>{Side::Left, Side::Left}));
    EXPECT_EQ(single->bubbles()[1]->findChild<QLabel*>(QStringLiteral("speakerName"))->text(), QStringLiteral("Eva"));
}

TEST_F(MiniStoryScreenTest, LinesAppearOneByOneUntilTheButtonGoes)
{
    MiniStoryScreen* screen = openStory({storyJson(QStringLiteral("S"), {QStringLiteral("A"), QStringLiteral("B"),
                                                                         QStringLiteral("A")})});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->revealedCount(), 1) << "the first line is there from the start";
    ASSERT_NE(screen->continueButton(), nullptr);
    EXPECT_EQ(screen->continueButton()->text(), QStringLiteral("Continue Conversation"));
    EXPECT_TRUE(continueIsLast(screen));
    QTest::mouseClick(screen->continueButton(), Qt::LeftButton);
    QTest::qWait(10);
    EXPECT_EQ(screen->revealedCount(), 2);
    EXPECT_TRUE(continueIsLast(screen));
    QTest::mouseClick(screen->continueButton(), Qt::LeftButton);
    // The button is gone right after the last reveal, before any event processing.
    EXPECT_EQ(screen->revealedCount(), 3);
    EXPECT_EQ(screen->continueButton(), nullptr) << "no button once every line is shown";
    QTest::qWait(10);
    // Asking for another line once all are shown changes nothing.
    screen->revealNextLine();
    EXPECT_EQ(screen->revealedCount(), 3);
    // After the wait, the button is gone from the widget tree, not merely hidden.
    EXPECT_TRUE(screen->findChildren<QPushButton*>(QStringLiteral("continueConversationButton")).isEmpty());
}

TEST_F(MiniStoryScreenTest, SpaceAndEnterRevealAndTheListScrollsToTheNewLine)
{
    QStringList speakers;
    for (int i = 0; i < 30; ++i)
        speakers.append(i % 2 ? QStringLiteral("B") : QStringLiteral("A"));
    MiniStoryScreen* screen = openStory({storyJson(QStringLiteral("Long"), speakers)});
    ASSERT_NE(screen, nullptr);
    QTest::qWait(20);
    EXPECT_EQ(QApplication::focusWidget(), screen->continueButton()) << "the button has the keyboard from the start";
    // Presses alternate Return (even i) and Space (odd i). The focus widget is read again for each
    // press, so the button keeps the keyboard while it stays. Ten reveals plus the first line give
    // 11.
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(QApplication::focusWidget(), i % 2 ? Qt::Key_Space : Qt::Key_Return);
    EXPECT_EQ(screen->revealedCount(), 11);
    QScrollBar* bar = screen->findChild<QScrollArea*>(QStringLiteral("miniStoryScroll"))->verticalScrollBar();
    // Scrolling may finish after layout, so the test waits up to two seconds for the bar to reach
    // a non-zero maximum.
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->maximum() > 0 && bar->value() == bar->maximum(); }, 2000))
        << "scrolled to the newest line";

    // Enter on a focused line speaks it instead.
    screen->bubbles()[0]->lineText()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(spoken(), QStringList{QStringLiteral("Línea 1")});
    // The Return press on the line text spoke the line without revealing another one.
    EXPECT_EQ(screen->revealedCount(), 11);
}

TEST_F(MiniStoryScreenTest, ClickingALineSpeaksItInTheLanguageTaught)
{
    MiniStoryScreen* screen = openStory({storyJson(QStringLiteral("S"), {QStringLiteral("A"), QStringLiteral("B")})});
    ASSERT_NE(screen, nullptr);
    revealAll(screen);
    SpeakableText* rightLine = screen->bubbles()[1]->lineText();
    EXPECT_EQ(rightLine->accessibleName(), QStringLiteral("Línea 2"));
    QTest::mouseClick(rightLine, Qt::LeftButton);
    // The first two speech calls show that the language is set before the text is spoken.
    EXPECT_EQ(environment.speech().calls.mid(0, 2),
              (QStringList{QStringLiteral("language:es-ES"), QStringLiteral("speak:Línea 2")}));
}

TEST_F(MiniStoryScreenTest, OnlyLinesWithNotesHaveANotesButtonAndItsDialogSpeaksWords)
{
    QString story = storyJson(QStringLiteral("S"), {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")},
                              QStringLiteral(R"(Say <tts word=\"hola\">hello</tts>)"));
    story.replace(QStringLiteral(R"("translation":"Line 2")"), QStringLiteral(R"("translation":"Line 2","notes":"")"));
    MiniStoryScreen* screen = openStory({story});
    ASSERT_NE(screen, nullptr);
    revealAll(screen);
    ASSERT_NE(screen->bubbles()[0]->notesButton(), nullptr);
    EXPECT_EQ(screen->bubbles()[0]->notesButton()->accessibleName(), QStringLiteral("Notes"));
    EXPECT_EQ(screen->bubbles()[1]->notesButton(), nullptr) << "empty notes";
    EXPECT_EQ(screen->bubbles()[2]->notesButton(), nullptr) << "absent notes";

    QTest::mouseClick(screen->bubbles()[0]->notesButton(), Qt::LeftButton);
    auto* dialog = screen->findChild<MiniStoryNotesDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Notes"));
    RichTextView* notes = dialog->notesView();
    // The tts tag is shown as its inner text only.
    EXPECT_EQ(notes->plainText(), QStringLiteral("Say hello"));
    // Clicking the first custom element speaks the tag's word attribute, not its shown text.
    QTest::mouseClick(notes, Qt::LeftButton, {}, notes->customElementRect(0).center());
    EXPECT_EQ(spoken(), QStringList{QStringLiteral("hola")});
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("closeNotesButton")), Qt::LeftButton);
    // The dialog is removed asynchronously, so the test waits until it is gone before checking
    // focus.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->findChild<MiniStoryNotesDialog*>() == nullptr; }, 1000));
    EXPECT_EQ(QApplication::focusWidget(), screen->bubbles()[0]->notesButton()) << "the keyboard is back on the line";
}

TEST_F(MiniStoryScreenTest, AStoryWithoutLinesShowsNothingToReveal)
{
    MiniStoryScreen* screen = openStory({QStringLiteral(R"({"title":"Empty","lines":[]})")});
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->bubbles().isEmpty());
    EXPECT_EQ(screen->continueButton(), nullptr);
}

TEST(ChatBubbleTest, TheTailSitsAtTheBottomCornerOfTheSpeakersSide)
{
    const QSizeF size(200, 60);
    const ChatBubble right(Qt::blue, ChatBubble::Side::Right);
    // In a 200 by 60 size, the right bubble's body is 192 wide from x 0. Its tail runs from x 190
    // to 200 over the bottom 20 pixels, overlapping the body by 2 pixels.
    EXPECT_EQ(right.body(size).boundingRect(), QRectF(0, 0, 192, 60));
    EXPECT_EQ(right.tail(size), QPolygonF({QPointF(190, 40), QPointF(190, 60), QPointF(200, 60)}));
    const ChatBubble left(Qt::blue, ChatBubble::Side::Left);
    // The left bubble's body starts at x 10 and is 190 wide. Its tail fills x 0 to 10, meeting the
    // body's edge exactly.
    EXPECT_EQ(left.body(size).boundingRect(), QRectF(10, 0, 190, 60));
    EXPECT_EQ(left.tail(size), QPolygonF({QPointF(0, 60), QPointF(10, 60), QPointF(10, 40)}));

    // Painted: the body's square corner and the tail are filled, the rounded corners and the
    // space beside the tail are not.
    struct Probe {
        ChatBubble::Side side;
        QPoint point;
        bool filled;
    };
    const QList<Probe> probes = {
        {ChatBubble::Side::Right, {190, 58}, true},  // bottom-right square corner of the body
        {ChatBubble::Side::Right, {198, 59}, true},  // tail tip
        {ChatBubble::Side::Right, {198, 42}, false}, // beside the tail
        {ChatBubble::Side::Right, {0, 0}, false},    // rounded top-left corner
        {ChatBubble::Side::Right, {0, 59}, false},   // rounded bottom-left corner
        {ChatBubble::Side::Left, {11, 59}, true},    // bottom-left square corner
        {ChatBubble::Side::Left, {1, 59}, true},     // tail tip
        {ChatBubble::Side::Left, {1, 42}, false},
        {ChatBubble::Side::Left, {199, 59}, false},  // rounded bottom-right corner
    };
    for (const Probe& probe : probes) {
        // A fresh transparent image per probe keeps one paint from leaking into another probe's
        // pixel.
        QImage image(200, 60, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        ChatBubble(Qt::blue, probe.side).paint(&painter, size);
        painter.end();
        // An alpha above 128 counts as filled, so antialiased edge pixels fall on one side or the
        // other.
        EXPECT_EQ(qAlpha(image.pixel(probe.point)) > 128, probe.filled)
            << (probe.side == ChatBubble::Side::Right ? "right " : "left ") << probe.point.x() << "," << probe.point.y();
    }
}

} // namespace
