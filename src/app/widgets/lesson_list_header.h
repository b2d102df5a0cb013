#pragma once

#include <QFrame>

class QLabel;
class QProgressBar;

// The card at the top of the home screen: the lesson set's icon, title and description, the
// overall progress bar and the totals.
class LessonListHeader : public QFrame {
    Q_OBJECT

public:
    explicit LessonListHeader(QWidget* parent = nullptr);

    void update(int totalScore, int totalPossible, int totalXp);

private:
    QLabel* icon_;
    QLabel* title_;
    QLabel* description_;
    QProgressBar* progress_;
    QLabel* progressLine_;
    QLabel* xpLine_;
};
