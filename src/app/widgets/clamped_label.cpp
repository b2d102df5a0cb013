/*
 * Wraps plain text at word boundaries, or anywhere inside an over-long word, and keeps at most
 * maxLines_ lines. The last of those lines takes all the remaining text, elided at the right.
 * linesFor() does this for a given width. heightForWidth() and paintEvent() both use it, so the
 * height reported matches the lines drawn, while sizeHint() asks for the whole text on one line.
 */
#include "widgets/clamped_label.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextLayout>

ClampedLabel::ClampedLabel(const QString& text, int maxLines, QWidget* parent)
    : QLabel(text, parent), maxLines_(qMax(1, maxLines))
{
    setTextFormat(Qt::PlainText);
    setAccessibleName(text);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QStringList ClampedLabel::linesFor(int width) const
{
    QStringList lines;
    if (width <= 0 || text().isEmpty())
        return lines;
    QTextLayout layout(text(), font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // With maxLines_ = 2, the first line is laid out normally and the second takes everything
        // from its start, with whitespace collapsed and an ellipsis where it is cut. With 1, the
        // whole text is elided onto one line.
        if (lines.size() == maxLines_ - 1) {
            // The last line allowed takes the rest of the text, cut to fit.
            lines.append(fontMetrics().elidedText(text().mid(line.textStart()).simplified(), Qt::ElideRight, width));
            break;
        }
        lines.append(text().mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

QStringList ClampedLabel::shownLines() const { return linesFor(contentsRect().width()); }

int ClampedLabel::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    const auto lines = static_cast<int>(linesFor(width - margins.left() - margins.right()).size());
    // Empty text or a zero width still reserves one line of height.
    return qMax(1, lines) * fontMetrics().lineSpacing() + margins.top() + margins.bottom();
}

QSize ClampedLabel::sizeHint() const
{
    const QMargins margins = contentsMargins();
    const int width = fontMetrics().horizontalAdvance(text()) + margins.left() + margins.right() + 1;
    return {width, heightForWidth(width)};
}

QSize ClampedLabel::minimumSizeHint() const
{
    // Narrow enough to give way to its neighbours; the ellipsis shows what was cut.
    const QMargins margins = contentsMargins();
    // Takes the smaller of the natural width and the sample text's width, then adds the margins.
    const int width = qMin(sizeHint().width(), fontMetrics().horizontalAdvance(QStringLiteral("[Wwww…]")));
    return {width + margins.left() + margins.right(), fontMetrics().lineSpacing() + margins.top() + margins.bottom()};
}

void ClampedLabel::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    QRect line = contentsRect();
    // Each line is drawn in its own row, one line-spacing tall, starting at the top of the
    // contents rect.
    line.setHeight(fontMetrics().lineSpacing());
    for (const QString& text : shownLines()) {
        style()->drawItemText(&painter, line, int(alignment()) | Qt::TextSingleLine, option.palette, isEnabled(), text,
                              foregroundRole());
        line.translate(0, fontMetrics().lineSpacing());
    }
}
