/*
 * Tests the hearing exercise screen through ExerciseScreenFixture. Each test builds a lesson with
 * a "hearing" exercise from JSON fragments, opens its screen, submits typed answers through the
 * field and the Check button, and then checks what follows: the feedback banner, the text passed
 * to speech, the revealed answer, or the mistake recorded during an exam.
 */
#include "exercise_screen_fixture.h"

#include "screens/hearing_exercise_screen.h"
#include "widgets/question_card.h"

#include <QLineEdit>
#include <QToolButton>

namespace {
class HearingTest : public ExerciseScreenFixture {
protected:
    // The settings and lessonKeys fragments used here all begin with a comma, so they are appended
    // after fields the fixture writes. The lesson stays in the member, and the screen opened on it
    // is returned.
    HearingExerciseScreen* openHearing(const QString& settings, const QString& questions, const QString& lessonKeys = QString())
    {
        lesson = lessonWithExercise("hearing", settings, questions, lessonKeys);
        return open<HearingExerciseScreen>(lesson);
    }

    // Inserts the text into the field and then presses Check, so one call submits one answer.
    static void answer(HearingExerciseScreen* screen, const QString& text)
    {
        screen->answerField()->insert(text);  // QTest's key clicks know only ASCII
        click(screen->checkButton());
    }

    // The lesson last opened. The exam test assigns it directly because the exam has to start
    // before the screen opens.
    std::shared_ptr<Lesson> lesson;
};

TEST_F(HearingTest, WhatIsHeardIsTypedAndJudgedLikeAFilledBlank)
{
    // One stored hidden_answer, what the learner types, and whether that counts as correct.
    struct Case {
        QString stored;
        QString typed;
        bool correct;
    };
    // Case and a trailing space do not matter: "guten morgen " matches "Guten Morgen", and
    // "Bis_Bald" matches "bis_bald". The underscore itself must be typed, so "bis bald" is judged
    // wrong.
    for (const Case& c : {Case{QStringLiteral("Guten Morgen"), QStringLiteral("guten morgen "), true},
                          Case{QStringLiteral("bis_bald"), QStringLiteral("bis bald"), false},
                          Case{QStringLiteral("bis_bald"), QStringLiteral("Bis_Bald"), true}}) {
        SCOPED_TRACE(c.typed.toStdString());
        // Each case opens a fresh screen with a single question whose hidden_answer is c.stored
        // and whose correct_answer_delay is 5000.
        auto* screen = openHearing(QStringLiteral(R"(,"correct_answer_delay":5000)"),
                                   QStringLiteral(R"([{"question":"Greeting","hidden_answer":"%1"}])").arg(c.stored));
        EXPECT_FALSE(child<QLabel>(screen, "questionText")->isVisible()) << "the text is heard, not shown";
        answer(screen, c.typed);
        EXPECT_EQ(bannerText(screen), c.correct ? ui("feedback_correct") : ui("feedback_incorrect_fill_in_the_blank"));
        // Popping the screen leaves the navigator clear before the next case opens its own screen.
        navigator.pop();
    }
}

TEST_F(HearingTest, TheSpeakerButtonSpeaksTheAnswerWithBlanksAsSpacesAndAutoplayStaysSilentWhenOff)
{
    auto* screen = openHearing(QStringLiteral(R"(,"show_speaker_icon":true)"),
                               QStringLiteral(R"([{"question":"Greeting","hidden_answer":"bis_bald"}])"));
    // Waits 600 ms without clicking anything, so an autoplay would have spoken by now. With
    // show_speaker_icon set and no autoplay, nothing is spoken.
    QTest::qWait(600);
    EXPECT_TRUE(spoken().isEmpty());
    click(screen->card()->speakerButton());
    EXPECT_EQ(spoken(), QStringList{QStringLiteral("bis bald")});
}

TEST_F(HearingTest, ARevealedWrongAnswerShowsTheHeardTextBesideTheDisabledField)
{
    // A wrong answer reveals the correct one for 100 ms, speaks it, and then moves on to the
    // second question.
    auto* screen = openHearing(QStringLiteral(R"(,"on_mistake_reveal":true,"reveal_period":100,"on_mistake_play_tts":true)"),
                               QStringLiteral(R"([{"question":"Greeting 1","hidden_answer":"Guten Tag"},
                                                  {"question":"Greeting 2","hidden_answer":"Hallo"}])"));
    // "gutten tag" differs from "Guten Tag" by one extra letter, which is enough to be judged
    // wrong.
    answer(screen, QStringLiteral("gutten tag"));
    EXPECT_EQ(child<QLabel>(screen, "correctAnswerLine")->text(), ui("correct_answer_prefix") + QStringLiteral("Guten Tag"));
    EXPECT_TRUE(screen->answerField()->isVisible());
    EXPECT_FALSE(screen->answerField()->isEnabled());
    EXPECT_EQ(spoken(), QStringList{QStringLiteral("Guten Tag")});
    // Once the reveal period ends, the loop must reach question index 1 within 2000 ms, and the
    // field is cleared for the new answer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen->loop().questionIndex() == 1; }, 2000));
    EXPECT_TRUE(screen->answerField()->text().isEmpty());
}

TEST_F(HearingTest, DuringAnExamAWrongAnswerIsWrittenDownWithItsQuestion)
{
    lesson = lessonWithExercise("hearing", QStringLiteral(R"(,"correct_answer_delay":5000)"),
                                QStringLiteral(R"([{"question":"Greeting 1","hidden_answer":"Guten Tag"}])"),
                                QStringLiteral(R"(,"is_exam":true)"));
    // The exam is started for the learner before the screen opens, so the wrong answer below is
    // recorded in ExamProvider.
    ExamProvider::instance().startExam(lesson, QStringLiteral("Ann"));
    auto* screen = open<HearingExerciseScreen>(lesson);
    answer(screen, QStringLiteral("gutten tag"));
    // One entry per wrong answer, combining the question, the typed text and the stored answer in
    // a single line.
    EXPECT_EQ(ExamProvider::instance().mistakes(),
              QStringList{QStringLiteral("Question: Greeting 1 - Your answer: gutten tag, Correct answer: Guten Tag")});
}
}  // namespace
