#include "screens/fill_in_the_blank_exercise_screen.h"

#include "models/accepted_answers.h"
#include "models/question.h"

FillInTheBlankExerciseScreen::FillInTheBlankExerciseScreen(std::shared_ptr<Lesson> lesson, const Exercise& exercise,
                                                           QWidget* parent)
    : TypedAnswerExerciseScreen(std::move(lesson), exercise, QuestionLoop::ScoreReset::UnlessXpOrExam, parent)
{
    setObjectName(QStringLiteral("fillInTheBlankExerciseScreen"));
}

std::optional<QString> FillInTheBlankExerciseScreen::shownQuestionText(const Question& question) const
{
    return question.question;
}

QString FillInTheBlankExerciseScreen::spokenQuestion(const Question& question) const { return question.question; }

QString FillInTheBlankExerciseScreen::mistakeText(const Question& question, const QString& trimmedAnswer) const
{
    return question.question + QStringLiteral(" - Your answer: ") + trimmedAnswer + QStringLiteral(", Correct answer: ")
           + AcceptedAnswers::shown(question).value_or(QString());
}

// With a reveal period the answer field makes way for the revealed answer; when the learner
// moves on by hand it stays in view, disabled, beside it.
bool FillInTheBlankExerciseScreen::keepsAnswerFieldWhileRevealing() const
{
    return loop().exercise().revealPeriod == 0;
}
