/*
 * A check box that paints itself as a row: the title at the left, a switch track at the right
 * drawn by SwitchPainter, and a grey wash while hovered. hitButton accepts the whole rectangle, so
 * a click anywhere toggles it, and enter and leave repaint so the wash appears and disappears.
 */
#include "widgets/switch_tile.h"

#include "app_theme.h"
#include "widgets/switch_painter.h"

#include <QPainter>

namespace {
constexpr int kHeight = 48;
constexpr int kSidePadding = 16;
constexpr qreal kTrackWidth = 44;
constexpr qreal kTrackHeight = 24;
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
    // Padding goes left of the title, between the title and the track, and right of the track.
    return {fontMetrics().horizontalAdvance(title_) + 3 * kSidePadding + int(kTrackWidth), kHeight};
}

QSize SwitchTile::minimumSizeHint() const
{
    // The track and its side padding, plus 40 pixels for an elided title.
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
    // The track is right-aligned with 16 pixels of padding and centred vertically: at height 48
    // its top is at 12.
    return {width() - kSidePadding - kTrackWidth, (height() - kTrackHeight) / 2.0, kTrackWidth, kTrackHeight};
}

// The keyboard focus is shown by the application's focus ring; hovering washes the row grey.
void SwitchTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (underMouse()) {
        QColor wash(128, 128, 128);
        wash.setAlpha(28);
        painter.fillRect(rect(), wash);
    }

    const QRectF track = trackRect();
    // The text ends 16 pixels before the track: at width 300 the track starts at 240 and the text
    // spans 16 to 224.
    const QRect textArea(kSidePadding, 0, int(track.left()) - 2 * kSidePadding, height());
    painter.setPen(isEnabled() ? AppTheme::textColor() : AppTheme::secondaryTextColor());
    painter.drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft,
                     fontMetrics().elidedText(title_, Qt::ElideRight, textArea.width()));
    SwitchPainter::paint(painter, track, isChecked(), isEnabled());
}
