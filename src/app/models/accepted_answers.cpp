/*
 * Works out, from a question's hiddenAnswer and hiddenAnswers, the list of answers it accepts, the
 * text shown as correct and the text spoken; matchesIgnoringCase checks an answer against the list
 * that of() builds.
 */
#include "models/accepted_answers.h"

#include "models/question.h"

QStringList AcceptedAnswers::of(const Question& question)
{
    QStringList answers;
    if (question.hiddenAnswer)
        answers.append(*question.hiddenAnswer);
    if (question.hiddenAnswers)
        answers.append(*question.hiddenAnswers);
    // A question with neither field yields one empty text, so an empty answer is judged right for
    // it.
    if (answers.isEmpty())
        answers.append(QString());
    return answers;
}

std::optional<QString> AcceptedAnswers::shown(const Question& question)
{
    if (question.hiddenAnswer)
        return question.hiddenAnswer;
    // A present but empty hiddenAnswers counts as no answer here, giving nullopt rather than an
    // empty join.
    if (question.hiddenAnswers && !question.hiddenAnswers->isEmpty())
        return question.hiddenAnswers->join(QStringLiteral(" / "));
    return std::nullopt;
}

std::optional<QString> AcceptedAnswers::spoken(const Question& question)
{
    if (question.hiddenAnswer)
        return question.hiddenAnswer;
    if (question.hiddenAnswers && !question.hiddenAnswers->isEmpty())
        return question.hiddenAnswers->first();
    return std::nullopt;
}

bool AcceptedAnswers::matchesIgnoringCase(const Question& question, const QString& answer)
{
    // Both sides go through toLower, so "Haus" matches "haus"; nothing is trimmed.
    const QString lowered = answer.toLower();
    for (const QString& accepted : of(question)) {
        if (accepted.toLower() == lowered)
            return true;
    }
    return false;
}
