#include "widgets/mini_story_list_delegate.h"

#include "app_theme.h"
#include "utils/icon_mapper.h"
#include "widgets/wrapped_lines.h"

#include <QFontMetrics>
#include <QPainter>

namespace {
constexpr int kShadowLayers = 3;
} // namespace

QFont MiniStoryListDelegate::titleFont(const QFont& base)
{
    QFont font = base;
    font.setPixelSize(16);
    font.setBold(true);
    return font;
}

QSize MiniStoryListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    const int titleHeight = QFontMetrics(titleFont(option.font)).height() * kTitleLines;
    // The view stretches every row to its own width.
    return {1, std::max(kIconSize, titleHeight) + 2 * (kPaddingY + kMarginY)};
}

void MiniStoryListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect rowRect = option.rect;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rowRect).adjusted(kMarginX, kMarginY, -kMarginX, -kMarginY);
    painter->setPen(Qt::NoPen);
    for (int layer = kShadowLayers; layer >= 1; --layer) {
        painter->setBrush(QColor(0, 0, 0, AppTheme::isDark() ? 45 : 18));
        painter->drawRoundedRect(card.translated(0, layer * 0.7), 8, 8);
    }
    QColor background = AppTheme::cardBackground();
    if (option.state & QStyle::State_Sunken)
        background = background.darker(110);
    else if (option.state & QStyle::State_MouseOver)
        background = AppTheme::isDark() ? background.lighter(115) : background.darker(103);
    painter->setBrush(background);
    painter->drawRoundedRect(card, 8, 8);
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(AppTheme::kPrimary, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(card.adjusted(1, 1, -1, -1), 8, 8);
    }

    const int left = rowRect.left() + kMarginX + kPaddingX;
    painter->drawPixmap(left, rowRect.top() + (rowRect.height() - kIconSize) / 2,
                        IconMapper::uiIcon(QStringLiteral("chat_bubble_outline"), AppTheme::kPrimary, kIconSize)
                            .pixmap(QSize(kIconSize, kIconSize), painter->device()->devicePixelRatioF()));

    const QFont font = titleFont(option.font);
    const int textLeft = left + kIconSize + kIconGap;
    const int textWidth = std::max(1, rowRect.right() - kMarginX - kPaddingX - textLeft);
    const QStringList lines = WrappedLines::wrap(index.data().toString(), font, textWidth, kTitleLines);
    const int lineHeight = QFontMetrics(font).height();
    int y = rowRect.top() + (rowRect.height() - lineHeight * static_cast<int>(lines.size())) / 2;
    painter->setFont(font);
    painter->setPen(AppTheme::textColor());
    for (const QString& line : lines) {
        painter->drawText(QRect(textLeft, y, textWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += lineHeight;
    }
    painter->restore();
}
