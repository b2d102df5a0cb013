/*
 * Holds one match question's board. The constructor pairs each row with the right item at the same
 * position and counts the bank copies of each word in remaining_. place() and remove() move words
 * between the bank and the rows. Each move changes remaining_ by one, so a word's remaining count
 * plus its placed copies always equals its copies in the bank. The checks compare placed_ with
 * correct_ row by row.
 */
#include "services/match_board.h"

#include "models/question.h"
#include "services/fresh_shuffle.h"

#include <algorithm>

MatchBoard::MatchBoard(QStringList leftItems, QStringList rightItems, QStringList bank)
    : leftItems_(std::move(leftItems)), bank_(std::move(bank))
{
    // Rows past the end of rightItems get no correct word. Right items beyond the last row get no
    // row but stay in the bank.
    for (qsizetype row = 0; row < leftItems_.size(); ++row)
        correct_.append(row < rightItems.size() ? std::optional<QString>(rightItems.at(row)) : std::nullopt);
    placed_.resize(leftItems_.size());
    // Duplicate words add up: a bank of "a", "a", "b" gives a→2 and b→1.
    for (const QString& word : std::as_const(bank_))
        ++remaining_[word];
}

MatchBoard MatchBoard::forQuestion(const Question& question)
{
    const QStringList right = question.rightItems.value_or(QStringList());
    // The bank is a shuffled copy of the same right items, so it holds exactly the words the rows
    // expect.
    return MatchBoard(question.leftItems.value_or(QStringList()), right, FreshShuffle::shuffled(right));
}

std::optional<QString> MatchBoard::placedWord(int row) const
{
    return isRow(row) ? placed_.at(row) : std::nullopt;
}

std::optional<QString> MatchBoard::correctWord(int row) const
{
    return isRow(row) ? correct_.at(row) : std::nullopt;
}

bool MatchBoard::canDrag(int entry) const
{
    return entry >= 0 && entry < bank_.size() && remaining(bank_.at(entry)) >= 1;
}

bool MatchBoard::place(int entry, int row)
{
    if (!canDrag(entry) || !isRow(row))
        return false;
    // The row is emptied first, so its old word is counted back before the new one is counted out.
    // If the only copy of the word already sits in this row, canDrag refuses the move above.
    remove(row);
    const QString& word = bank_.at(entry);
    placed_[row] = word;
    --remaining_[word];
    return true;
}

std::optional<QString> MatchBoard::remove(int row)
{
    if (!isRow(row) || !placed_.at(row))
        return std::nullopt;
    const std::optional<QString> word = placed_.at(row);
    ++remaining_[*word];
    placed_[row].reset();
    return word;
}

bool MatchBoard::bankIsUsedUp() const
{
    // Also true for an empty bank, since all_of over no counts holds.
    return std::all_of(remaining_.cbegin(), remaining_.cend(), [](int count) { return count == 0; });
}

bool MatchBoard::canCheck() const
{
    const bool allFilled =
        std::all_of(placed_.cbegin(), placed_.cend(), [](const auto& word) { return word.has_value(); });
    // Example: with 3 rows and a bank of 2 words, placing both uses up the bank, so checking is
    // allowed while row 3 stays empty.
    return allFilled || bankIsUsedUp();
}

// Exact comparison: case and white space count. A row without a correct word is right only
// while it stays empty.
bool MatchBoard::isRowRight(int row) const
{
    // Two empty optionals compare equal, and an empty one never equals a word; this gives the rule
    // stated above.
    return isRow(row) && placed_.at(row) == correct_.at(row);
}

bool MatchBoard::isCorrect() const
{
    for (int row = 0; row < rowCount(); ++row) {
        if (!isRowRight(row))
            return false;
    }
    return true;
}

QStringList MatchBoard::mistakes() const
{
    QStringList texts;
    for (int row = 0; row < rowCount(); ++row) {
        if (isRowRight(row))
            continue;
        // An empty row, or a row without a correct word, shows as empty quotes.
        texts.append(QStringLiteral("For \"%1\", you matched \"%2\", but the correct answer is \"%3\".")
                         .arg(leftItems_.at(row), placed_.at(row).value_or(QString()),
                              correct_.at(row).value_or(QString())));
    }
    return texts;
}

std::optional<QString> MatchBoard::revealSpeech() const
{
    QString text;
    for (int row = 0; row < rowCount(); ++row) {
        // Rows without a correct word are skipped. Two pairs give "dog matches perro. cat matches
        // gato. " with a trailing space.
        if (correct_.at(row))
            text +=
                leftItems_.at(row) + QStringLiteral(" matches ") + *correct_.at(row) + QStringLiteral(". ");
    }
    if (text.isEmpty())
        return std::nullopt;
    return text;
}
