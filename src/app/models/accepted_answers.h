#pragma once

#include <QStringList>
#include <optional>

struct Question;

// The answers a question accepts. A question may give its answer as one text ("hidden_answer"),
// as a list of equally good texts ("hidden_answers"), or both; every one of them is right.
class AcceptedAnswers {
public:
    // The single answer first, then the list; the empty text when the question gives neither, so
    // that such a question behaves as one whose answer is empty.
    static QStringList of(const Question& question);
    // What the learner is shown as the correct answer: the single answer, else the list joined
    // with " / "; absent when the question gives neither.
    static std::optional<QString> shown(const Question& question);
    // What is spoken as the correct answer: the single answer, else the first of the list.
    static std::optional<QString> spoken(const Question& question);
    // True when `answer` equals one of the accepted answers once both are lowered to small letters.
    static bool matchesIgnoringCase(const Question& question, const QString& answer);
};
