#pragma once

#include <QWidget>
#include <optional>

struct Question;
class QFrame;
class QLabel;
class QToolButton;
class QVBoxLayout;
class QuestionImage;

// The card at the top of the fill-in-the-blank, multiple-choice and hearing exercises: the
// exercise title as a heading above it, and inside it the speaker button, the question's
// picture, the question text, the hint line and, while revealing, the correct answer.
class QuestionCard : public QWidget {
    Q_OBJECT

public:
    QuestionCard(const QString& exerciseTitle, bool showSpeaker, QWidget* parent = nullptr);

    // Lays out a question; `questionText` is left out by the kinds that do not show it.
    void showQuestion(const Question& question, const std::optional<QString>& questionText);
    // The correct-answer line: the prefix and the answer while revealing, hidden otherwise.
    void showCorrectAnswer(const std::optional<QString>& answer);

    QToolButton* speakerButton() const { return speaker_; }
    QuestionImage* image() const { return image_; }

Q_SIGNALS:
    void speakRequested();

private:
    QVBoxLayout* cardLayout_;
    QToolButton* speaker_ = nullptr;
    QuestionImage* image_ = nullptr;
    QLabel* questionText_;
    QLabel* hint_;
    QLabel* correctAnswer_;
};
