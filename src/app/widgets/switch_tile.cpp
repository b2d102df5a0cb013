#include "widgets/switch_tile.h"

#include "app_theme.h"

#include <QPainter>

namespace {
constexpr int kHeight = 48;
constexpr int kSidePadding = 16;
constexpr qreal kTrackWidth = 34;
constexpr qreal kTrackHeight = 14;
constexpr qreal kThumbDiameter = 20;
} // namespace

SwitchTile::SwitchTile(const QString& title, QWidget* parent) : QCheckBox(parent), title_(title)
{
    setAccessibleName(title);
    QFont text = font();
    text.setPixelSize(16);
    setFont(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
}

QSize SwitchTile::sizeHint() const
{
    return {fontMetrics().horizontalAdvance(title_) + 3 * kSidePadding + int(kThumbDiameter + kTrackWidth),
            kHeight};
}

QSize SwitchTile::minimumSizeHint() const
{
    return {int(kTrackWidth) + 2 * kSidePadding + 40, kHeight};
}

bool SwitchTile::hitButton(const QPoint& position) const
{
    return rect().contains(position);
}

void SwitchTile::enterEvent(QEnterEvent* event)
{
    update();
    QCheckBox::enterEvent(event);
}

void SwitchTile::leaveEvent(QEvent* event)
{
    update();
    QCheckBox::leaveEvent(event);
}

QRectF SwitchTile::trackRect() const
{
    const qreal right = width() - kSidePadding - kThumbDiameter / 2 + 3;
    return {right - kTrackWidth, (height() - kTrackHeight) / 2.0, kTrackWidth, kTrackHeight};
}

void SwitchTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = AppTheme::isDark();
    if (underMouse() || hasFocus()) {
        QColor wash = hasFocus() ? AppTheme::kPrimary : QColor(128, 128, 128);
        wash.setAlpha(hasFocus() ? 40 : 28);
        painter.fillRect(rect(), wash);
    }

    const QRectF track = trackRect();
    const QRect textArea(kSidePadding, 0, int(track.left()) - 2 * kSidePadding, height());
    painter.setPen(isEnabled() ? AppTheme::textColor() : AppTheme::secondaryTextColor());
    painter.drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft,
                     fontMetrics().elidedText(title_, Qt::ElideRight, textArea.width()));

    const bool on = isChecked();
    QColor trackColour = on ? AppTheme::kPrimary : (dark ? QColor(255, 255, 255) : QColor(0, 0, 0));
    trackColour.setAlpha(on ? 128 : (dark ? 77 : 97));
    painter.setPen(Qt::NoPen);
    painter.setBrush(trackColour);
    painter.drawRoundedRect(track, kTrackHeight / 2, kTrackHeight / 2);

    const QColor thumbColour =
        on ? AppTheme::kPrimary : (dark ? QColor(0xBD, 0xBD, 0xBD) : QColor(0xFA, 0xFA, 0xFA));
    const qreal thumbCentreX =
        on ? track.right() - kThumbDiameter / 2 + 3 : track.left() + kThumbDiameter / 2 - 3;
    const QRectF thumb(thumbCentreX - kThumbDiameter / 2, height() / 2.0 - kThumbDiameter / 2, kThumbDiameter,
                       kThumbDiameter);
    painter.setBrush(QColor(0, 0, 0, 60));
    painter.drawEllipse(thumb.translated(0, 1));
    painter.setBrush(thumbColour);
    painter.drawEllipse(thumb);
}
