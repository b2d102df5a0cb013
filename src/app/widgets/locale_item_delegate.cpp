/*
 * Paints each locale row of a drop-down in two passes. The style draws the row's background and
 * selection, then the name is drawn separately, in green and followed by a check icon when the
 * row's kAvailableRole flag is set. sizeHint widens the row to leave room for that icon.
 */
#include "widgets/locale_item_delegate.h"

#include "app_theme.h"
#include "utils/icon_mapper.h"

#include <QApplication>
#include <QPainter>

namespace {
// A lighter green on the dark theme, so an installed language stays readable when highlighted.
QColor green() { return AppTheme::isDark() ? QColor(0x81, 0xC7, 0x84) : QColor(0x38, 0x8E, 0x3C); }
constexpr int kIconSize = 16;
constexpr int kGap = 8;
}  // namespace

void LocaleItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const bool available = index.data(kAvailableRole).toBool();
    const QString text = item.text;
    // The text is cleared so the style draws only the background and highlight, not a second copy
    // of the name.
    item.text.clear();
    QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);

    const QRect textArea = item.rect.adjusted(12, 0, -12, 0);
    painter->save();
    painter->setPen(available ? green() : item.palette.color(QPalette::Text));
    painter->drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft, text);
    if (available) {
        const int textWidth = item.fontMetrics.horizontalAdvance(text);
        const QPoint iconTopLeft(textArea.left() + textWidth + kGap, textArea.center().y() - kIconSize / 2);
        const QIcon check = IconMapper::uiIcon(QStringLiteral("check_circle"), green(), kIconSize);
        painter->drawPixmap(iconTopLeft, check.pixmap(QSize(kIconSize, kIconSize), painter->device()->devicePixelRatioF()));
    }
    painter->restore();
}

QSize LocaleItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // The extra 48 px are the gap, the icon and the 12 px text inset on both sides; rows are also
    // at least 36 px high.
    size.setWidth(size.width() + kGap + kIconSize + 24);
    size.setHeight(qMax(size.height(), 36));
    return size;
}
