#include "widgets/toggle_switch.h"

#include "app_theme.h"

#include <QPainter>

ToggleSwitch::ToggleSwitch(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ToggleSwitch::sizeHint() const { return {52, 32}; }

bool ToggleSwitch::hitButton(const QPoint& position) const { return rect().contains(position); }

void ToggleSwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = AppTheme::isDark();
    const QRectF track = QRectF(rect()).adjusted(4, 6, -4, -6);
    QColor trackColor = isChecked() ? AppTheme::kPrimary : (dark ? QColor(0x75, 0x75, 0x75) : QColor(0xBD, 0xBD, 0xBD));
    QColor thumbColor = isChecked() ? (dark ? QColor(0xBB, 0xDE, 0xFB) : QColor(Qt::white)) : QColor(0xFA, 0xFA, 0xFA);
    if (!isEnabled()) {
        trackColor.setAlpha(90);
        thumbColor = dark ? QColor(0x61, 0x61, 0x61) : QColor(0xE0, 0xE0, 0xE0);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(trackColor);
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);

    const qreal diameter = track.height() + 4;
    const qreal x = isChecked() ? track.right() - diameter + 2 : track.left() - 2;
    const QRectF thumb(x, track.center().y() - diameter / 2, diameter, diameter);
    if (hasFocus()) {
        painter.setBrush(QColor(AppTheme::kPrimary.red(), AppTheme::kPrimary.green(), AppTheme::kPrimary.blue(), 60));
        painter.drawEllipse(thumb.adjusted(-4, -4, 4, 4));
    }
    painter.setBrush(QColor(0, 0, 0, 50));
    painter.drawEllipse(thumb.translated(0, 1));
    painter.setBrush(thumbColor);
    painter.drawEllipse(thumb);
}
