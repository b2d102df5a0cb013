/*
 * Drives the match exercise screen through real mouse and keyboard input and checks the boxes, the
 * chips, the check button, the banner, the stored scores and the exam's record. Each test builds a
 * one-exercise lesson from JSON with matchLesson and pushes a MatchExerciseScreen onto a navigator
 * above a placeholder widget. Dragging works by handing playDrag to MatchWordChip::setDragRunner:
 * dragChipTo points the global pendingDrag at a local DragScript, then presses and moves the mouse
 * far enough to start a drag, and playDrag sends the window enter, move and drop events toward the
 * script's end point. The chip, placedWords and enabledChips helpers read the screen's state back
 * as words.
 */
#include "app_theme.h"
#include "io/json_document.h"
#include "models/lesson.h"
#include "providers/exam_provider.h"
#include "screens/match_exercise_screen.h"
#include "services/localization_service.h"
#include "services/storage_service.h"
#include "support/test_environment.h"
#include "widgets/feedback_banner.h"
#include "widgets/match_drop_box.h"
#include "widgets/match_word_chip.h"
#include "widgets/navigator.h"

#include <QApplication>
#include <QDir>
#include <QDrag>
#include <QDropEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

// Lets gtest print QString values in failure messages as quoted text rather than as raw bytes.
static void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// The parsed lesson goes into a shared pointer because the screen and ExamProvider::startExam both
// take it in that form.
std::shared_ptr<Lesson> lessonFrom(const QByteArray& json)
{
    return std::make_shared<Lesson>(Lesson::fromJson(JsonDocument::parse(json), std::nullopt));
}

// A lesson with one match exercise; `settings` are extra exercise keys, `questions` its questions.
QByteArray matchLesson(const char* settings, const char* questions, const char* lessonKeys = "")
{
    // Worked example: matchLesson(R"("correct_answer_delay":150,)", kCatDog) gives
    // {"lesson_id":"m","lesson_name":"M","exercises":[{"title":"Match","type":"match","correct_answer_delay":150,"questions":[…]}]}.
    // Because of this splicing, any non-empty settings or lessonKeys must end with a comma.
    return QByteArray(R"({"lesson_id":"m","lesson_name":"M",)") + lessonKeys +
           R"("exercises":[{"title":"Match","type":"match",)" + settings + R"("questions":[)" + questions +
           "]}]}";
}

// One box for each of the two left items and one chip for each of the three right items, so one
// chip is always left over.
const char* const kCatDog =
    R"({"question":"Match_them","left_items":["cat","dog"],"right_items":["chat","chien","oiseau"]})";

// Expected texts come from the loaded English strings, the same lookup the screen uses, and not
// from fixed text.
QString ui(const char* key)
{
    return LocalizationService::instance().getString(QString::fromUtf8(key));
}

// Where the drag started next goes, and what to look at while the word is over its target.
struct DragScript {
    // The target's centre, which playDrag uses as the point of its last move and of the drop.
    QPoint end; // in the window's coordinates
    // Runs after the last move and before the drop, while the word is over the target.
    std::function<void()> whileOver;
    // Set by playDrag once the drop has been sent; dragChipTo checks it to know that the drag
    // actually started.
    bool played = false;
};
// Non-null only inside dragChipTo, where it points at that call's local script; playDrag fails its
// assertion if it is called while this is null.
DragScript* pendingDrag = nullptr;

// Plays a started drag the way the platform's drag does (the offscreen platform's does nothing):
// the window receives the drag events along the pointer's path and hands them to the widget
// under it, then the drop at the end.
void playDrag(QDrag& drag)
{
    ASSERT_NE(pendingDrag, nullptr);
    auto* source = qobject_cast<QWidget*>(drag.source());
    QWindow* window = source->window()->windowHandle();
    // The chip's centre in window coordinates, which are the coordinates the drag events sent to
    // the window carry.
    const QPoint start = source->mapTo(source->window(), source->rect().center());
    const QPoint end = pendingDrag->end;
    QDragEnterEvent enter(start, drag.supportedActions(), drag.mimeData(), Qt::LeftButton, {});
    QApplication::sendEvent(window, &enter);
    // The pointer crosses three points: halfway, 3 px short of the target, then onto it. For
    // example, a start of (100,100) and an end of (300,200) give (200,150), then (297,200), then
    // (300,200).
    for (const QPoint& point : {(start + end) / 2, end - QPoint(3, 0), end}) {
        QDragMoveEvent move(point, drag.supportedActions(), drag.mimeData(), Qt::LeftButton, {});
        QApplication::sendEvent(window, &move);
        QCoreApplication::processEvents(); // the drag's own event loop runs meanwhile
    }
    if (pendingDrag->whileOver)
        pendingDrag->whileOver();
    // The drop carries no button, matching the state after the release that ends a real drag.
    QDropEvent drop(end, drag.supportedActions(), drag.mimeData(), Qt::NoButton, {});
    QApplication::sendEvent(window, &drop);
    pendingDrag->played = true;
}

// Drags a chip onto a widget with the mouse: press on the chip and move past the drag distance,
// which starts the drag; playDrag() carries it to `target`. `whileOver` runs while the word
// hovers over the target, before the drop.
void dragChipTo(MatchWordChip* chip, QWidget* target, const std::function<void()>& whileOver = {})
{
    QCoreApplication::processEvents(); // lays out a question that has just been set up
    QWindow* window = chip->window()->windowHandle();
    const QPoint start = chip->mapTo(chip->window(), chip->rect().center());
    // The target's centre in window coordinates becomes both the drop point and the point of the
    // mouse release below.
    DragScript script{target->mapTo(target->window(), target->rect().center()), whileOver};
    pendingDrag = &script;
    // The press followed by a move of startDragDistance()+4 px to the right crosses the drag
    // threshold; with a distance of 10 the move is 14 px. The drag must be played before
    // pendingDrag is cleared, two lines further down.
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    QTest::mouseMove(window, start + QPoint(QApplication::startDragDistance() + 4, 0));
    QTest::mouseRelease(window, Qt::LeftButton, {}, script.end);
    // Cleared so that the global pointer never outlives the local script.
    pendingDrag = nullptr;
    EXPECT_TRUE(script.played) << "the drag did not start";
}

// Every test gets fresh services from TestEnvironment with English forced, and playDrag installed
// as the chips' drag runner; TearDown removes the runner again.
class MatchExerciseScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        environment.initServices();
        StorageService::instance().setLocaleOverride(QStringLiteral("en"));
        LocalizationService::instance().load(std::nullopt);
        navigator.push(new QWidget); // the screen that opened the exercise
        // Without a runner the offscreen platform plays no drag, and dragChipTo's played check
        // would fail.
        MatchWordChip::setDragRunner(&playDrag);
    }
    // Removing the runner keeps playDrag, and its assertion on pendingDrag, out of any later code
    // that starts a drag.
    void TearDown() override { MatchWordChip::setDragRunner({}); }

    // Opens the lesson's first exercise on a new screen, shows the navigator at `size` and waits
    // 20 ms for layout. The lesson stays in the fixture so that tests can pass it to ExamProvider.
    MatchExerciseScreen* show(const QByteArray& json, QSize size = {900, 700})
    {
        lesson = lessonFrom(json);
        auto* screen = new MatchExerciseScreen(lesson, lesson->exercises.at(0));
        navigator.push(screen);
        navigator.resize(size);
        navigator.show();
        QTest::qWait(20);
        return screen;
    }

    // Returns the copy-th chip (counting from 0) that shows the word, in the screen's order;
    // copy-- counts down only on matches, so for two "le" chips, copy 1 skips the first. With no
    // match it records a failure and returns the first chip, so the test can go on.
    static MatchWordChip* chip(MatchExerciseScreen* screen, const char* word, int copy = 0)
    {
        for (MatchWordChip* chip : screen->chips()) {
            if (chip->word() == QString::fromUtf8(word) && copy-- == 0)
                return chip;
        }
        ADD_FAILURE() << "no chip " << word;
        return screen->chips().first();
    }
    // One entry per box in order, with "-" for an empty box; for example, after "chat" is dropped
    // on the first of two boxes the result is {"chat","-"}.
    static QStringList placedWords(MatchExerciseScreen* screen)
    {
        QStringList words;
        for (const MatchDropBox* box : screen->dropBoxes())
            words.append(box->word().value_or(QStringLiteral("-")));
        return words;
    }
    // Disabled chips are left out, and the list is sorted so that comparisons do not depend on the
    // bank's order.
    static QStringList enabledChips(MatchExerciseScreen* screen)
    {
        QStringList words;
        for (const MatchWordChip* chip : screen->chips()) {
            if (chip->isEnabled())
                words.append(chip->word());
        }
        words.sort();
        return words;
    }

    TestEnvironment environment;
    Navigator navigator;
    std::shared_ptr<Lesson> lesson;
};

// Checks the whole right-answer path: the reset on opening, the hover and placeholder states
// during a drag, greying out, the check, the stored score and the screen closing itself.
TEST_F(MatchExerciseScreenTest, DraggingWordsFillsTheBoxesAndARightAnswerIsStored)
{
    // A non-zero stored score, so that the reset to 0 on opening can be seen.
    StorageService::instance().setExerciseScore(QStringLiteral("m"), 0, 4);
    QPointer<MatchExerciseScreen> screen = show(matchLesson(R"("correct_answer_delay":150,)", kCatDog));
    EXPECT_EQ(StorageService::instance().getExerciseScore(QStringLiteral("m"), 0), 0)
        << "opening resets the score";
    ASSERT_EQ(screen->dropBoxes().size(), 2);
    ASSERT_EQ(screen->chips().size(), 3);
    EXPECT_EQ(enabledChips(screen), (QStringList{"chat", "chien", "oiseau"}));
    EXPECT_EQ(screen->dropBoxes()[0]->text(), ui("drag_item_here_label"));
    EXPECT_TRUE(screen->checkButton()->isVisible());
    EXPECT_EQ(screen->checkButton()->text(), ui("check_answer_button"));
    EXPECT_FALSE(screen->checkButton()->isEnabled());
    EXPECT_FALSE(screen->reviewMessage()->isVisible());

    MatchDropBox* cat = screen->dropBoxes()[0];
    bool hovered = false;
    bool placeholderShown = false;
    std::optional<QPointF> position;
    // The states read inside this lambda are taken mid-drag, before the drop; the expectations
    // after the call check that every one of them has been undone.
    dragChipTo(chip(screen, "chat"), cat, [&] {
        hovered = cat->isDragHovered();
        placeholderShown =
            chip(screen, "chat")->isBeingDragged() && chip(screen, "chat")->size() == QSize(100, 40);
        position = screen->dragPosition();
    });
    EXPECT_TRUE(hovered) << "the box shows the thicker border while the word is over it";
    EXPECT_TRUE(placeholderShown) << "the chip's place shows the empty box while it is dragged";
    ASSERT_TRUE(position);
    // The screen's drag position is in global coordinates: the target's centre, which is
    // playDrag's last move point, mapped to the screen.
    EXPECT_EQ(position->toPoint(), cat->mapToGlobal(cat->rect().center()));
    EXPECT_FALSE(screen->dragPosition()) << "cleared when the drag ends";
    EXPECT_FALSE(cat->isDragHovered());
    EXPECT_FALSE(chip(screen, "chat")->isBeingDragged());

    EXPECT_EQ(placedWords(screen), (QStringList{"chat", "-"}));
    EXPECT_EQ(cat->accessibleName(), QStringLiteral("cat: chat"));
    EXPECT_EQ(enabledChips(screen), (QStringList{"chien", "oiseau"})) << "the placed word's chip greys out";
    EXPECT_FALSE(screen->checkButton()->isEnabled());

    dragChipTo(chip(screen, "chien"), screen->dropBoxes()[1]);
    EXPECT_EQ(placedWords(screen), (QStringList{"chat", "chien"}));
    // An ASSERT because a click on a disabled button would do nothing, and every check after it
    // would then fail without a clear cause.
    ASSERT_TRUE(screen->checkButton()->isEnabled());

    QTest::mouseClick(screen->checkButton(), Qt::LeftButton);
    EXPECT_TRUE(screen->banner()->isVisible());
    EXPECT_TRUE(screen->banner()->isCorrect());
    EXPECT_EQ(screen->banner()->text(), ui("feedback_correct"));
    // A right answer stores a score of 1 for exercise 0 of lesson "m", replacing the 0 set on
    // opening.
    EXPECT_EQ(StorageService::instance().getExerciseScore(QStringLiteral("m"), 0), 1);
    EXPECT_FALSE(screen->checkButton()->isVisible()) << "no button during the pause";
    EXPECT_TRUE(enabledChips(screen).isEmpty());
    QTest::mouseClick(screen->dropBoxes()[0], Qt::LeftButton);
    EXPECT_EQ(placedWords(screen), (QStringList{"chat", "chien"})) << "taps are refused once judged";

    // With correct_answer_delay at 150 ms and only one question, the screen is deleted after the
    // pause, and the QPointer turns null within the 2 s wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen.isNull(); }, 2000))
        << "the last question closes the screen";
}

// "oiseau" dropped on the filled box replaces "chat", whose chip is enabled again; a click on the
// box then empties it and re-enables "oiseau".
TEST_F(MatchExerciseScreenTest, ADropOnAFilledBoxGivesTheFirstWordBackAndATapEmptiesIt)
{
    MatchExerciseScreen* screen = show(matchLesson("", kCatDog));
    MatchDropBox* cat = screen->dropBoxes()[0];
    dragChipTo(chip(screen, "chat"), cat);
    dragChipTo(chip(screen, "oiseau"), cat);
    EXPECT_EQ(placedWords(screen), (QStringList{"oiseau", "-"}));
    EXPECT_EQ(enabledChips(screen), (QStringList{"chat", "chien"}));

    QTest::mouseClick(cat, Qt::LeftButton);
    EXPECT_EQ(placedWords(screen), (QStringList{"-", "-"}));
    EXPECT_EQ(enabledChips(screen), (QStringList{"chat", "chien", "oiseau"}));
    EXPECT_EQ(cat->accessibleName(), QStringLiteral("cat: ") + ui("drag_item_here_label"));
}

// Both right items are "le": with one copy placed, both chips stay enabled, and both grey out only
// once the second copy is placed.
TEST_F(MatchExerciseScreenTest, CopiesOfTheSameWordGreyOutOnlyWhenAllArePlaced)
{
    MatchExerciseScreen* screen =
        show(matchLesson("", R"({"question":"","left_items":["the","a"],"right_items":["le","le"]})"));
    dragChipTo(chip(screen, "le", 0), screen->dropBoxes()[1]);
    EXPECT_EQ(enabledChips(screen), (QStringList{"le", "le"}));
    dragChipTo(chip(screen, "le", 1), screen->dropBoxes()[0]);
    EXPECT_TRUE(enabledChips(screen).isEmpty());
    EXPECT_EQ(placedWords(screen), (QStringList{"le", "le"}));
    EXPECT_TRUE(screen->checkButton()->isEnabled());
}

// With reveal and speech on a mistake, and reveal_period at 0, a swapped answer marks both boxes
// Wrong, speaks every correct pair in a single call, and shows Next instead of Check.
TEST_F(MatchExerciseScreenTest, AWrongAnswerIsRevealedAndThePairsAreSpoken)
{
    MatchExerciseScreen* screen =
        show(matchLesson(R"("on_mistake_reveal":true,"on_mistake_play_tts":true,"reveal_period":0,)",
                         R"({"question":"","left_items":["cat","dog"],"right_items":["chat","chien"]})"));
    dragChipTo(chip(screen, "chien"), screen->dropBoxes()[0]);
    dragChipTo(chip(screen, "chat"), screen->dropBoxes()[1]);
    ASSERT_EQ(placedWords(screen), (QStringList{"chien", "chat"}));
    // Cleared so that only what is spoken on checking appears in the failure message below.
    environment.speech().calls.clear();

    QTest::mouseClick(screen->checkButton(), Qt::LeftButton);
    EXPECT_FALSE(screen->banner()->isCorrect());
    EXPECT_EQ(screen->banner()->text(), ui("feedback_incorrect_match"));
    // The expected text is each left item with its correct match, in row order, each pair followed
    // by ". ".
    EXPECT_TRUE(
        environment.speech().calls.contains(QStringLiteral("speak:cat matches chat. dog matches chien. ")))
        << environment.speech().calls.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(screen->reviewMessage()->isVisible());
    EXPECT_EQ(screen->reviewMessage()->text(), ui("review_correct_matches_message"));
    EXPECT_EQ(screen->dropBoxes()[0]->verdict(), MatchDropBox::Verdict::Wrong);
    EXPECT_EQ(screen->dropBoxes()[1]->verdict(), MatchDropBox::Verdict::Wrong);
    EXPECT_FALSE(screen->checkButton()->isVisible());
    EXPECT_TRUE(screen->nextButton()->isVisible());
    EXPECT_EQ(StorageService::instance().getExerciseScore(QStringLiteral("m"), 0), 0);

    // While the answer is shown nothing can be moved any more.
    EXPECT_TRUE(enabledChips(screen).isEmpty());
    QTest::mouseClick(screen->dropBoxes()[0], Qt::LeftButton);
    EXPECT_EQ(placedWords(screen), (QStringList{"chien", "chat"}));
}

// An exam lesson with two questions and a stored score of 3. In the first question "cat" and "dog"
// are swapped while "bird" is right, which gives two mistakes and no point; the second question is
// answered right.
TEST_F(MatchExerciseScreenTest, AnExamRecordsOneMistakePerWrongRowAndStoresNothing)
{
    StorageService::instance().setExerciseScore(QStringLiteral("m"), 0, 3);
    const QByteArray json = matchLesson(
        R"("correct_answer_delay":0,)",
        R"({"question":"","left_items":["cat","dog","bird"],"right_items":["chat","chien","oiseau"]},)"
        R"({"question":"","left_items":["one"],"right_items":["un"]})",
        R"("is_exam":true,"exam_duration":600,)");
    MatchExerciseScreen* screen = show(json);
    // The exam starts with the lesson that show() kept, after the screen is open and before any
    // answer is given.
    ExamProvider::instance().startExam(lesson, QStringLiteral("Ann"));
    dragChipTo(chip(screen, "chien"), screen->dropBoxes()[0]);
    dragChipTo(chip(screen, "chat"), screen->dropBoxes()[1]);
    dragChipTo(chip(screen, "oiseau"), screen->dropBoxes()[2]);
    QTest::mouseClick(screen->checkButton(), Qt::LeftButton);

    EXPECT_EQ(ExamProvider::instance().mistakes(),
              (QStringList{R"(For "cat", you matched "chien", but the correct answer is "chat".)",
                           R"(For "dog", you matched "chat", but the correct answer is "chien".)"}));
    EXPECT_EQ(ExamProvider::instance().score(), 0);
    EXPECT_EQ(StorageService::instance().getExerciseScore(QStringLiteral("m"), 0), 3)
        << "an exam lesson keeps its stored score";

    // The second question follows at once; a right answer counts once for the exam.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->dropBoxes().size() == 1; }, 1000));
    dragChipTo(chip(screen, "un"), screen->dropBoxes()[0]);
    QTest::mouseClick(screen->checkButton(), Qt::LeftButton);
    // The exam score goes from 0 to 1 while the mistakes stay at two, so only the second question
    // added anything.
    EXPECT_EQ(ExamProvider::instance().score(), 1);
    EXPECT_EQ(ExamProvider::instance().mistakes().size(), 2);
    EXPECT_EQ(StorageService::instance().getExerciseScore(QStringLiteral("m"), 0), 3);
}

// Without left_items there are no boxes, so Check is enabled at once and the answer counts as
// right. The test expects the question to be spoken with its underscores read as spaces, and the
// 5000 ms delay keeps the screen open while the checks run.
TEST_F(MatchExerciseScreenTest, AQuestionWithoutLeftItemsCanBeCheckedAtOnceAndTheQuestionIsAutoplayed)
{
    MatchExerciseScreen* screen =
        show(matchLesson(R"("autoplay_tts_onload_question":true,"correct_answer_delay":5000,)",
                         R"({"question":"Nothing_to_match","right_items":["extra"]})"));
    EXPECT_TRUE(screen->dropBoxes().isEmpty());
    EXPECT_EQ(screen->chips().size(), 1);
    EXPECT_TRUE(screen->checkButton()->isEnabled());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return environment.speech().calls.contains(QStringLiteral("speak:Nothing to match")); }, 1500));
    QTest::mouseClick(screen->checkButton(), Qt::LeftButton);
    EXPECT_TRUE(screen->banner()->isCorrect());
    EXPECT_EQ(StorageService::instance().getExerciseScore(QStringLiteral("m"), 0), 1);
}

// Space on a chip selects it and moves focus to the first empty box; Escape clears the selection;
// Space on a box places the selected word, or empties the box if it is already filled.
TEST_F(MatchExerciseScreenTest, TheKeyboardPicksAWordWithSpaceAndPutsItInTheFocusedBox)
{
    MatchExerciseScreen* screen = show(matchLesson("", kCatDog));
    MatchWordChip* chien = chip(screen, "chien");
    EXPECT_EQ(chien->accessibleName(), QStringLiteral("chien"));
    chien->setFocus(Qt::TabFocusReason);
    QTest::keyClick(chien, Qt::Key_Space);
    EXPECT_EQ(screen->selectedEntry(), chien->entry());
    EXPECT_TRUE(chien->isSelected());
    ASSERT_EQ(QApplication::focusWidget(), screen->dropBoxes()[0]) << "focus goes to the first empty box";

    QTest::keyClick(screen->dropBoxes()[0], Qt::Key_Escape);
    EXPECT_FALSE(screen->selectedEntry()) << "Escape drops the selection";
    QTest::keyClick(screen->dropBoxes()[0], Qt::Key_Space);
    EXPECT_EQ(placedWords(screen), (QStringList{"-", "-"})) << "nothing selected: an empty box stays empty";

    chien->setFocus(Qt::TabFocusReason);
    QTest::keyClick(chien, Qt::Key_Space);
    screen->dropBoxes()[1]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(screen->dropBoxes()[1], Qt::Key_Space);
    EXPECT_EQ(placedWords(screen), (QStringList{"-", "chien"}));
    EXPECT_FALSE(screen->selectedEntry());
    EXPECT_FALSE(chien->isEnabled());
    EXPECT_EQ(screen->dropBoxes()[1]->accessibleName(), QStringLiteral("dog: chien"));
    EXPECT_TRUE(qobject_cast<MatchWordChip*>(QApplication::focusWidget())) << "focus goes back to the bank";

    QTest::keyClick(screen->dropBoxes()[1], Qt::Key_Space);
    EXPECT_EQ(placedWords(screen), (QStringList{"-", "-"})) << "Space on a filled box empties it";
}

// Sixteen rows in a 600x400 view make the column scrollable. The test sets the drag position
// directly, in global coordinates from the screen's top-left corner: y=250 moves nothing, a point
// 5 px above the bottom scrolls all the way down, y=10 scrolls back up, and nullopt stops the
// scrolling.
TEST_F(MatchExerciseScreenTest, DraggingNearTheBottomEdgeScrollsTheColumn)
{
    QByteArray left;
    QByteArray right;
    for (int row = 0; row < 16; ++row) {
        // Builds the JSON array items: row 0 gives "left0", and each later row adds a comma first,
        // giving "left0","left1",… up to "left15".
        left += (row ? "," : "") + QByteArray("\"left") + QByteArray::number(row) + '"';
        right += (row ? "," : "") + QByteArray("\"right") + QByteArray::number(row) + '"';
    }
    MatchExerciseScreen* screen = show(
        matchLesson("", "{\"question\":\"\",\"left_items\":[" + left + "],\"right_items\":[" + right + "]}"),
        {600, 400});
    QScrollBar* bar = screen->findChild<QScrollArea*>()->verticalScrollBar();
    // The scroll range follows the first layout of the rows, which a busy machine may deliver late.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->maximum() > 100; }, 5000));
    ASSERT_EQ(bar->value(), 0);

    const QPoint topLeft = screen->mapToGlobal(QPoint(0, 0));
    screen->setDragPosition(QPointF(topLeft + QPoint(200, 250)));
    QTest::qWait(100);
    EXPECT_EQ(bar->value(), 0) << "away from the edges nothing moves";

    // Scrolling must pass 30 within 1 s and reach the maximum within 5 s, so it keeps going for as
    // long as the position stays near the edge.
    screen->setDragPosition(QPointF(topLeft + QPoint(200, screen->height() - 5)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->value() >= 30; }, 1000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->value() == bar->maximum(); }, 5000));

    screen->setDragPosition(QPointF(topLeft + QPoint(200, 10)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->value() < bar->maximum() - 30; }, 1000));

    screen->setDragPosition(std::nullopt);
    const int stopped = bar->value();
    QTest::qWait(100);
    EXPECT_EQ(bar->value(), stopped) << "no drag, no scrolling";
}

// Saves what the screen looks like mid-answer, while dragging and revealed, for a person to look at; runs
// only when WORDWELL_SCREENSHOT_DIR names a folder.
TEST_F(MatchExerciseScreenTest, Screenshot)
{
    // Skipped unless the folder variable is set; WORDWELL_THEME=dark switches to the dark theme,
    // and the file names record which theme was used.
    const QString folder = qEnvironmentVariable("WORDWELL_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "WORDWELL_SCREENSHOT_DIR is not set";
    const bool dark = qEnvironmentVariable("WORDWELL_THEME") == QStringLiteral("dark");
    AppTheme::apply(*qApp, dark);
    const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
    MatchExerciseScreen* screen =
        show(matchLesson(R"("on_mistake_reveal":true,"reveal_period":0,)",
                         R"({"question":"","left_items":["hola","adiós","gracias","por favor"],
            "right_items":["hello","goodbye","thank you","please","good night"]})"));
    dragChipTo(chip(screen, "hello"), screen->dropBoxes()[0]);
    dragChipTo(chip(screen, "please"), screen->dropBoxes()[1]);
    // "thank you" is picked with the keyboard, so the first shot shows a selected chip next to two
    // placed words.
    chip(screen, "thank you")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(chip(screen, "thank you"), Qt::Key_Space);
    QTest::qWait(20);
    EXPECT_TRUE(navigator.grab().save(QDir(folder).filePath("match_answering_" + theme + ".png")));

    // Space on the third box places the selected "thank you"; "goodbye" is then dragged to the
    // fourth box, and the second shot is taken while it hovers there.
    QTest::keyClick(screen->dropBoxes()[2], Qt::Key_Space);
    dragChipTo(chip(screen, "goodbye"), screen->dropBoxes()[3], [&] {
        EXPECT_TRUE(navigator.grab().save(QDir(folder).filePath("match_dragging_" + theme + ".png")));
    });
    // "please" and "goodbye" sit in each other's rows, so the check is wrong and, with
    // on_mistake_reveal on, the third shot shows the revealed answer.
    QTest::mouseClick(screen->checkButton(), Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_TRUE(navigator.grab().save(QDir(folder).filePath("match_revealed_" + theme + ".png")));
    // Goes back to the light theme so that later tests do not inherit the dark one.
    AppTheme::apply(*qApp, false);
}

} // namespace
