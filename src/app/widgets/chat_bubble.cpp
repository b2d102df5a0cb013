/*
 * Splits the bubble into shapes and fills them in one paint pass. body() is a rounded rectangle
 * that leaves a tail-width column free on the speaker's side and keeps its bottom corner there
 * square. tail() is the triangle inside that column, and tailStrip() is the column itself. paint()
 * fills the body, then fills the strip clipped to the triangle, all in one colour, and restores
 * the painter afterwards.
 */
#include "widgets/chat_bubble.h"

#include <QPainter>

#include <algorithm>

namespace {

// A rectangle whose corners are rounded with `radius` except the ones named square.
QPainterPath roundedRect(const QRectF& rect, qreal radius, bool squareBottomLeft, bool squareBottomRight)
{
    // Capping the radius at half of each side keeps opposite arcs apart: a 100 by 14 rect with
    // radius 10 gets r = 7.
    const qreal r = std::min({radius, rect.width() / 2, rect.height() / 2});
    const qreal d = 2 * r;
    QPainterPath path;
    // The outline runs clockwise from the top-left arc. A square corner swaps its arc for a
    // straight line to the corner point.
    path.moveTo(rect.left(), rect.top() + r);
    path.arcTo(QRectF(rect.left(), rect.top(), d, d), 180, -90);
    path.lineTo(rect.right() - r, rect.top());
    path.arcTo(QRectF(rect.right() - d, rect.top(), d, d), 90, -90);
    if (squareBottomRight) {
        path.lineTo(rect.bottomRight());
    } else {
        path.lineTo(rect.right(), rect.bottom() - r);
        path.arcTo(QRectF(rect.right() - d, rect.bottom() - d, d, d), 0, -90);
    }
    if (squareBottomLeft) {
        path.lineTo(rect.bottomLeft());
    } else {
        path.lineTo(rect.left() + r, rect.bottom());
        path.arcTo(QRectF(rect.left(), rect.bottom() - d, d, d), 270, -90);
    }
    path.closeSubpath();
    return path;
}

} // namespace

QPainterPath ChatBubble::body(const QSizeF& size) const
{
    const qreal w = size.width();
    const qreal h = size.height();
    // A 200 by 60 box on the right side gives a body from x = 0 to 192.
    if (side_ == Side::Right)
        return roundedRect(QRectF(0, 0, w - kRightBodyInset, h), kCornerRadius, false, true);
    return roundedRect(QRectF(kTailWidth, 0, w - kTailWidth, h), kCornerRadius, true, false);
}

QPolygonF ChatBubble::tail(const QSizeF& size) const
{
    const qreal w = size.width();
    const qreal h = size.height();
    if (side_ == Side::Right)
        return QPolygonF({QPointF(w - kTailWidth, h - kTailHeight), QPointF(w - kTailWidth, h), QPointF(w, h)});
    return QPolygonF({QPointF(0, h), QPointF(kTailWidth, h), QPointF(kTailWidth, h - kTailHeight)});
}

QPainterPath ChatBubble::tailStrip(const QSizeF& size) const
{
    const qreal left = side_ == Side::Right ? size.width() - kTailWidth : 0;
    const QRectF strip(left, 0, kTailWidth, size.height());
    // Only the top-right corner is rounded: the path starts square at the top left.
    QPainterPath path;
    // The cap uses the full strip width, not half of it. With the default constants and a height
    // of at least 10, r = 10, so the strip's whole top edge is one quarter arc from its top-left
    // corner down to 10 below its top-right.
    const qreal r = std::min({kCornerRadius, strip.width(), strip.height()});
    path.moveTo(strip.topLeft());
    path.lineTo(strip.right() - r, strip.top());
    path.arcTo(QRectF(strip.right() - 2 * r, strip.top(), 2 * r, 2 * r), 90, -90);
    path.lineTo(strip.bottomRight());
    path.lineTo(strip.bottomLeft());
    path.closeSubpath();
    return path;
}

void ChatBubble::paint(QPainter* painter, const QSizeF& size) const
{
    if (size.width() <= 0 || size.height() <= 0)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill_);
    painter->drawPath(body(size));
    // The tail: the strip, clipped to the triangle, so only the triangle's part of it shows.
    QPainterPath triangle;
    triangle.addPolygon(tail(size));
    triangle.closeSubpath();
    // IntersectClip keeps any clip the caller had already set. On the left side, the strip's
    // rounded corner trims the triangle's tip when h is under 30.
    painter->setClipPath(triangle, Qt::IntersectClip);
    painter->drawPath(tailStrip(size));
    painter->restore();
}
