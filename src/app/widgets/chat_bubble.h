#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPolygonF>
#include <QSizeF>

class QPainter;

// Paints a chat bubble with its tail behind the content box of a mini story line. The tail sits
// at the bottom corner of the speaker's side: a rounded body with a square corner there, and a
// small triangle that points outwards. Everything is filled with one colour, without an outline.
//
// For a content box of width w and height h:
//  - right side: body from x = 0 to w - 8, tail (w - 10, h - 20), (w - 10, h), (w, h);
//  - left side: body from x = 10 to w, tail (0, h), (10, h), (10, h - 20).
class ChatBubble {
public:
    enum class Side { Left, Right };

    static constexpr qreal kCornerRadius = 10;
    static constexpr qreal kTailWidth = 10;
    static constexpr qreal kTailHeight = 20;
    // The right-side body stops this much short of the edge; the tail strip overlaps it by 2.
    static constexpr qreal kRightBodyInset = 8;

    ChatBubble(QColor fill, Side side) : fill_(fill), side_(side) {}

    void paint(QPainter* painter, const QSizeF& size) const;

    // The parts paint() fills, for a content box of the given size.
    QPainterPath body(const QSizeF& size) const;
    QPolygonF tail(const QSizeF& size) const;
    // The strip drawn through the tail's triangle: its x range over the full height, rounded at
    // its top-right corner only.
    QPainterPath tailStrip(const QSizeF& size) const;

    QColor fill() const { return fill_; }
    Side side() const { return side_; }

private:
    QColor fill_;
    Side side_;
};
