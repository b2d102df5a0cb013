#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct Question;

// The state of one match question, without any widgets: the rows (one per left item), the word
// bank (the right items in shuffled order, duplicates kept as separate entries), how many copies
// of each word are still in the bank, the word placed in each row and the word each row expects.
//
// Rows without a correct word: a question with fewer right items than left items leaves its last
// rows without one, and the bank then holds fewer words than there are rows. Such a row is right
// only when it is left empty, and the answer may be checked once every bank word is placed, so
// the learner can still finish the question (and get it right by leaving those rows empty).
// With at least as many right items as left items this changes nothing: every row must be filled.
class MatchBoard {
public:
    MatchBoard() = default;
    // `bank` is the word bank in the order shown; it must hold the same words as `rightItems`.
    MatchBoard(QStringList leftItems, QStringList rightItems, QStringList bank);
    // The board for a question, its bank shuffled with a freshly seeded random source.
    static MatchBoard forQuestion(const Question& question);

    int rowCount() const { return int(leftItems_.size()); }
    const QStringList& leftItems() const { return leftItems_; }
    QString leftItem(int row) const { return leftItems_.value(row); }
    const QStringList& bank() const { return bank_; }
    QString bankWord(int entry) const { return bank_.value(entry); }

    // Copies of `word` not placed in any row.
    int remaining(const QString& word) const { return remaining_.value(word, 0); }
    std::optional<QString> placedWord(int row) const;
    std::optional<QString> correctWord(int row) const;

    // The bank entry can be picked up: a copy of its word is still unplaced.
    bool canDrag(int entry) const;
    // Puts the bank entry's word into the row; a word the row held goes back to the bank.
    // Refused (false, nothing changes) when the entry cannot be dragged or the row does not exist.
    bool place(int entry, int row);
    // Empties the row; returns the word that went back to the bank.
    std::optional<QString> remove(int row);

    // Every row holds a word, or no word is left to place (see the class comment).
    bool canCheck() const;
    bool isRowRight(int row) const;
    bool isCorrect() const;
    // One text per wrong row, in row order, for the running exam.
    QStringList mistakes() const;
    // What is spoken when a wrong answer is revealed: every pair that has a correct word.
    std::optional<QString> revealSpeech() const;

private:
    bool isRow(int row) const { return row >= 0 && row < rowCount(); }
    bool bankIsUsedUp() const;

    QStringList leftItems_;
    QStringList bank_;
    QList<std::optional<QString>> correct_;
    QList<std::optional<QString>> placed_;
    QHash<QString, int> remaining_;
};
