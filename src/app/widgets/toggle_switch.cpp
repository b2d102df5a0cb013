/*
 * Gives a checkable button a fixed 52 by 32 size and hands all drawing to SwitchPainter with the
 * checked and enabled states.
 */
#include "widgets/toggle_switch.h"

#include "widgets/switch_painter.h"

#include <QPainter>

ToggleSwitch::ToggleSwitch(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ToggleSwitch::sizeHint() const { return {52, 32}; }

// A press anywhere in the widget counts, not only on the painted track.
bool ToggleSwitch::hitButton(const QPoint& position) const { return rect().contains(position); }

// The keyboard focus is shown by the application's focus ring.
void ToggleSwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Insets 2 px at the sides and 4 px at top and bottom, so at the hinted size the track gets 48
    // by 24.
    SwitchPainter::paint(painter, QRectF(rect()).adjusted(2, 4, -2, -4), isChecked(), isEnabled());
}
