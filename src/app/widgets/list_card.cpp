/*
 * Draws a list row as a shadowed rounded card with its leading icon, and gives the geometry the
 * row's text must follow. textLeft, textWidth and rowHeight share the margin, padding and icon
 * constants with paint, so the text lands beside the icon.
 */
#include "widgets/list_card.h"

#include "app_theme.h"
#include "utils/icon_mapper.h"

#include <QPainter>

#include <algorithm>

namespace {
constexpr int kShadowLayers = 3;
constexpr qreal kRadius = 8;
} // namespace

int ListCard::textWidth(int rowWidth)
{
    // For a 400 px row: 400 − 2·(8 + 16) − 40 − 16 = 296. Rows too narrow for that still get a
    // width of 1.
    return std::max(1, rowWidth - 2 * (kMarginX + kPaddingX) - kIconSize - kIconGap);
}

int ListCard::rowHeight(int textHeight)
{
    return std::max(kIconSize, textHeight) + 2 * (kPaddingY + kMarginY);
}

void ListCard::paint(QPainter* painter, const QRect& rowRect, const QString& iconName, State state, bool focused)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rowRect).adjusted(kMarginX, kMarginY, -kMarginX, -kMarginY);
    painter->setPen(Qt::NoPen);
    // Layers of the same alpha, shifted down by 2.1, 1.4 and 0.7 px, overlap, so the shadow
    // showing below the card is darkest next to it.
    for (int layer = kShadowLayers; layer >= 1; --layer) {
        painter->setBrush(QColor(0, 0, 0, AppTheme::isDark() ? 45 : 18));
        painter->drawRoundedRect(card.translated(0, layer * 0.7), kRadius, kRadius);
    }
    QColor background = AppTheme::cardBackground();
    if (state == State::Pressed)
        background = background.darker(110);
    else if (state == State::Hovered)
        background = AppTheme::isDark() ? background.lighter(115) : background.darker(103);
    painter->setBrush(background);
    painter->drawRoundedRect(card, kRadius, kRadius);
    if (focused) {
        painter->setPen(QPen(AppTheme::kPrimary, 2));
        painter->setBrush(Qt::NoBrush);
        // The ring is inset by 1 so the 2 px pen stays inside the card's edge.
        painter->drawRoundedRect(card.adjusted(1, 1, -1, -1), kRadius, kRadius);
    }
    painter->drawPixmap(rowRect.left() + kMarginX + kPaddingX, rowRect.top() + (rowRect.height() - kIconSize) / 2,
                        IconMapper::uiIcon(iconName, AppTheme::kPrimary, kIconSize)
                            .pixmap(QSize(kIconSize, kIconSize), painter->device()->devicePixelRatioF()));
    painter->restore();
}
