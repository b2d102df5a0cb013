/*
 * Tests for the rearrange exercise screen. Each test builds a lesson from JSON, pushes the screen
 * onto the fixture's navigator and drives it with simulated clicks and key presses. It then checks
 * the word bank, the sentence being built, the check and next buttons, the feedback banner, the
 * stored exercise score, the exam record and what was spoken. The helpers find bank buttons by
 * their word and read the sentence back in display order, so the assertions can talk in words
 * rather than widgets.
 */
#include "exercise_screen_fixture.h"

#include "app_theme.h"
#include "io/json_document.h"
#include "models/lesson.h"
#include "providers/exam_provider.h"
#include "screens/rearrange_exercise_screen.h"
#include "services/localization_service.h"
#include "services/storage_service.h"
#include "support/test_environment.h"
#include "widgets/feedback_banner.h"
#include "widgets/navigator.h"
#include "widgets/word_pill_button.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

// Readable failure messages for Qt strings (and, through them, string lists).
static void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// A lesson whose first exercise is a rearrange exercise with the given settings and questions;
// a second exercise keeps an exam running after the first is done.
std::shared_ptr<Lesson> lessonWith(const QString& settings, const QString& questions, bool exam = false)
{
    // The %1, %2 and %3 placeholders are filled in a single arg() call: the exam flag, then the
    // settings fragment spliced in as extra keys of the first exercise, then the body of its
    // questions array. A multi-argument arg() replaces all three in one pass, so a percent sign
    // inside the settings or questions is not substituted again.
    const QString json = QStringLiteral(R"({"lesson_id":"words","lesson_name":"Words","is_exam":%1,"exercises":[
        {"title":"Build it","type":"rearrange",%2,"questions":[%3]},
        {"title":"Other","type":"rearrange","questions":[]}]})")
                             .arg(exam ? QStringLiteral("true") : QStringLiteral("false"), settings, questions);
    // The lesson is shared because both the screen and the exam provider take it as a shared
    // pointer.
    return std::make_shared<Lesson>(Lesson::fromJson(JsonDocument::parse(json.toUtf8()), std::nullopt));
}

// The underscore is shown as is in the question label, but the autoplay test expects it spoken as
// a space. "the" appears twice, so two bank buttons carry the same word.
const QString kCatQuestion =
    QStringLiteral(R"({"question":"Order_the words","text_to_scramble":"the cat saw the dog"})");

class RearrangeExerciseScreenTest : public ExerciseScreenFixture {
protected:
    // Only the lesson's first exercise is opened. The 20 ms wait lets layout and queued events run
    // before a test asserts anything. The returned pointer dangles once the screen closes, so
    // tests that wait for the close hold it in a QPointer.
    RearrangeExerciseScreen* show(const std::shared_ptr<Lesson>& lesson)
    {
        auto* screen = new RearrangeExerciseScreen(lesson, lesson->exercises.at(0));
        navigator.push(screen);
        navigator.resize(900, 700);
        navigator.show();
        QTest::qWait(20);
        return screen;
    }

    // Clicks the first enabled bank button offering `word`.
    static void clickBankWord(RearrangeExerciseScreen* screen, const QString& word)
    {
        for (WordPillButton* button : screen->bankButtons()) {
            // A placed copy is disabled, so requiring isEnabled makes the loop fall through to the
            // next button with the same word.
            if (button->word() == word && button->isEnabled()) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        // ADD_FAILURE is non-fatal: the test carries on, and a word that was not found shows up in
        // later expectations too.
        ADD_FAILURE() << "no enabled bank button for " << word.toStdString();
    }
    static void clickBankWords(RearrangeExerciseScreen* screen, const QStringList& words)
    {
        for (const QString& word : words)
            clickBankWord(screen, word);
    }
    // Returns the placed words in sentence order, and also checks that each placed button is
    // actually shown.
    static QStringList sentence(RearrangeExerciseScreen* screen)
    {
        QStringList words;
        for (const WordPillButton* button : screen->sentenceButtons()) {
            EXPECT_TRUE(button->isVisible());
            words.append(button->word());
        }
        return words;
    }
    // Which bank buttons offering `word` can be tapped.
    static QList<bool> bankEnabled(RearrangeExerciseScreen* screen, const QString& word)
    {
        QList<bool> enabled;
        for (const WordPillButton* button : screen->bankButtons()) {
            if (button->word() == word)
                enabled.append(button->isEnabled());
        }
        return enabled;
    }
    // Used after judging to prove that both the bank and the sentence are frozen.
    static bool anyWordButtonEnabled(RearrangeExerciseScreen* screen)
    {
        for (const WordPillButton* button : screen->bankButtons() + screen->sentenceButtons()) {
            if (button->isEnabled())
                return true;
        }
        return false;
    }
};

TEST_F(RearrangeExerciseScreenTest, BuildingTheSentenceByClicksIsJudgedRightAndStored)
{
    // The score is preset to 5 so the test can see that opening a non-exam lesson resets it to 0.
    StorageService::instance().setExerciseScore(QStringLiteral("words"), 0, 5);
    // Two identical questions and a 150 ms delay let the test watch a correct answer advance by
    // itself to the second question.
    RearrangeExerciseScreen* screen = show(lessonWith(QStringLiteral(R"("correct_answer_delay":150)"),
                                                      kCatQuestion + QStringLiteral(",") + kCatQuestion));
    EXPECT_EQ(StorageService::instance().getExerciseScore(QStringLiteral("words"), 0), 0) << "opening resets the score";
    EXPECT_EQ(screen->questionLabel()->text(), QStringLiteral("Order_the words"));
    // One bank button per word, so the duplicate "the" gives two of the five.
    ASSERT_EQ(screen->bankButtons().size(), 5);
    EXPECT_TRUE(screen->checkButton()->isVisible());
    EXPECT_EQ(screen->checkButton()->text(), ui("check_answer_button"));
    EXPECT_FALSE(screen->checkButton()->isEnabled());
    EXPECT_FALSE(screen->nextButton()->isVisible());

    // Both "the" buttons stay tappable until both copies are placed.
    clickBankWords(screen, {"the", "cat", "saw"});
    EXPECT_EQ(bankEnabled(screen, QStringLiteral("the")), (QList<bool>{true, true}));
    // This places the second "the", so both copies are used up and both buttons are disabled.
    clickBankWord(screen, QStringLiteral("the"));
    EXPECT_EQ(bankEnabled(screen, QStringLiteral("the")), (QList<bool>{false, false}));
    EXPECT_EQ(bankEnabled(screen, QStringLiteral("cat")), QList<bool>{false});
    EXPECT_EQ(sentence(screen), (QStringList{"the", "cat", "saw", "the"}));
    // Four of five words are placed; the check button waits until every bank word is in the
    // sentence.
    EXPECT_FALSE(screen->checkButton()->isEnabled());

    // Tapping a placed word takes it out of that position only and offers it again.
    QTest::mouseClick(screen->sentenceButtons().at(1), Qt::LeftButton);
    EXPECT_EQ(sentence(screen), (QStringList{"the", "saw", "the"}));
    EXPECT_EQ(bankEnabled(screen, QStringLiteral("cat")), QList<bool>{true});
    EXPECT_EQ(bankEnabled(screen, QStringLiteral("the")), (QList<bool>{false, false}));
    QTest::mouseClick(screen->sentenceButtons().at(1), Qt::LeftButton);
    QTest::mouseClick(screen->sentenceButtons().at(1), Qt::LeftButton);
    EXPECT_EQ(sentence(screen), (QStringList{"the"}));
    // This rebuilds "the cat saw the"; check stays off until "dog" completes the sentence.
    clickBankWords(screen, {"cat", "saw", "the"});
    EXPECT_FALSE(screen->checkButton()->isEnabled());
    clickBankWord(screen, QStringLiteral("dog"));
    ASSERT_TRUE(screen->checkButton()->isEnabled());
    EXPECT_FALSE(screen->banner()->isVisible());

    // A right answer raises the score from 0 to 1. The next button stays hidden because the screen
    // advances on its own after correct_answer_delay.
    QTest::mouseClick(screen->checkButton(), Qt::LeftButton);
    EXPECT_TRUE(screen->banner()->isVisible());
    EXPECT_TRUE(screen->banner()->isCorrect());
    EXPECT_EQ(screen->banner()->text(), ui("feedback_correct"));
    EXPECT_FALSE(screen->checkButton()->isVisible()) << "a question is judged once";
    EXPECT_FALSE(screen->nextButton()->isVisible());
    EXPECT_FALSE(screen->correctAnswerLine()->isVisible());
    EXPECT_FALSE(anyWordButtonEnabled(screen));
    EXPECT_EQ(StorageService::instance().getExerciseScore(QStringLiteral("words"), 0), 1);
    EXPECT_TRUE(spoken().isEmpty()) << "no autoplay asked for";

    // After the pause the second question comes with a fresh bank and its own check button.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->loop().questionIndex() == 1; }, 1000));
    QTest::qWait(10);
    EXPECT_FALSE(screen->banner()->isVisible());
    EXPECT_TRUE(sentence(screen).isEmpty());
    EXPECT_EQ(screen->bankButtons().size(), 5);
    EXPECT_TRUE(screen->checkButton()->isVisible());
    EXPECT_FALSE(screen->checkButton()->isEnabled());
}

TEST_F(RearrangeExerciseScreenTest, ARevealedWrongAnswerShowsAndSpeaksTheAnswerAndWaitsForNext)
{
    // The preset 3 must read 0 afterwards: opening resets it, and a wrong answer adds nothing.
    StorageService::instance().setExerciseScore(QStringLiteral("words"), 0, 3);
    // The screen deletes itself after the last question, so it is held in a QPointer that becomes
    // null when that happens.
    const QPointer<RearrangeExerciseScreen> screen = show(lessonWith(
        QStringLiteral(R"("on_mistake_reveal":true,"reveal_period":0,"on_mistake_play_tts":true,"autoplay_tts_onload_question":true)"),
        kCatQuestion));
    // Autoplay says the question with "_" as a space.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !spoken().isEmpty(); }, 1500));
    EXPECT_EQ(spoken(), QStringList{"Order the words"});

    // Starting with "cat" makes the order wrong.
    clickBankWords(screen, {"cat", "the", "saw", "the", "dog"});
    QTest::mouseClick(screen->checkButton(), Qt::LeftButton);
    EXPECT_TRUE(screen->banner()->isVisible());
    EXPECT_FALSE(screen->banner()->isCorrect());
    EXPECT_EQ(screen->banner()->text(), ui("feedback_incorrect_rearrange"));
    EXPECT_TRUE(screen->correctAnswerLine()->isVisible());
    // The question has no hidden_answer, so the revealed text is the text that was scrambled.
    EXPECT_EQ(screen->correctAnswerLine()->text(), ui("correct_answer_prefix") + QStringLiteral("the cat saw the dog"));
    // The mistake speech comes after the autoplayed question, so both appear in order.
    EXPECT_EQ(spoken(), (QStringList{"Order the words", "the cat saw the dog"}));
    EXPECT_FALSE(screen->checkButton()->isVisible());
    EXPECT_FALSE(anyWordButtonEnabled(screen));
    ASSERT_TRUE(screen->nextButton()->isVisible());
    EXPECT_EQ(StorageService::instance().getExerciseScore(QStringLiteral("words"), 0), 0);

    // It waits without limit; the next-question button closes the screen after the last question.
    QTest::qWait(100);
    EXPECT_TRUE(screen->nextButton()->isVisible());
    QTest::mouseClick(screen->nextButton(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen.isNull(); }, 1000)) << "the last question closes the screen";
}

// Questions without words to place, or whose expected text is empty: what the check button and
// the reveal do then.
struct RevealCase {
    const char* name;
    const char* question;
    const char* placed;  // words clicked, space separated
    bool checkableAtOnce;
    bool correct;
    const char* revealed;  // after the prefix
    QStringList spoken;
};

// Names the row in gtest output instead of dumping the struct's bytes.
void PrintTo(const RevealCase& row, std::ostream* out) { *out << row.name; }

class RearrangeRevealTest : public RearrangeExerciseScreenTest, public ::testing::WithParamInterface<RevealCase> {};

TEST_P(RearrangeRevealTest, ChecksAndRevealsTheExpectedText)
{
    const RevealCase& row = GetParam();
    RearrangeExerciseScreen* screen = show(lessonWith(
        QStringLiteral(R"("on_mistake_reveal":true,"reveal_period":0,"on_mistake_play_tts":true)"),
        QString::fromUtf8(row.question)));
    EXPECT_EQ(screen->checkButton()->isEnabled(), row.checkableAtOnce);
    const QString placed = QString::fromUtf8(row.placed);
    // An empty string is skipped because splitting it gives one empty word, and that would look
    // for an empty-word button that does not exist.
    if (!placed.isEmpty())
        clickBankWords(screen, placed.split(QLatin1Char(' ')));
    // Every bank word has been placed at this point, so checking must now be possible.
    ASSERT_TRUE(screen->checkButton()->isEnabled());
    QTest::mouseClick(screen->checkButton(), Qt::LeftButton);
    EXPECT_EQ(screen->banner()->isCorrect(), row.correct);
    // With reveal on, the answer line and the next button appear only for a wrong answer.
    EXPECT_EQ(screen->correctAnswerLine()->isVisible(), !row.correct);
    EXPECT_EQ(screen->nextButton()->isVisible(), !row.correct);
    if (!row.correct) {
        EXPECT_EQ(screen->correctAnswerLine()->text(), ui("correct_answer_prefix") + QString::fromUtf8(row.revealed));
    }
    EXPECT_EQ(spoken(), row.spoken);
}

// These rows show the following. A question without text_to_scramble has an empty bank and is
// checkable at once. An empty or blank expected text matches the empty sentence. hidden_answer,
// when present, is the expected text instead of the scrambled one. The comparison ignores letter
// case and outer spaces, so "Hello world" matches "hello world ".
INSTANTIATE_TEST_SUITE_P(
    RearrangeExercise, RearrangeRevealTest,
    ::testing::Values(
        RevealCase{"NoWordsEmptyAnswerIsRight", R"({"question":"Nothing"})", "", true, true, "", {}},
        RevealCase{"NoWordsBlankAnswerIsRight", R"({"question":"Nothing","hidden_answer":"  "})", "", true, true, "", {}},
        RevealCase{"NoWordsRealAnswerIsWrong", R"({"question":"Nothing","hidden_answer":"hola"})", "", true, false,
                   "hola", {"hola"}},
        RevealCase{"CaseAndOuterSpaceDoNotCount",
                   R"({"question":"Q","text_to_scramble":"world Hello","hidden_answer":"hello world "})",
                   "Hello world", false, true, "", {}},
        // An empty expected text is shown but not spoken.
        RevealCase{"EmptyExpectedTextIsNotSpoken", R"({"question":"Q","text_to_scramble":"a","hidden_answer":""})",
                   "a", false, false, "", {}}),
    [](const ::testing::TestParamInfo<RevealCase>& info) { return std::string(info.param.name); });

TEST_F(RearrangeExerciseScreenTest, DuringAnExamAWrongAnswerIsRecordedAsAMistakeAndNothingIsStored)
{
    // The third argument makes this an exam lesson. A delay of 0 and no reveal setting mean a
    // wrong answer does not wait for a next press.
    const std::shared_ptr<Lesson> lesson = lessonWith(QStringLiteral(R"("correct_answer_delay":0)"),
                                                      QStringLiteral(R"({"question":"Say_it","text_to_scramble":"Hello  World"})"),
                                                      true);
    // The preset 4 must survive both the opening and the wrong answer, since an exam lesson
    // neither resets nor stores scores.
    StorageService::instance().setExerciseScore(QStringLiteral("words"), 0, 4);
    // The exam is started before the screen is shown, so the screen sees it running.
    ExamProvider::instance().startExam(lesson, QStringLiteral("Ann"));
    const QPointer<RearrangeExerciseScreen> screen = show(lesson);
    EXPECT_EQ(StorageService::instance().getExerciseScore(QStringLiteral("words"), 0), 4) << "no reset in an exam lesson";

    // "Hello  World" splits into three words with an empty one between the two spaces. Placing
    // "World", "" and "Hello" joins them as "World  Hello", which keeps the double space.
    clickBankWords(screen, {"World", "", "Hello"});
    QTest::mouseClick(screen->checkButton(), Qt::LeftButton);
    // The mistake quotes the raw question, underscore included, together with both texts as built
    // and expected.
    EXPECT_EQ(ExamProvider::instance().mistakes(),
              QStringList{R"(For "Say_it", you answered "World  Hello", but the correct answer is "Hello  World".)"});
    EXPECT_EQ(ExamProvider::instance().score(), 0);
    EXPECT_EQ(StorageService::instance().getExerciseScore(QStringLiteral("words"), 0), 4);

    // The last question done, the exercise counts as completed and the screen closes.
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen.isNull(); }, 1000));
    EXPECT_TRUE(ExamProvider::instance().isCompleted(QStringLiteral("words"), 0));
    // The exam keeps running because the lesson's second exercise is still open.
    EXPECT_TRUE(ExamProvider::instance().isRunning());
}

TEST_F(RearrangeExerciseScreenTest, WordsAreReachedAndTappedFromTheKeyboard)
{
    // The long delay keeps any judged question on screen while the keys are tested.
    RearrangeExerciseScreen* screen = show(lessonWith(QStringLiteral(R"("correct_answer_delay":1000)"),
                                                      QStringLiteral(R"({"question":"Q","text_to_scramble":"a  b"})")));
    // The window must be active for focus changes driven by key presses to take effect.
    navigator.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&navigator));

    // The empty word between the two spaces has a visible placeholder and a spoken name.
    ASSERT_EQ(screen->bankButtons().size(), 3);
    int emptyWords = 0;
    for (WordPillButton* button : screen->bankButtons()) {
        EXPECT_EQ(button->focusPolicy(), Qt::StrongFocus);
        if (button->word().isEmpty()) {
            ++emptyWords;
            EXPECT_FALSE(button->text().trimmed().isEmpty());
            EXPECT_EQ(button->accessibleName(), QStringLiteral("empty word"));
        } else {
            EXPECT_EQ(button->accessibleName(), button->word());
        }
    }
    EXPECT_EQ(emptyWords, 1);

    // Space places the focused word; focus then moves on to the next word, and to the check
    // button once every word is placed.
    EXPECT_EQ(QApplication::focusWidget(), screen->bankButtons().first());
    // Each Space places the focused bank word. The check button must stay disabled until the third
    // press places the last one.
    for (int press = 0; press < 3; ++press) {
        EXPECT_FALSE(screen->checkButton()->isEnabled());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    }
    EXPECT_EQ(screen->sentenceButtons().size(), 3);
    EXPECT_TRUE(screen->checkButton()->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), screen->checkButton());

    // Backwards from the check button the spent bank is skipped: the sentence's last word comes.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    // Every bank button is disabled by now, so Backtab passes over them.
    ASSERT_EQ(QApplication::focusWidget(), screen->sentenceButtons().last());
    // Space on a placed word takes it out. Focus moves to the word that is now last in the
    // sentence.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(screen->sentenceButtons().size(), 2);
    EXPECT_EQ(QApplication::focusWidget(), screen->sentenceButtons().last());
    EXPECT_FALSE(screen->checkButton()->isEnabled());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The removed word came from bank position 2, so that button is the only bank button enabled
    // again.
    EXPECT_EQ(QApplication::focusWidget(), screen->bankButtons().at(2)) << "the word given back is next in line";
}

// Saves pictures of the screen for a look by eye; runs only when WORDWELL_SCREENSHOT_DIR is set.
TEST_F(RearrangeExerciseScreenTest, Screenshot)
{
    const QString folder = qEnvironmentVariable("WORDWELL_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "set WORDWELL_SCREENSHOT_DIR to save screenshots";
    // The theme is applied before the screen is built, so its widgets are created with the chosen
    // colours.
    const bool dark = qEnvironmentVariable("WORDWELL_THEME") == QStringLiteral("dark");
    AppTheme::apply(*qApp, dark);
    const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
    RearrangeExerciseScreen* screen = show(lessonWith(
        QStringLiteral(R"("on_mistake_reveal":true,"reveal_period":0)"),
        QStringLiteral(R"({"question":"Put the words in the right order","text_to_scramble":"the cat saw the dog  in the garden yesterday evening"})")));
    clickBankWords(screen, {"the", "cat", "", "saw"});
    QTest::qWait(50);
    // save() returns false if the file cannot be written, which fails the test.
    ASSERT_TRUE(navigator.grab().save(QDir(folder).filePath(QStringLiteral("rearrange_answering_%1.png").arg(theme))));

    // The remaining words finish the bank but in the wrong order, so checking brings up the
    // revealed answer for the second picture.
    clickBankWords(screen, {"the", "the", "dog", "in", "garden", "yesterday", "evening"});
    QTest::mouseClick(screen->checkButton(), Qt::LeftButton);
    QTest::qWait(50);
    ASSERT_TRUE(navigator.grab().save(QDir(folder).filePath(QStringLiteral("rearrange_revealed_%1.png").arg(theme))));
}

}  // namespace
