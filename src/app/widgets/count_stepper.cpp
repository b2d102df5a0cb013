/*
 * Lays out the title, the minus button, the count label and the plus button in one tight row.
 * Object names are derived from objectName so each part can be found; for example, "rows" gives
 * "rowsMinusButton" and "rowsCount". The buttons only relay their clicks as signals, and
 * setCount() is the one place the shown count changes.
 */
#include "widgets/count_stepper.h"

#include "widgets/icon_tool_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

CountStepper::CountStepper(const QString& title, const QString& objectName, const QString& decreaseLabel,
                           const QString& increaseLabel, QWidget* parent)
    : QWidget(parent), title_(title), value_(new QLabel(this))
{
    setObjectName(objectName + QStringLiteral("Stepper"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* label = new QLabel(title, this);
    label->setStyleSheet(QStringLiteral("font-size: 15px;"));
    layout->addWidget(label);
    layout->addSpacing(8);
    minus_ = IconToolButton::create(this, QStringLiteral("remove"), decreaseLabel, objectName + QStringLiteral("MinusButton"));
    plus_ = IconToolButton::create(this, QStringLiteral("add"), increaseLabel, objectName + QStringLiteral("PlusButton"));
    value_->setObjectName(objectName + QStringLiteral("Count"));
    value_->setMinimumWidth(28);
    value_->setAlignment(Qt::AlignCenter);
    value_->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 500;"));
    layout->addWidget(minus_);
    layout->addWidget(value_);
    layout->addWidget(plus_);
    connect(minus_, &QToolButton::clicked, this, &CountStepper::decreaseRequested);
    connect(plus_, &QToolButton::clicked, this, &CountStepper::increaseRequested);
    // Fills the label and its accessible name before the owner sets a real count.
    setCount(0);
}

void CountStepper::setCount(int count)
{
    count_ = count;
    value_->setText(QString::number(count));
    // Screen readers hear the title together with the count, e.g. "Rows: 3", rather than a bare
    // number.
    value_->setAccessibleName(QStringLiteral("%1: %2").arg(title_).arg(count));
}
