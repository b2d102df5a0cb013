#pragma once

#include "screens/exercise_screen.h"

#include <QList>
#include <QStringList>

class QuestionCard;

// Multiple choice: the question's choices, shuffled anew for every question, as buttons; tapping
// one answers. A question whose text is the loudspeaker sign "📢" is a listening question: its
// answer is what is spoken.
class MultipleChoiceExerciseScreen : public ExerciseScreen {
    Q_OBJECT

public:
    static inline const QString kListeningQuestion = QStringLiteral("📢");

    MultipleChoiceExerciseScreen(std::shared_ptr<Lesson> lesson, const Exercise& exercise, QWidget* parent = nullptr);

    QuestionCard* card() const { return card_; }
    // The choices of the current question in the order shown.
    const QStringList& shownChoices() const { return choices_; }
    const QList<QPushButton*>& choiceButtons() const { return choiceButtons_; }
    QPushButton* nextButton() const { return nextButton_; }

protected:
    void setUpQuestion(int index) override;
    void refresh() override;
    QString autoplayText() const override;
    const char* wrongAnswerKey() const override { return "feedback_incorrect_multiple_choice"; }
    void resizeEvent(QResizeEvent* event) override;

private:
    QString spokenQuestion() const;
    void choose(const QString& choice);
    void sizeChoiceButtons();
    void paintChoiceButton(QPushButton* button, bool revealedRight);

    QuestionCard* card_ = nullptr;
    QStringList choices_;
    QList<QPushButton*> choiceButtons_;
    QPushButton* nextButton_ = nullptr;
};
