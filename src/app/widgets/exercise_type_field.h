#pragma once

#include "models/exercise_type.h"

#include <QWidget>

class QComboBox;

// The drop-down "Exercise Type" with the five kinds under their names, with its label above.
class ExerciseTypeField : public QWidget {
    Q_OBJECT

public:
    explicit ExerciseTypeField(ExerciseType initial, QWidget* parent = nullptr);

    ExerciseType type() const;
    void setType(ExerciseType type);
    QComboBox* comboBox() const { return combo_; }

Q_SIGNALS:
    // The user chose another kind.
    void typeChanged(ExerciseType type);

private:
    QComboBox* combo_;
};
