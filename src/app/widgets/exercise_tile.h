#pragma once

#include "models/exercise_type.h"

#include <QAbstractButton>
#include <QColor>

// One exercise of a lesson as a square tile in the colour of its kind: the kind's icon, the
// exercise's title and a check mark when it is finished (every question right in the latest run)
// or, during an exam, done.
class ExerciseTile : public QAbstractButton {
    Q_OBJECT

public:
    enum class Mark { None, Finished, DoneInExam };

    ExerciseTile(ExerciseType type, const QString& title, Mark mark, QWidget* parent = nullptr);

    Mark mark() const { return mark_; }
    static QColor colorOf(ExerciseType type);
    static QString iconOf(ExerciseType type);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }
    QSize sizeHint() const override { return {140, 140}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ExerciseType type_;
    Mark mark_;
};
