#pragma once

#include "screens/exercise_screen.h"
#include "services/rearrange_board.h"

#include <QList>
#include <optional>

class FlowLayout;
class QLabel;
class WordPillButton;

// Rearrange: the words of a sentence wait in a shuffled word bank; the learner taps them in order
// to build the sentence above it, taps a placed word to give it back, and checks once every word
// is placed.
class RearrangeExerciseScreen : public ExerciseScreen {
    Q_OBJECT

public:
    RearrangeExerciseScreen(std::shared_ptr<Lesson> lesson, const Exercise& exercise, QWidget* parent = nullptr);

    // The current question's board; absent before the first question is shown.
    const std::optional<RearrangeBoard>& board() const { return board_; }
    QLabel* questionLabel() const { return questionLabel_; }
    // The sentence's words in order, and the bank's entries in bank order.
    const QList<WordPillButton*>& sentenceButtons() const { return sentenceButtons_; }
    const QList<WordPillButton*>& bankButtons() const { return bankButtons_; }
    QLabel* correctAnswerLine() const { return correctAnswerLine_; }
    QPushButton* checkButton() const { return checkButton_; }
    QPushButton* nextButton() const { return nextButton_; }

protected:
    void setUpQuestion(int index) override;
    void refresh() override;
    QString autoplayText() const override;
    const char* wrongAnswerKey() const override { return "feedback_incorrect_rearrange"; }

private:
    QWidget* makeSentenceArea(QWidget* parent);
    QWidget* makeWordBank(QWidget* parent);
    QLabel* makeCorrectAnswerLine(QWidget* parent);
    void choose(const QString& word);
    void removeAt(int position);
    void rebuildSentence();
    void orderFocus();
    void check();

    std::optional<RearrangeBoard> board_;
    QLabel* questionLabel_ = nullptr;
    QWidget* sentenceArea_ = nullptr;
    FlowLayout* sentenceFlow_ = nullptr;
    QList<WordPillButton*> sentenceButtons_;
    QList<WordPillButton*> bankButtons_;
    QLabel* correctAnswerLine_ = nullptr;
    QPushButton* checkButton_ = nullptr;
    QPushButton* nextButton_ = nullptr;
};
