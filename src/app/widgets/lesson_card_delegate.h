#pragma once

#include "widgets/card_item_delegate.h"

class QFont;
class QPainter;

// Paints one lesson of a LessonListModel as its home screen card: the lesson's icon (orange for
// an exam), its name in bold with the short description under it and a progress bar, and on the
// right a lock, or the score followed by an amber "XP" chip when the lesson has points.
class LessonCardDelegate : public CardItemDelegate {
    Q_OBJECT

public:
    using CardItemDelegate::CardItemDelegate;

protected:
    int contentHeight(const QStyleOptionViewItem& option, const QModelIndex& index, int width) const override;
    void paintContent(QPainter* painter, const QRect& content, const QStyleOptionViewItem& option,
                      const QModelIndex& index) const override;

private:
    struct Layout;
    static Layout layOut(const QStyleOptionViewItem& option, const QModelIndex& index, int width);
    static void paintProgress(QPainter* painter, const QRect& bar, double fraction);
    static void paintTrailing(QPainter* painter, const QRect& area, const QStyleOptionViewItem& option,
                              const QModelIndex& index);
};
