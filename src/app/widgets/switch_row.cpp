/*
 * Builds a row of a wrapping title, a subtitle that stays hidden until set, and a ToggleSwitch at
 * the right. Clicks on the switch, and left releases anywhere on the row, go through the switch's
 * clicked signal, which is forwarded as toggled. setChecked changes the state while the switch's
 * signals are blocked.
 */
#include "widgets/switch_row.h"

#include "widgets/toggle_switch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

SwitchRow::SwitchRow(const QString& title, const QString& objectName, QWidget* parent)
    : QWidget(parent), title_(new QLabel(title, this)), subtitle_(new QLabel(this)), switch_(new ToggleSwitch(this))
{
    setObjectName(objectName + QStringLiteral("Row"));
    setCursor(Qt::PointingHandCursor);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    title_->setWordWrap(true);
    title_->setStyleSheet(QStringLiteral("font-size: 15px;"));
    texts->addWidget(title_);
    subtitle_->setProperty("secondary", true);
    subtitle_->setWordWrap(true);
    subtitle_->hide();
    texts->addWidget(subtitle_);
    layout->addLayout(texts, 1);
    switch_->setObjectName(objectName);
    switch_->setAccessibleName(title);
    layout->addWidget(switch_, 0, Qt::AlignVCenter);
    connect(switch_, &ToggleSwitch::clicked, this, &SwitchRow::toggled);
}

void SwitchRow::setSubtitle(const QString& subtitle)
{
    subtitle_->setText(subtitle);
    // An empty subtitle hides the label and clears the switch's description.
    subtitle_->setVisible(!subtitle.isEmpty());
    switch_->setAccessibleDescription(subtitle);
}

bool SwitchRow::isChecked() const { return switch_->isChecked(); }

void SwitchRow::setChecked(bool checked)
{
    // Every signal of the switch is held back during the change, so nothing listening takes it for
    // the user's.
    const QSignalBlocker blocker(switch_);
    switch_->setChecked(checked);
}

void SwitchRow::mouseReleaseEvent(QMouseEvent* event)
{
    // Only a left release still inside the row counts, so dragging off the row cancels it; a
    // disabled switch is left alone.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && switch_->isEnabled())
        switch_->click();
    QWidget::mouseReleaseEvent(event);
}
