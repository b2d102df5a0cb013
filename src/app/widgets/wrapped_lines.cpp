/*
 * Lays the text out with QTextLayout one line at a time and copies each line's span. The last
 * allowed line takes everything left, flattened and elided.
 */
#include "widgets/wrapped_lines.h"

#include <QFontMetrics>
#include <QTextLayout>

QStringList WrappedLines::wrap(const QString& text, const QFont& font, int width, int maxLines)
{
    QStringList lines;
    QTextLayout layout(text, font);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // With maxLines 2, the first line is wrapped normally. The second gets all the remaining
        // text, with line breaks and runs of spaces collapsed, cut with an ellipsis to fit width.
        if (lines.size() == maxLines - 1) {
            const QString rest = text.mid(line.textStart());
            lines.append(QFontMetrics(font).elidedText(rest.simplified(), Qt::ElideRight, width));
            break;
        }
        // Trims the space left where the layout broke the line.
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}
