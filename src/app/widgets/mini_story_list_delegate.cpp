/*
 * Paints each row as a ListCard background with the story title drawn over it. WrappedLines wraps
 * the title into at most kTitleLines lines, centred vertically. sizeHint reserves room for
 * kTitleLines lines whatever the title, so every row keeps one height even when a title fits on
 * one line.
 */
#include "widgets/mini_story_list_delegate.h"

#include "app_theme.h"
#include "widgets/list_card.h"
#include "widgets/wrapped_lines.h"

#include <QFontMetrics>
#include <QPainter>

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
    return {1, ListCard::rowHeight(titleHeight)};
}

void MiniStoryListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect rowRect = option.rect;
    ListCard::State state = ListCard::State::Normal;
    // A pressed row shows as pressed even while the mouse is over it.
    if (option.state & QStyle::State_Sunken)
        state = ListCard::State::Pressed;
    else if (option.state & QStyle::State_MouseOver)
        state = ListCard::State::Hovered;
    ListCard::paint(painter, rowRect, QStringLiteral("chat_bubble_outline"), state,
                    option.state.testFlag(QStyle::State_HasFocus));

    // save and restore keep this row's font and pen from carrying over into the view's painter for
    // the next row.
    painter->save();
    const QFont font = titleFont(option.font);
    const int textLeft = ListCard::textLeft(rowRect);
    const int textWidth = ListCard::textWidth(rowRect.width());
    const QStringList lines = WrappedLines::wrap(index.data().toString(), font, textWidth, kTitleLines);
    const int lineHeight = QFontMetrics(font).height();
    // Centres only the lines actually drawn, so a one-line title sits in the middle of a row sized
    // for two.
    int y = rowRect.top() + (rowRect.height() - lineHeight * static_cast<int>(lines.size())) / 2;
    painter->setFont(font);
    painter->setPen(AppTheme::textColor());
    for (const QString& line : lines) {
        painter->drawText(QRect(textLeft, y, textWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += lineHeight;
    }
    painter->restore();
}
