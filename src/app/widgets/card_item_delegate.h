#pragma once

#include <QStyledItemDelegate>

// Paints the rows of a CardListView as the app's Material cards: white (dark grey) rounded
// cards with a soft shadow, a subdued background for rows that are not enabled, a tint while
// hovered or pressed, and a blue ring on the keyboard's current row. Subclasses paint what is
// inside the card and say how tall it is for a given width:
//
//   class FlashcardDelegate : public CardItemDelegate {
//       int contentHeight(const QStyleOptionViewItem& option, const QModelIndex& index, int width) const override;
//       void paintContent(QPainter* painter, const QRect& content, const QStyleOptionViewItem& option,
//                         const QModelIndex& index) const override;
//   };
//
// Heights may depend on the width (wrapped text): the view lays the rows out again when its
// width changes.
class CardItemDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int kSideMargin = 12;       // between the view's edges and a card
    static constexpr int kGap = 8;               // between two cards
    static constexpr int kEdgeMargin = 12;       // above the first card and below the last one
    static constexpr int kHorizontalPadding = 16;  // inside a card
    static constexpr int kVerticalPadding = 12;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The card's rectangle inside a row's rectangle.
    static QRect cardRect(const QRect& rowRect, const QModelIndex& index);

protected:
    virtual int contentHeight(const QStyleOptionViewItem& option, const QModelIndex& index, int width) const = 0;
    virtual void paintContent(QPainter* painter, const QRect& content, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const = 0;

    static bool isEnabledRow(const QStyleOptionViewItem& option);

private:
    void paintCard(QPainter* painter, const QRect& card, const QStyleOptionViewItem& option,
                   const QModelIndex& index) const;
};
