#pragma once

#include "screens/exercise_screen.h"

#include <optional>

class QLabel;
class QLineEdit;
class QuestionCard;

// The fill-in-the-blank and hearing exercises: a question card, a field for the typed answer
// and a check button. The answer is trimmed and compared without regard to case. The kinds
// differ in what the card shows and speaks and in how a mistake is written down.
class TypedAnswerExerciseScreen : public ExerciseScreen {
    Q_OBJECT

public:
    QuestionCard* card() const { return card_; }
    QLineEdit* answerField() const { return answerField_; }
    QPushButton* checkButton() const { return checkButton_; }
    QPushButton* nextButton() const { return nextButton_; }

protected:
    using ExerciseScreen::ExerciseScreen;

    // The question text the card shows; absent when the kind hides it.
    virtual std::optional<QString> shownQuestionText(const Question& question) const = 0;
    // What autoplay and the speaker button say (before "_" becomes a space).
    virtual QString spokenQuestion(const Question& question) const = 0;
    virtual QString mistakeText(const Question& question, const QString& trimmedAnswer) const = 0;
    // Whether the disabled answer field stays in view while the correct answer is revealed.
    virtual bool keepsAnswerFieldWhileRevealing() const = 0;

    void setUpQuestion(int index) override;
    void refresh() override;
    QString autoplayText() const override;

private:
    void check();

    QuestionCard* card_ = nullptr;
    QLabel* answerLabel_ = nullptr;
    QLineEdit* answerField_ = nullptr;
    QPushButton* checkButton_ = nullptr;
    QPushButton* nextButton_ = nullptr;
};
