/*
 * Holds a rearrange question. words_ is the sentence split at single spaces, bank_ holds the words
 * in the order shown, and remaining_ counts the copies of each word still to be chosen. choose()
 * and removeAt() move words between those counts and the growing sentence_. The checks compare the
 * joined sentence with the accepted answers, ignoring case and surrounding blanks.
 */
#include "services/rearrange_board.h"

#include "models/accepted_answers.h"
#include "services/fresh_shuffle.h"

namespace {
// Only case and leading or trailing blanks are ignored; spacing inside the text must match.
QString normalised(const QString& text) { return text.toLower().trimmed(); }
}  // namespace

RearrangeBoard::RearrangeBoard(const Question& question)
    : RearrangeBoard(question, FreshShuffle::shuffled(wordsOf(question.textToScramble)))
{
}

RearrangeBoard::RearrangeBoard(const Question& question, QStringList bank)
    : question_(question), words_(wordsOf(question.textToScramble)), bank_(std::move(bank))
{
    // Duplicates add up: "the cat the" gives the→2 and cat→1.
    for (const QString& word : std::as_const(words_))
        ++remaining_[word];
}

QStringList RearrangeBoard::wordsOf(const std::optional<QString>& sentence)
{
    if (!sentence)
        return {};
    // KeepEmptyParts keeps an empty word for each doubled space. For example, "a  b" gives "a",
    // "", "b", and the empty word is counted like any other.
    return sentence->split(QLatin1Char(' '), Qt::KeepEmptyParts);
}

bool RearrangeBoard::choose(const QString& word)
{
    if (!isActive(word))
        return false;
    --remaining_[word];
    sentence_.append(word);
    return true;
}

bool RearrangeBoard::removeAt(int position)
{
    if (position < 0 || position >= sentence_.size())
        return false;
    // The removed word goes back to its count, and the words after it shift one place left.
    ++remaining_[sentence_.takeAt(position)];
    return true;
}

bool RearrangeBoard::canCheck() const
{
    // Every copy must be placed. A question without a sentence has no counts and can be checked at
    // once.
    for (const int count : remaining_) {
        if (count > 0)
            return false;
    }
    return true;
}

QString RearrangeBoard::answer() const { return sentence_.join(QLatin1Char(' ')); }

// Lessons read from JSON always carry an answer when they have a sentence; a question built
// otherwise may give neither, and then its own sentence is the answer.
bool RearrangeBoard::givesOwnAnswer() const
{
    // A present hiddenAnswer counts even when empty, but an empty hiddenAnswers list does not.
    return question_.hiddenAnswer || (question_.hiddenAnswers && !question_.hiddenAnswers->isEmpty());
}

QStringList RearrangeBoard::acceptedAnswers() const
{
    if (givesOwnAnswer())
        return AcceptedAnswers::of(question_);
    // Without given answers, the scrambled sentence itself is the only accepted answer.
    return {question_.textToScramble.value_or(QString())};
}

QString RearrangeBoard::expectedText() const
{
    if (givesOwnAnswer())
        return AcceptedAnswers::shown(question_).value_or(QString());
    return question_.textToScramble.value_or(QString());
}

std::optional<QString> RearrangeBoard::spokenAnswer() const
{
    const QString spoken = givesOwnAnswer() ? AcceptedAnswers::spoken(question_).value_or(QString())
                                            : question_.textToScramble.value_or(QString());
    // An empty text gives no speech.
    if (spoken.isEmpty())
        return std::nullopt;
    return spoken;
}

bool RearrangeBoard::isCorrect() const
{
    // Example: a built "The Cat sat" matches an accepted " the cat sat ", since both normalise to
    // "the cat sat".
    const QString given = normalised(answer());
    for (const QString& accepted : acceptedAnswers()) {
        if (normalised(accepted) == given)
            return true;
    }
    return false;
}

QString RearrangeBoard::mistakeText() const
{
    return QStringLiteral("For \"%1\", you answered \"%2\", but the correct answer is \"%3\".")
        .arg(question_.question, answer(), expectedText());
}
