#pragma once

#include "models/exercise_type.h"

#include <QAbstractButton>
#include <QColor>

// One exercise of a lesson as a square tile in the colour of its kind: the kind's icon, the
// exercise's title and a check mark when it is finished (every question right in the latest run)
// or, during an exam, done. Title and icon are white or black, whichever reads on the kind's colour.
class ExerciseTile : public QAbstractButton {
    Q_OBJECT

public:
    enum class Mark { None, Finished, DoneInExam };

    ExerciseTile(ExerciseType type, const QString& title, Mark mark, QWidget* parent = nullptr);

    Mark mark() const { return mark_; }
    // The kind's own colour: blue accent, green, orange, purple or teal.
    static QColor colorOf(ExerciseType type);
    // The tile's fill (the kind's colour slightly translucent over the page), the colour of its
    // title, icon and mark on that fill, and its outline against the page.
    static QColor fillOf(ExerciseType type);
    static QColor contentColorOf(ExerciseType type);
    static QColor outlineOf(ExerciseType type);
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
