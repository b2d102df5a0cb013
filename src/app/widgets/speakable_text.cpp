/*
 * A clickable, focusable button that draws its text wrapped inside a small padding, with a rounded
 * ring while focused or pressed. The size hints and the painting use the same flags and padding,
 * so the height reported for a width matches the text as drawn. Enter is routed to click(), as
 * Space is.
 */
#include "widgets/speakable_text.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace {
constexpr int kFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;
// Room for the focus ring around the text.
constexpr int kRingPadding = 2;
} // namespace

SpeakableText::SpeakableText(const QString& text, int pixelSize, const QColor& color, QWidget* parent)
    : QAbstractButton(parent), color_(color)
{
    setText(text);
    setAccessibleName(text);
    setAccessibleDescription(QStringLiteral("Speaks the line"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    QFont textFont = font();
    textFont.setPixelSize(pixelSize);
    setFont(textFont);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QRect SpeakableText::textRect(int width) const
{
    // The width is clamped to at least 1 and the height is left open, so boundingRect can wrap
    // freely even for a zero-width widget.
    const int inner = std::max(1, width - 2 * kRingPadding);
    return fontMetrics().boundingRect(QRect(0, 0, inner, 100000), kFlags, text());
}

int SpeakableText::heightForWidth(int width) const
{
    return textRect(width).height() + 2 * kRingPadding;
}

QSize SpeakableText::sizeHint() const
{
    // The hint is one line of text plus padding, capped at 400: a 520-pixel line asks for 400
    // pixels and the taller wrapped height.
    const int width = std::min(fontMetrics().horizontalAdvance(text()) + 2 * kRingPadding + 1, 400);
    return {width, heightForWidth(width)};
}

QSize SpeakableText::minimumSizeHint() const
{
    // About four average characters on a single line.
    return {fontMetrics().averageCharWidth() * 4, fontMetrics().height() + 2 * kRingPadding};
}

void SpeakableText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (hasFocus() || isDown()) {
        QColor ring = color_;
        ring.setAlpha(isDown() ? 60 : 40);
        painter.setPen(QPen(color_, 1.5));
        painter.setBrush(ring);
        // The rectangle is inset by half the 1.5 pen so the stroke stays inside the widget; the
        // fill is stronger while pressed (alpha 60) than while focused (40).
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 4, 4);
    }
    painter.setPen(color_);
    painter.drawText(rect().adjusted(kRingPadding, kRingPadding, -kRingPadding, -kRingPadding), kFlags, text());
}

void SpeakableText::keyPressEvent(QKeyEvent* event)
{
    // Enter speaks as Space does (buttons other than push buttons only answer Space).
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
