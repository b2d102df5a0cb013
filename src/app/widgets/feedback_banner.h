#pragma once

#include <QFrame>

class QLabel;

// The full-width banner at the top of an exercise after an answer: green with a check circle
// for a correct answer, red with a cancel icon for a wrong one, white bold text.
class FeedbackBanner : public QFrame {
    Q_OBJECT

public:
    enum class Verdict { Correct, Wrong };

    explicit FeedbackBanner(QWidget* parent = nullptr);

    void showVerdict(Verdict verdict, const QString& text);
    QString text() const;
    bool isCorrect() const { return verdict_ == Verdict::Correct; }

    static inline const QColor kCorrectColor = QColor(0x43, 0xA0, 0x47);
    static inline const QColor kWrongColor = QColor(0xE5, 0x39, 0x35);

private:
    QLabel* icon_;
    QLabel* text_;
    Verdict verdict_ = Verdict::Correct;
};
