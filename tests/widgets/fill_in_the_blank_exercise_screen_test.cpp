/*
 * Drives the fill-in-the-blank exercise screen through a fixture that builds a one-exercise lesson
 * from JSON fragments and pushes the screen onto a navigator. Each test passes exercise settings
 * and a questions array as raw JSON text. The settings strings start with a comma so they can
 * follow the fixture's own fields. Each test then types into the answer field, presses the check
 * button and reads back the banner, the stored score, the speech log, the navigator depth or the
 * question index. Cases covered: answer matching, keyboard submission, reveal-after-mistake
 * timing, speaking questions, finishing, leaving mid-pause, exam mode, an empty exercise and
 * picture paths.
 */
#include "exercise_screen_fixture.h"

#include "screens/fill_in_the_blank_exercise_screen.h"
#include "widgets/question_card.h"
#include "widgets/question_image.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QToolButton>

namespace {
class FillInTheBlankTest : public ExerciseScreenFixture {
protected:
    // Builds lesson "fill" and keeps the shared pointer in the member so the lesson lives as long
    // as the test. It then opens the screen on it. lessonKeys carries lesson-level fields such as
    // the exam flag.
    FillInTheBlankExerciseScreen* openFill(const QString& settings, const QString& questions,
                                           const QString& lessonKeys = QString())
    {
        lesson = lessonWithExercise("fill", settings, questions, lessonKeys);
        return open<FillInTheBlankExerciseScreen>(lesson);
    }

    // Clearing first means a second call on the same screen replaces the text rather than
    // appending to it.
    static void answer(FillInTheBlankExerciseScreen* screen, const QString& text)
    {
        // Typed as one insertion: QTest's key clicks know only ASCII.
        screen->answerField()->clear();
        screen->answerField()->insert(text);
        click(screen->checkButton());
    }

    // Looked up by object name each time, so it reflects whatever the screen shows at that moment.
    static QLabel* correctAnswerLine(QWidget* screen) { return child<QLabel>(screen, "correctAnswerLine"); }

    std::shared_ptr<Lesson> lesson;
};

TEST_F(FillInTheBlankTest, AnswersAreTrimmedAndComparedWithoutCaseAgainstEveryAcceptedAnswer)
{
    struct Case {
        QString stored;
        QString typed;
        bool correct;
    };
    // The typed text is trimmed, but the stored one is not. So stored "hello " never equals typed
    // "hello ", which trims to "hello". Case folding also covers accented letters, any entry of a
    // stored list may match, and a question without hidden_answer matches nothing.
    const QList<Case> cases{
        {QStringLiteral(R"("hidden_answer":"hello")"), QStringLiteral("  Hello "), true},
        {QStringLiteral(R"("hidden_answer":"hello ")"), QStringLiteral("hello "), false},  // the stored text is not trimmed
        {QStringLiteral(R"("hidden_answer":"ÉTÉ")"), QStringLiteral("été"), true},
        {QStringLiteral(R"("hidden_answer":["colour","color"])"), QStringLiteral("Color"), true},
        {QStringLiteral(R"("hidden_answer":["colour","color"])"), QStringLiteral("colr"), false},
        {QString(), QStringLiteral("anything"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.stored + QStringLiteral(" / ") + c.typed).toStdString());
        // With no stored part the comma is dropped, so the JSON stays valid, e.g.
        // [{"question":"q"}] instead of [{"question":"q",}].
        const QString comma = c.stored.isEmpty() ? QString() : QStringLiteral(",");
        // A long correct_answer_delay keeps the screen on the judged question while the checks
        // below read its state.
        auto* screen = openFill(QStringLiteral(R"(,"correct_answer_delay":5000)"),
                                QStringLiteral(R"([{"question":"q"%1%2}])").arg(comma, c.stored));
        answer(screen, c.typed);
        EXPECT_EQ(bannerText(screen), c.correct ? ui("feedback_correct") : ui("feedback_incorrect_fill_in_the_blank"));
        // Lesson "L", exercise 0: one point only for a correct case.
        EXPECT_EQ(StorageService::instance().getExerciseScore(QStringLiteral("L"), 0), c.correct ? 1 : 0);
        EXPECT_FALSE(screen->checkButton()->isVisible()) << "judged once";
        EXPECT_FALSE(screen->answerField()->isEnabled());
        // Popping the screen gives every case a freshly opened one.
        navigator.pop();
    }
}

TEST_F(FillInTheBlankTest, TheCheckButtonNeedsTextAndOnlyItSubmits)
{
    // The answer field takes focus on open, and the check button starts disabled because the field
    // is empty.
    auto* screen = openFill(QString(), QStringLiteral(R"([{"question":"q","hidden_answer":"a"}])"));
    EXPECT_TRUE(screen->answerField()->hasFocus());
    EXPECT_FALSE(screen->checkButton()->isEnabled());
    // Spaces alone keep the button disabled, so enablement looks at the trimmed text.
    QTest::keyClicks(screen->answerField(), QStringLiteral("   "));
    EXPECT_FALSE(screen->checkButton()->isEnabled());
    QTest::keyClicks(screen->answerField(), QStringLiteral("a"));
    EXPECT_TRUE(screen->checkButton()->isEnabled());
    QTest::keyClick(screen->answerField(), Qt::Key_Return);
    EXPECT_EQ(bannerText(screen), QString()) << "Enter does not submit";
    // Keyboard users reach the check button with Tab and press it with Space.
    QTest::keyClick(screen->answerField(), Qt::Key_Tab);
    // Asserted so the Space below cannot land on some other widget.
    ASSERT_TRUE(screen->checkButton()->hasFocus());
    QTest::keyClick(screen->checkButton(), Qt::Key_Space);
    EXPECT_EQ(bannerText(screen), ui("feedback_correct"));
}

TEST_F(FillInTheBlankTest, AWrongAnswerRevealedUntilNextKeepsTheFieldAndMovesOnWithTheButton)
{
    // reveal_period 0 leaves the revealed answer up until the next button is pressed.
    // on_mistake_play_tts speaks the correct answer.
    auto* screen = openFill(QStringLiteral(R"(,"on_mistake_reveal":true,"reveal_period":0,"on_mistake_play_tts":true)"),
                            QStringLiteral(R"([{"question":"Je ___ étudiant","hidden_answer":"suis"},
                                               {"question":"Tu ___","hidden_answer":"es"}])"));
    // "es" belongs to the second question, so it is wrong for the first.
    answer(screen, QStringLiteral("es"));
    EXPECT_EQ(bannerText(screen), ui("feedback_incorrect_fill_in_the_blank"));
    EXPECT_TRUE(correctAnswerLine(screen)->isVisible());
    EXPECT_EQ(correctAnswerLine(screen)->text(), ui("correct_answer_prefix") + QStringLiteral("suis"));
    EXPECT_TRUE(screen->answerField()->isVisible());
    EXPECT_FALSE(screen->answerField()->isEnabled());
    EXPECT_FALSE(screen->checkButton()->isVisible());
    EXPECT_EQ(spoken(), QStringList{QStringLiteral("suis")});
    // After a full second the screen still sits on question 0, showing that only the button moves
    // on.
    QTest::qWait(1000);
    ASSERT_TRUE(screen->nextButton()->isVisible());
    EXPECT_EQ(screen->loop().questionIndex(), 0);

    // Next clears the banner, the field and the revealed line, and re-enables the field for the
    // second question.
    click(screen->nextButton());
    QTest::qWait(10);
    EXPECT_EQ(screen->loop().questionIndex(), 1);
    EXPECT_EQ(bannerText(screen), QString());
    EXPECT_EQ(child<QLabel>(screen, "questionText")->text(), QStringLiteral("Tu ___"));
    EXPECT_TRUE(screen->answerField()->text().isEmpty());
    EXPECT_TRUE(screen->answerField()->isEnabled());
    EXPECT_FALSE(correctAnswerLine(screen)->isVisible());
}

TEST_F(FillInTheBlankTest, ARevealPeriodHidesTheFieldThenMovesOnByItself)
{
    // The first question has no hidden_answer, so any answer is wrong there. A 150 ms reveal
    // period hides the field and advances without a click.
    auto* screen = openFill(QStringLiteral(R"(,"on_mistake_reveal":true,"reveal_period":150)"),
                            QStringLiteral(R"([{"question":"q1"},{"question":"q2","hidden_answer":"b"}])"));
    answer(screen, QStringLiteral("x"));
    // Without a stored answer the line shows the prefix alone.
    EXPECT_EQ(correctAnswerLine(screen)->text(), ui("correct_answer_prefix"));
    EXPECT_FALSE(screen->answerField()->isVisible());
    EXPECT_FALSE(screen->nextButton()->isVisible());
    // The next button never shows in this mode; the question index moves by itself within the
    // two-second bound.
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen->loop().questionIndex() == 1; }, 2000));
    // A short wait lets the second question's widgets update before their visibility is read.
    QTest::qWait(10);
    EXPECT_TRUE(screen->answerField()->isVisible());
}

TEST_F(FillInTheBlankTest, QuestionsSpeakWithBlanksAsSpacesOnAutoplayAndTheSpeakerButton)
{
    auto* screen = openFill(QStringLiteral(R"(,"autoplay_tts_onload_question":true,"show_speaker_icon":true)"),
                            QStringLiteral(R"([{"question":"Je ___ français","hidden_answer":"parle"}])"));
    EXPECT_EQ(child<QLabel>(screen, "questionText")->text(), QStringLiteral("Je ___ français"));
    // Nothing is spoken synchronously on open; autoplay happens a moment later.
    EXPECT_TRUE(spoken().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !spoken().isEmpty(); }, 2000));
    // Each underscore of the blank becomes a space: "Je " + "   " + " français" gives five spaces
    // between the words.
    EXPECT_EQ(spoken(), QStringList{QStringLiteral("Je     français")});
    click(screen->card()->speakerButton());
    // The speaker button speaks the question a second time.
    EXPECT_EQ(spoken().size(), 2);
    // The first call to the speech double sets the language, es-ES here.
    EXPECT_EQ(environment.speech().calls.first(), QStringLiteral("language:es-ES"));
}

TEST_F(FillInTheBlankTest, TheLastAnswerClosesTheScreenWithTheScoreStored)
{
    auto* screen = openFill(QStringLiteral(R"(,"correct_answer_delay":0)"),
                            QStringLiteral(R"([{"question":"a","hidden_answer":"1"},{"question":"b","hidden_answer":"2"}])"));
    // The QPointer nulls itself once the screen is deleted, which is how closing is checked.
    const QPointer<QWidget> guard = screen;
    answer(screen, QStringLiteral("1"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen->loop().questionIndex() == 1; }, 1000));
    answer(screen, QStringLiteral("2"));
    // A depth of 1 means the exercise screen has left the navigator after the last answer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return navigator.depth() == 1; }, 1000));
    // Both answers were correct, so 2 is stored.
    EXPECT_EQ(StorageService::instance().getExerciseScore(QStringLiteral("L"), 0), 2);
    // The short wait lets the screen's deletion finish before the guard is read.
    QTest::qWait(10);
    EXPECT_TRUE(guard.isNull());
}

TEST_F(FillInTheBlankTest, LeavingDuringThePauseStopsEverythingPending)
{
    // Leaving happens within the 50 ms pause before question "b" would load and autoplay.
    auto* screen = openFill(QStringLiteral(R"(,"correct_answer_delay":50,"autoplay_tts_onload_question":true)"),
                            QStringLiteral(R"([{"question":"a","hidden_answer":"1"},{"question":"b","hidden_answer":"2"}])"));
    answer(screen, QStringLiteral("1"));
    navigator.goBack();
    // The 700 ms wait runs well past the pause. An empty speech log then shows that no queued step
    // ran after going back.
    QTest::qWait(700);
    EXPECT_EQ(navigator.depth(), 1);
    EXPECT_TRUE(spoken().isEmpty());
    // The first answer's point was stored before leaving and is kept.
    EXPECT_EQ(StorageService::instance().getExerciseScore(QStringLiteral("L"), 0), 1) << "what was recorded stays";
}

TEST_F(FillInTheBlankTest, DuringAnExamAWrongAnswerIsWrittenDownAndNothingIsStored)
{
    // The lesson-level "is_exam" field is passed through lessonKeys.
    lesson = lessonWithExercise("fill", QStringLiteral(R"(,"correct_answer_delay":5000)"),
                                QStringLiteral(R"([{"question":"Je ___ étudiant","hidden_answer":"suis"}])"),
                                QStringLiteral(R"(,"is_exam":true)"));
    ExamProvider::instance().startExam(lesson, QStringLiteral("Ann"));
    auto* screen = open<FillInTheBlankExerciseScreen>(lesson);
    // Surrounding spaces are trimmed before the answer is written into the exam's mistake line.
    answer(screen, QStringLiteral(" es "));
    // Format: question, then " - Your answer: " with the trimmed typed text, then ", Correct
    // answer: " with the stored one.
    EXPECT_EQ(ExamProvider::instance().mistakes(),
              QStringList{QStringLiteral("Je ___ étudiant - Your answer: es, Correct answer: suis")});
    // In an exam the exercise score stays 0, and the exam score also stays 0 after a wrong answer.
    EXPECT_EQ(StorageService::instance().getExerciseScore(QStringLiteral("L"), 0), 0);
    EXPECT_EQ(ExamProvider::instance().score(), 0);
}

TEST_F(FillInTheBlankTest, AnExerciseWithoutQuestionsShowsAnEmptyStateAndGoesBack)
{
    // An empty questions array builds no answer field, only the empty-state text.
    auto* screen = openFill(QString(), QStringLiteral("[]"));
    auto* text = child<QLabel>(screen, "emptyExerciseText");
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isVisible());
    EXPECT_EQ(screen->answerField(), nullptr);
    navigator.goBack();
    EXPECT_EQ(navigator.depth(), 1);
}

TEST_F(FillInTheBlankTest, ARelativePictureComesFromTheOpenedLessonSetFolderOnly)
{
    const QString question = QStringLiteral(R"([{"question":"q","hidden_answer":"a","image":"pics/cat.png"}])");
    // Before any lesson set folder is loaded, the relative image path yields no picture.
    auto* builtIn = openFill(QString(), question);
    EXPECT_FALSE(builtIn->card()->image()->hasPicture());
    navigator.pop();

    // Builds a set folder with en/ui.json copied from the app resources and a 40×30 red picture at
    // the path the question names.
    const QString folder = QDir(environment.root()).filePath(QStringLiteral("set"));
    QDir().mkpath(folder + QStringLiteral("/en"));
    QDir().mkpath(folder + QStringLiteral("/pics"));
    QFile::copy(QStringLiteral(":/assets/en/ui.json"), folder + QStringLiteral("/en/ui.json"));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(folder + QStringLiteral("/pics/cat.png")));
    // Loading the folder makes it the opened set that relative image paths resolve against.
    LocalizationService::instance().load(folder);

    auto* fromFolder = openFill(QString(), question);
    ASSERT_TRUE(fromFolder->card()->image()->hasPicture());
    EXPECT_EQ(fromFolder->card()->image()->pixmap().size(), QSize(40, 30));
    navigator.pop();

    // "../set/pics/cat.png" climbs out and back into the same folder, so it still lands inside the
    // set.
    auto* outside = openFill(QString(), QStringLiteral(R"([{"question":"q","image":"../set/pics/cat.png"}])"));
    EXPECT_TRUE(outside->card()->image()->hasPicture()) << "a path that resolves inside the set is fine";
    navigator.pop();
    // A path that resolves outside the set folder yields no picture.
    auto* escaping = openFill(QString(), QStringLiteral(R"([{"question":"q","image":"../../etc/passwd"}])"));
    EXPECT_FALSE(escaping->card()->image()->hasPicture());
}
}  // namespace

namespace {
TEST_F(FillInTheBlankTest, EscapeInTheAnswerFieldGoesBack)
{
    auto* screen = openFill(QString(), QStringLiteral(R"([{"question":"q","hidden_answer":"a"}])"));
    // The short wait lets the initial focus settle before it is asserted.
    QTest::qWait(10);
    ASSERT_TRUE(screen->answerField()->hasFocus());
    QTest::keyClick(screen->answerField(), Qt::Key_Escape);
    EXPECT_EQ(navigator.depth(), 1);
}
}  // namespace
