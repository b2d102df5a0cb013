/*
 * Builds a labelled drop-down holding every exercise kind, each item carrying its kind's number as
 * data, and maps between that data and ExerciseType in both directions. typeChanged reports only
 * the user's choices.
 */
#include "widgets/exercise_type_field.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

ExerciseTypeField::ExerciseTypeField(ExerciseType initial, QWidget* parent)
    : QWidget(parent), combo_(new QComboBox(this))
{
    setObjectName(QStringLiteral("exerciseTypeField"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* label = new QLabel(QStringLiteral("Exercise Type"), this);
    label->setProperty("secondary", true);
    // The buddy lets the label's mnemonic move focus to the combo box.
    label->setBuddy(combo_);
    layout->addWidget(label);
    combo_->setObjectName(QStringLiteral("exerciseType"));
    combo_->setAccessibleName(QStringLiteral("Exercise Type"));
    combo_->setMinimumHeight(36);
    for (ExerciseType type : kAllExerciseTypes)
        combo_->addItem(exerciseTypeName(type), static_cast<int>(type));
    // Set before the connection below exists, and setType() does not fire activated, so the
    // initial choice emits nothing.
    setType(initial);
    layout->addWidget(combo_);
    // activated fires only on the user's choice, not on setCurrentIndex(), so typeChanged never
    // echoes setType().
    connect(combo_, &QComboBox::activated, this, [this] { Q_EMIT typeChanged(type()); });
}

ExerciseType ExerciseTypeField::type() const { return static_cast<ExerciseType>(combo_->currentData().toInt()); }

// A type with no item gives findData() -1, which leaves the combo with no selection.
void ExerciseTypeField::setType(ExerciseType type) { combo_->setCurrentIndex(combo_->findData(static_cast<int>(type))); }
