#pragma once

#include "models/question.h"

#include <QHash>
#include <QStringList>
#include <optional>

// The state of one rearrange question: the words of its sentence, the shuffled word bank, the
// sentence the learner builds from it and how many copies of each word are still to be placed.
// It also judges the built sentence and words the exam's mistake record. No widgets here, so the
// rules can be tested on their own.
class RearrangeBoard {
public:
    // The bank is the question's words in a fresh random order.
    explicit RearrangeBoard(const Question& question);
    // The same with the bank in a given order (a permutation of the words).
    RearrangeBoard(const Question& question, QStringList bank);

    // The sentence split at every single space: nothing trimmed or merged, so two spaces in a row
    // give an empty word. No words when there is no sentence.
    static QStringList wordsOf(const std::optional<QString>& sentence);

    const Question& question() const { return question_; }
    const QStringList& words() const { return words_; }
    const QStringList& bank() const { return bank_; }
    const QStringList& sentence() const { return sentence_; }

    // How many copies of `word` are not yet in the sentence.
    int remaining(const QString& word) const { return remaining_.value(word, 0); }
    // A bank entry offers its word while a copy of it is left to place.
    bool isActive(const QString& word) const { return remaining(word) > 0; }

    // Appends `word` to the sentence; refused (false) when no copy of it is left.
    bool choose(const QString& word);
    // Takes the word at `position` out of the sentence and gives it back to the bank.
    bool removeAt(int position);

    // Every word is in the sentence.
    bool canCheck() const;
    // The sentence's words joined with single spaces.
    QString answer() const;
    // The texts a correct answer may equal: the question's answers, or its sentence when it gives
    // none.
    QStringList acceptedAnswers() const;
    // The correct answer as the learner is shown it (list answers joined with " / ").
    QString expectedText() const;
    // What is spoken when the correct answer is revealed; absent when there is nothing to say.
    std::optional<QString> spokenAnswer() const;
    // The answer equals an accepted one once both are lowered and trimmed.
    bool isCorrect() const;
    // The exam's record of a wrong answer.
    QString mistakeText() const;

private:
    bool givesOwnAnswer() const;

    Question question_;
    QStringList words_;
    QStringList bank_;
    QStringList sentence_;
    QHash<QString, int> remaining_;
};
