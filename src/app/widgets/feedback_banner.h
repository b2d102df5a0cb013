#pragma once

#include <QFrame>

class QLabel;

// The full-width banner at the top of an exercise after an answer: green with a check circle
// for a correct answer, red with a cancel icon for a wrong one, white bold text (the theme's
// correctBanner, wrongBanner and onBanner colours).
class FeedbackBanner : public QFrame {
    Q_OBJECT

public:
    enum class Verdict { Correct, Wrong };

    explicit FeedbackBanner(QWidget* parent = nullptr);

    void showVerdict(Verdict verdict, const QString& text);
    // Hides the banner and forgets its text.
    void clear();
    QString text() const;
    bool isCorrect() const { return verdict_ == Verdict::Correct; }

private:
    QLabel* icon_;
    QLabel* text_;
    Verdict verdict_ = Verdict::Correct;
};
