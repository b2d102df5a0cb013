#pragma once

#include <QStyledItemDelegate>

// Draws a locale of the drop-down: its language name, green and followed by a check mark when the
// lesson set has interface strings for it (Qt::UserRole + 1 holds that flag).
class LocaleItemDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int kAvailableRole = Qt::UserRole + 1;

    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
