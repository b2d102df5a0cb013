#pragma once

#include <QRect>
#include <QString>

class QPainter;

// The card a list row is drawn as (the rows of "All Flashcards" and "All Mini Stories"): margins
// around it, a soft shadow under it, rounded corners, and a focus ring while the keyboard is on
// it. Inside: a leading icon and the text beside it.
class ListCard {
public:
    static constexpr int kMarginX = 8;
    static constexpr int kMarginY = 4;
    static constexpr int kPaddingX = 16;
    static constexpr int kPaddingY = 12;
    static constexpr int kIconSize = 40;
    static constexpr int kIconGap = 16;

    enum class State { Normal, Hovered, Pressed };

    // Paints the card of a row and its icon, centred vertically.
    static void paint(QPainter* painter, const QRect& rowRect, const QString& iconName, State state, bool focused);

    // Where the text goes in a row, and how wide it is for a row of a given width.
    static int textLeft(const QRect& rowRect) { return rowRect.left() + kMarginX + kPaddingX + kIconSize + kIconGap; }
    static int textWidth(int rowWidth);
    // The height of a row whose text is `textHeight` high.
    static int rowHeight(int textHeight);
};
