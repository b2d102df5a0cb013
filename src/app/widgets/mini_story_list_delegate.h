#pragma once

#include <QStyledItemDelegate>

// Paints a mini story of MiniStoryListModel as a card in a list: a chat bubble outline and the
// story's title in bold (two lines at most). Every row has the same height.
class MiniStoryListDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int kTitleLines = 2;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static QFont titleFont(const QFont& base);
};
