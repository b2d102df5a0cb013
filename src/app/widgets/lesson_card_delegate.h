#pragma once

#include "widgets/card_item_delegate.h"

#include <QCache>
#include <QString>

class QFont;
class QPainter;

// Paints one lesson of a LessonListModel as its home screen card: the lesson's icon (orange for
// an exam), its name in bold with the short description under it and a progress bar, and on the
// right a lock, or the score followed by an amber "XP" chip when the lesson has points.
// The wrapped texts of a card are laid out once for a given width and kept, so that scrolling
// only draws.
class LessonCardDelegate : public CardItemDelegate {
    Q_OBJECT

public:
    explicit LessonCardDelegate(QObject* parent = nullptr);
    ~LessonCardDelegate() override;

protected:
    int contentHeight(const QStyleOptionViewItem& option, const QModelIndex& index, int width) const override;
    void paintContent(QPainter* painter, const QRect& content, const QStyleOptionViewItem& option,
                      const QModelIndex& index) const override;

private:
    struct Layout;
    const Layout& layOut(const QStyleOptionViewItem& option, const QModelIndex& index, int width) const;
    static Layout* makeLayout(const QStyleOptionViewItem& option, const QModelIndex& index, int width);
    static void paintProgress(QPainter* painter, const QRect& bar, double fraction);
    static void paintTrailing(QPainter* painter, const QRect& area, const QStyleOptionViewItem& option,
                              const QModelIndex& index);

    // Keyed by the width and everything the card shows; a changed lesson simply gets a new entry.
    mutable QCache<QString, Layout> layouts_;
};
