#pragma once

#include <QAbstractButton>
#include <memory>

struct Lesson;
class QLabel;
class QProgressBar;

// One lesson on the home screen: its icon, name, description and progress, and on the right a
// lock or the score with the experience points. The whole card is one button; a locked card is
// disabled.
class LessonCard : public QAbstractButton {
    Q_OBJECT

public:
    LessonCard(std::shared_ptr<Lesson> lesson, int score, QWidget* parent = nullptr);

    const std::shared_ptr<Lesson>& lesson() const { return lesson_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildTrailing(int score);

    std::shared_ptr<Lesson> lesson_;
};
