#include "widgets/rich_text_object_handler.h"

#include "app_theme.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal kCornerRadius = 4;

bool isCustomElement(const QTextFormat& format)
{
    return format.objectType() == RichTextObjectHandler::kCustomElementObject;
}

// The text shown in the box, cut with an ellipsis when the box would be wider than `width`.
QString fittedText(const QTextFormat& format, qreal width)
{
    const QString text = format.stringProperty(RichTextObjectHandler::ShownTextProperty);
    if (width < 0)
        return text;
    const QFontMetricsF metrics(format.toCharFormat().font());
    return metrics.elidedText(text, Qt::ElideRight, std::max<qreal>(0, width));
}

} // namespace

RichTextObjectHandler::RichTextObjectHandler(QObject* parent) : QObject(parent) {}

QColor RichTextObjectHandler::colorFor(const QString& kind)
{
    // Blue accent and green, lightened in the dark theme to keep their contrast on dark cards.
    return kind == QLatin1String("mp3") ? AppTheme::colors().soundClip : AppTheme::colors().speakableWord;
}

QSizeF RichTextObjectHandler::intrinsicSize(QTextDocument* document, int, const QTextFormat& format)
{
    if (!isCustomElement(format))
        return {}; // an image: shown as nothing
    const QFontMetricsF metrics(format.toCharFormat().font());
    const qreal chrome = 2 * (kPaddingX + kMarginX);
    // A box never gets wider than the page, so that one long element cannot push the text aside.
    const qreal pageWidth = document->textWidth();
    const QString text = fittedText(format, pageWidth < 0 ? -1 : pageWidth - chrome);
    return {std::ceil(metrics.horizontalAdvance(text)) + chrome, std::ceil(metrics.height() + 2 * kPaddingY)};
}

void RichTextObjectHandler::drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int position,
                                       const QTextFormat& format)
{
    if (!isCustomElement(format))
        return;
    const QColor color = colorFor(format.stringProperty(KindProperty));
    const QRectF box = rect.adjusted(kMarginX + 0.5, 0.5, -kMarginX - 0.5, -0.5);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (position == focusedPosition_) {
        QColor fill = color;
        fill.setAlpha(48);
        painter->setPen(QPen(color, 2));
        painter->setBrush(fill);
    } else {
        painter->setPen(QPen(color, 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
    }
    painter->drawRoundedRect(box, kCornerRadius, kCornerRadius);
    painter->setFont(format.toCharFormat().font());
    painter->setPen(color);
    const qreal textWidth = rect.width() - 2 * (kPaddingX + kMarginX);
    painter->drawText(box, Qt::AlignCenter | Qt::TextSingleLine, fittedText(format, textWidth));
    painter->restore();
}
