/*
 * Splits each row into margins, a rounded card and a padded content area. sizeHint adds the
 * subclass's contentHeight to the padding and margins. paint draws the card, then hands the inset
 * rectangle to paintContent; each step sits between save and restore so neither leaks painter
 * state into the other. Margins are kEdgeMargin outside the first and last cards and half of kGap
 * elsewhere, so two neighbouring rows together leave one full gap. The card colour follows the
 * row's enabled, pressed and hover state, and the pressed row is read from the CardListView.
 */
#include "widgets/card_item_delegate.h"

#include "app_theme.h"
#include "widgets/card_list_view.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

namespace {
constexpr qreal kRadius = 8;

bool isLastRow(const QModelIndex& index)
{
    // Counting rows under the same parent means a list with one row treats it as both first and
    // last, giving edge margins on both sides.
    return index.row() == index.model()->rowCount(index.parent()) - 1;
}

int marginAbove(const QModelIndex& index)
{
    return index.row() == 0 ? CardItemDelegate::kEdgeMargin : CardItemDelegate::kGap / 2;
}

int marginBelow(const QModelIndex& index)
{
    return isLastRow(index) ? CardItemDelegate::kEdgeMargin : CardItemDelegate::kGap / 2;
}

// The width rows are laid out for: the viewport's width with room for the scroll bar, so a
// scroll bar that comes or goes never changes the heights.
int layoutWidth(const QStyleOptionViewItem& option)
{
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    // Without a view the row's own width is used.
    if (!view)
        return option.rect.width();
    const int scrollBar = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view->verticalScrollBar());
    // maximumViewportSize is the viewport's size with no scroll bars shown, so subtracting the
    // bar's extent gives one width whether the bar is visible or not.
    return view->maximumViewportSize().width() - scrollBar;
}
}  // namespace

QRect CardItemDelegate::cardRect(const QRect& rowRect, const QModelIndex& index)
{
    return rowRect.adjusted(kSideMargin, marginAbove(index), -kSideMargin, -marginBelow(index));
}

bool CardItemDelegate::isEnabledRow(const QStyleOptionViewItem& option)
{
    return option.state.testFlag(QStyle::State_Enabled);
}

QSize CardItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int width = layoutWidth(option);
    // Example: a 400-pixel layout width leaves 400 − 24 − 32 = 344 for content. The clamp to 1
    // keeps a very narrow view from passing zero or a negative width to contentHeight.
    const int contentWidth = std::max(1, width - 2 * kSideMargin - 2 * kHorizontalPadding);
    // For a middle row with 40 pixels of content: 40 + 24 + 4 + 4 = 72. The first row has 12 above
    // instead of 4, giving 80.
    const int height = contentHeight(option, index, contentWidth) + 2 * kVerticalPadding + marginAbove(index)
                       + marginBelow(index);
    return {width, height};
}

void CardItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect card = cardRect(option.rect, index);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    paintCard(painter, card, option, index);
    painter->restore();

    painter->save();
    paintContent(painter, card.adjusted(kHorizontalPadding, kVerticalPadding, -kHorizontalPadding, -kVerticalPadding),
                 option, index);
    painter->restore();
}

void CardItemDelegate::paintCard(QPainter* painter, const QRect& card, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    const auto* view = qobject_cast<const CardListView*>(option.widget);
    const bool pressed = view && view->pressedIndex() == index;
    QColor background = AppTheme::cardBackground();
    // The disabled look wins over pressed and hover.
    if (!isEnabledRow(option))
        background = AppTheme::isDark() ? QColor(0x38, 0x38, 0x38) : QColor(0xEE, 0xEE, 0xEE);
    else if (pressed)
        background = background.darker(110);
    else if (option.state.testFlag(QStyle::State_MouseOver))
        background = AppTheme::isDark() ? background.lighter(115) : background.darker(103);

    // Insetting by half a pixel keeps the antialiased outline inside the card's rectangle.
    const QRectF shape = QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0, 0, 0, 30));
    // The shadow is the same shape in translucent black, one pixel lower. It is painted first, so
    // the card covers all of it but its bottom edge.
    painter->drawRoundedRect(shape.translated(0, 1), kRadius, kRadius);
    painter->setBrush(background);
    painter->drawRoundedRect(shape, kRadius, kRadius);
    // The ring is inset one more pixel so its 2-pixel pen stays inside the filled shape. Rows that
    // are not enabled never show it.
    if (option.state.testFlag(QStyle::State_HasFocus) && isEnabledRow(option)) {
        painter->setPen(QPen(AppTheme::kPrimary, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(shape.adjusted(1, 1, -1, -1), kRadius, kRadius);
    }
}
