/*
 * Fills in the hearing exercise's part of the typed-answer exercise flow. No question text is
 * shown, the accepted answer's spoken form is read aloud, and a mistake is recorded as the
 * question, the learner's trimmed answer and the answer's shown form.
 */
#include "screens/hearing_exercise_screen.h"

#include "models/accepted_answers.h"
#include "models/question.h"

HearingExerciseScreen::HearingExerciseScreen(std::shared_ptr<Lesson> lesson, const Exercise& exercise, QWidget* parent)
    : TypedAnswerExerciseScreen(std::move(lesson), exercise, QuestionLoop::ScoreReset::UnlessExam, parent)
{
    setObjectName(QStringLiteral("hearingExerciseScreen"));
}

std::optional<QString> HearingExerciseScreen::shownQuestionText(const Question& /*question*/) const
{
    // Nothing is shown, so the learner works from hearing alone.
    return std::nullopt;
}

QString HearingExerciseScreen::spokenQuestion(const Question& question) const
{
    // An item with no spoken form gives an empty string to speak.
    return AcceptedAnswers::spoken(question).value_or(QString());
}

QString HearingExerciseScreen::mistakeText(const Question& question, const QString& trimmedAnswer) const
{
    return QStringLiteral("Question: ") + question.question + QStringLiteral(" - Your answer: ") + trimmedAnswer
           + QStringLiteral(", Correct answer: ") + AcceptedAnswers::shown(question).value_or(QString());
}
