/*
 * Picks the track, outline and thumb colours from the theme by state and fades all three when
 * disabled. It then draws an outlined rounded track and a round thumb between save and restore, so
 * the caller's painter settings come back unchanged.
 */
#include "widgets/switch_painter.h"

#include "app_theme.h"

#include <QPainter>

namespace {
constexpr qreal kOutlineWidth = 2;
// How much of the track's height the thumb takes in each state.
constexpr qreal kThumbInsetOn = 4;
constexpr qreal kThumbInsetOff = 7;
// A disabled switch keeps its shape at a fraction of its strength.
constexpr int kDisabledAlpha = 97;
}  // namespace

namespace SwitchPainter {
void paint(QPainter& painter, const QRectF& track, bool on, bool enabled)
{
    const ThemeColors& colors = AppTheme::colors();
    QColor trackFill = on ? colors.filledButton : colors.card;
    QColor outline = on ? colors.filledButton : colors.fieldOutline;
    QColor thumb = on ? colors.onFilledButton : colors.fieldOutline;
    if (!enabled) {
        for (QColor* colour : {&trackFill, &outline, &thumb})
            colour->setAlpha(kDisabledAlpha);
    }

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = track.height() / 2;
    // The track is inset by half the 2-pixel pen so the stroke stays inside it, and the radius is
    // cut by the same amount to keep the ends round.
    const QRectF inner = track.adjusted(kOutlineWidth / 2, kOutlineWidth / 2, -kOutlineWidth / 2, -kOutlineWidth / 2);
    painter.setPen(QPen(outline, kOutlineWidth));
    painter.setBrush(trackFill);
    painter.drawRoundedRect(inner, radius - kOutlineWidth / 2, radius - kOutlineWidth / 2);

    const qreal inset = on ? kThumbInsetOn : kThumbInsetOff;
    // For a 24-high track the thumb is 16 across when on and 10 when off.
    const qreal diameter = track.height() - 2 * inset;
    // The centre sits half the track height from the chosen end: a 44x24 track at x 0 gives 32
    // when on and 12 when off.
    const qreal centreX = on ? track.right() - track.height() / 2 : track.left() + track.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(thumb);
    painter.drawEllipse(QPointF(centreX, track.center().y()), diameter / 2, diameter / 2);
    painter.restore();
}
}  // namespace SwitchPainter
