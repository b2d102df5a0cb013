/*
 * Draws a single line of plain text cut at the right with an ellipsis to fit the current width, so
 * layouts may shrink the label to any width while text() keeps the whole string.
 */
#include "widgets/elided_label.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    // Ignored width lets a layout give the label less than its text needs; elision covers the
    // rest.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setTextFormat(Qt::PlainText);
}

QSize ElidedLabel::minimumSizeHint() const
{
    // Zero width means the label never holds a row open.
    return {0, QLabel::minimumSizeHint().height()};
}

QString ElidedLabel::shownText() const
{
    // Recomputed on every call from the current contents width, so it tracks resizes without
    // stored state.
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void ElidedLabel::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    // TextSingleLine keeps line breaks in the text from wrapping; isEnabled() makes the style draw
    // disabled text greyed.
    style()->drawItemText(&painter, contentsRect(), int(alignment()) | Qt::TextSingleLine, option.palette,
                          isEnabled(), shownText(), foregroundRole());
}
