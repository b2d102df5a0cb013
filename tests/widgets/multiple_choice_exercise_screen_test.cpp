/*
 * Tests the multiple-choice exercise screen, built from a lesson holding one "options" exercise.
 * openChoices builds that lesson from a settings fragment and a questions array, keeps it in
 * `lesson` and opens the screen on it. choice finds a button by its exact text, and greenChoices
 * lists the buttons whose "revealedRight" property is true. The tests cover how a tapped choice is
 * compared, revealing after a mistake, speech for listening questions, shuffling, button width and
 * keyboard use, a question without choices, and mistakes recorded during an exam.
 */
#include "exercise_screen_fixture.h"

#include "screens/multiple_choice_exercise_screen.h"
#include "widgets/question_card.h"

#include <QSet>
#include <QToolButton>

namespace {
class MultipleChoiceTest : public ExerciseScreenFixture {
protected:
    MultipleChoiceExerciseScreen* openChoices(const QString& settings, const QString& questions,
                                              const QString& lessonKeys = QString())
    {
        // The settings and lessonKeys fragments begin with a comma because they are spliced into
        // JSON that already has keys.
        lesson = lessonWithExercise("options", settings, questions, lessonKeys);
        return open<MultipleChoiceExerciseScreen>(lesson);
    }

    // Matches text exactly and with case, returning the first match or null.
    static QPushButton* choice(MultipleChoiceExerciseScreen* screen, const QString& text)
    {
        for (QPushButton* button : screen->choiceButtons()) {
            if (button->text() == text)
                return button;
        }
        return nullptr;
    }

    static QStringList greenChoices(MultipleChoiceExerciseScreen* screen)
    {
        QStringList texts;
        for (QPushButton* button : screen->choiceButtons()) {
            if (button->property("revealedRight").toBool())
                texts.append(button->text());
        }
        // Sorting makes the result independent of the shuffled button order.
        texts.sort();
        return texts;
    }

    std::shared_ptr<Lesson> lesson;
};

TEST_F(MultipleChoiceTest, TheTappedChoiceIsComparedWithoutCaseButWithItsSpaces)
{
    const QString question = QStringLiteral(R"([{"question":"animal?","hidden_answer":"dog","choices":["Dog","dog ","cat"]}])");
    // With "dog" as the hidden answer, "Dog" counts as right because case is ignored, while "dog "
    // is wrong because its trailing space counts.
    for (const auto& [tapped, correct] : {std::pair{QStringLiteral("Dog"), true}, std::pair{QStringLiteral("dog "), false},
                                          std::pair{QStringLiteral("cat"), false}}) {
        SCOPED_TRACE(tapped.toStdString());
        // A 5000 ms delay keeps the answered question on screen while its state is checked.
        auto* screen = openChoices(QStringLiteral(R"(,"correct_answer_delay":5000)"), question);
        ASSERT_EQ(screen->choiceButtons().size(), 3);
        click(choice(screen, tapped));
        EXPECT_EQ(bannerText(screen), correct ? ui("feedback_correct") : ui("feedback_incorrect_multiple_choice"));
        for (QPushButton* button : screen->choiceButtons())
            EXPECT_FALSE(button->isEnabled());
        EXPECT_EQ(StorageService::instance().getExerciseScore(QStringLiteral("L"), 0), correct ? 1 : 0);
        // Popping lets the next round open a fresh screen on a newly built lesson.
        navigator.pop();
    }
}

TEST_F(MultipleChoiceTest, RevealingTurnsEveryMatchingChoiceGreenAndWaitsForNext)
{
    auto* screen = openChoices(QStringLiteral(R"(,"on_mistake_reveal":true,"reveal_period":0,"on_mistake_play_tts":true)"),
                               QStringLiteral(R"([{"question":"dog = ?","hidden_answer":"chien","choices":["Chien","chat","CHIEN"]},
                                                  {"question":"cat = ?","hidden_answer":"chat","choices":["chat"]}])"));
    EXPECT_TRUE(greenChoices(screen).isEmpty());
    click(choice(screen, QStringLiteral("chat")));
    // A wrong tap with reveal on turns every choice matching "chien" green regardless of case,
    // here two of three.
    EXPECT_EQ(greenChoices(screen), (QStringList{QStringLiteral("CHIEN"), QStringLiteral("Chien")}));
    // The correct-answer line shows the hidden answer as written in the question, not one of the
    // choice spellings.
    EXPECT_EQ(child<QLabel>(screen, "correctAnswerLine")->text(), ui("correct_answer_prefix") + QStringLiteral("chien"));
    EXPECT_EQ(spoken(), QStringList{QStringLiteral("chien")});
    ASSERT_TRUE(screen->nextButton()->isVisible());
    click(choice(screen, QStringLiteral("Chien")));  // disabled: ignored
    // The banner still shows the first answer's verdict.
    EXPECT_EQ(bannerText(screen), ui("feedback_incorrect_multiple_choice"));
    click(screen->nextButton());
    QTest::qWait(10);
    // Next moves to the second question, whose buttons are enabled again.
    EXPECT_EQ(screen->shownChoices(), QStringList{QStringLiteral("chat")});
    EXPECT_TRUE(screen->choiceButtons().first()->isEnabled());
}

TEST_F(MultipleChoiceTest, AListeningQuestionShowsTheLoudspeakerAndSpeaksItsAnswer)
{
    auto* screen = openChoices(QStringLiteral(R"(,"autoplay_tts_onload_question":true,"show_speaker_icon":true)"),
                               QStringLiteral(R"([{"question":"📢","hidden_answer":"buenos_días","choices":["a","b"]}])"));
    EXPECT_EQ(child<QLabel>(screen, "questionText")->text(), QStringLiteral("📢"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !spoken().isEmpty(); }, 2000));
    click(screen->card()->speakerButton());
    // The underscore in the hidden answer is spoken as a space. One utterance comes from autoplay
    // and one from the speaker button.
    EXPECT_EQ(spoken(), (QStringList{QStringLiteral("buenos días"), QStringLiteral("buenos días")}));
}

TEST_F(MultipleChoiceTest, ChoicesAreShuffledAnewAndKeepTheirDuplicates)
{
    const QStringList choices{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                              QStringLiteral("e"), QStringLiteral("e")};
    QSet<QString> orders;
    // Eight fresh screens make it unlikely that every shuffle comes out the same. The sorted list
    // must equal the input, so both "e" entries stay.
    for (int run = 0; run < 8; ++run) {
        auto* screen = openChoices(QString(), QStringLiteral(R"([{"question":"q","hidden_answer":"a","choices":["a","b","c","d","e","e"]}])"));
        QStringList shown = screen->shownChoices();
        orders.insert(shown.join(QLatin1Char(',')));
        shown.sort();
        EXPECT_EQ(shown, choices);
        navigator.pop();
    }
    EXPECT_GT(orders.size(), 1);
}

TEST_F(MultipleChoiceTest, ChoicesAreFortyPercentOfTheWindowWideAndReachableByKeyboard)
{
    auto* screen = openChoices(QString(), QStringLiteral(R"([{"question":"q","hidden_answer":"a","choices":["a","b"]}])"));
    // 360 pixels is forty percent of a 900-pixel-wide window. After resizing to 1000 wide the
    // buttons follow, becoming 400.
    EXPECT_EQ(screen->choiceButtons().first()->width(), 360);
    navigator.resize(1000, 800);
    QTest::qWait(10);
    EXPECT_EQ(screen->choiceButtons().first()->width(), 400);
    QPushButton* focused = screen->choiceButtons().first();
    ASSERT_TRUE(focused->hasFocus());
    // Space on the first button, which has focus from the start, answers the question.
    QTest::keyClick(focused, Qt::Key_Space);
    EXPECT_FALSE(bannerText(screen).isEmpty());
}

TEST_F(MultipleChoiceTest, AQuestionWithoutChoicesOffersNothingToTap)
{
    auto* screen = openChoices(QString(), QStringLiteral(R"([{"question":"q","hidden_answer":"a","choices":[]}])"));
    EXPECT_TRUE(screen->choiceButtons().isEmpty());
    EXPECT_FALSE(screen->nextButton()->isVisible());
}

TEST_F(MultipleChoiceTest, DuringAnExamAWrongChoiceIsWrittenDown)
{
    lesson = lessonWithExercise("options", QStringLiteral(R"(,"correct_answer_delay":5000)"),
                                QStringLiteral(R"([{"question":"dog = ?","hidden_answer":"chien","choices":["chat","chien"]}])"),
                                QStringLiteral(R"(,"is_exam":true)"));
    // The exam is started on the same lesson object before the screen opens, so the wrong tap is
    // written into it.
    ExamProvider::instance().startExam(lesson, QStringLiteral("Ann"));
    auto* screen = open<MultipleChoiceExerciseScreen>(lesson);
    click(choice(screen, QStringLiteral("chat")));
    EXPECT_EQ(ExamProvider::instance().mistakes(),
              QStringList{QStringLiteral("Question: dog = ? - Your answer: chat, Correct answer: chien")});
}
}  // namespace
