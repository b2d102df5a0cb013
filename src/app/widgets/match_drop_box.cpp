/*
 * Draws and runs a drop target of the match exercise. The word it holds, a verdict and a
 * drag-hover flag each come from setters that repaint only on change. paintEvent layers them:
 * empty or filled colours first, the verdict's colours over those, and the hover colour over the
 * border only. A drop is accepted only when entryFrom reads an entry from it, and the box then
 * passes that index on through entryDropped instead of changing its own word.
 */
#include "widgets/match_drop_box.h"

#include "app_theme.h"
#include "widgets/match_word_chip.h"

#include <QDragEnterEvent>
#include <QPainter>

namespace {
constexpr int kCornerRadius = 8;

QColor emptyBackground()
{
    return AppTheme::isDark() ? QColor(255, 255, 255, 18) : QColor(0, 0, 0, 10);
}
QColor filledBackground()
{
    QColor tint = AppTheme::colors().primary;
    tint.setAlpha(AppTheme::isDark() ? 50 : 30);
    return tint;
}
} // namespace

MatchDropBox::MatchDropBox(const QString& leftItem, const QString& emptyLabel, QWidget* parent)
    : QAbstractButton(parent), leftItem_(leftItem), emptyLabel_(emptyLabel)
{
    setObjectName(QStringLiteral("matchDropBox"));
    setAcceptDrops(true);
    setFocusPolicy(Qt::TabFocus);
    setProperty(AppTheme::kFocusRingRadiusProperty, kCornerRadius);
    setCursor(Qt::PointingHandCursor);
    setFixedWidth(kWidth);
    setMinimumHeight(48);
    // The button text is what paintEvent draws, so it starts as the empty prompt.
    setText(emptyLabel_);
    updateAccessibleName();
}

QColor MatchDropBox::hoverBorderColour() { return AppTheme::secondary(); }

void MatchDropBox::setWord(const std::optional<QString>& word)
{
    // Equal values, including two empty optionals, return without a repaint.
    if (word_ == word)
        return;
    word_ = word;
    setText(word_.value_or(emptyLabel_));
    updateAccessibleName();
    update();
}

void MatchDropBox::setVerdict(Verdict verdict)
{
    if (verdict_ == verdict)
        return;
    verdict_ = verdict;
    update();
}

void MatchDropBox::setUnderlined(bool underlined)
{
    if (underlined_ == underlined)
        return;
    underlined_ = underlined;
    update();
}

void MatchDropBox::updateAccessibleName()
{
    // Screen readers hear the left item followed by the word, or followed by the prompt while the
    // box is empty.
    setAccessibleName(leftItem_ + QStringLiteral(": ") + word_.value_or(emptyLabel_));
}

void MatchDropBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ThemeColors& colors = AppTheme::colors();
    QColor background = word_ ? filledBackground() : emptyBackground();
    QColor border = word_ ? colors.primary : colors.fieldOutline;
    QColor textColour = word_ ? colors.text : colors.secondaryText;
    if (verdict_ != Verdict::None) {
        const bool right = verdict_ == Verdict::Right;
        background = right ? colors.rightContainer : colors.wrongContainer;
        border = right ? colors.rightOutline : colors.wrongOutline;
        textColour = right ? colors.onRightContainer : colors.onWrongContainer;
    }
    const int borderWidth = dragHovered_ ? 2 : 1;
    if (dragHovered_)
        border = hoverBorderColour();

    // The pen is centred on the path, so insetting by half its width keeps the 2 px hover border
    // inside the widget, 1 px on each side.
    const QRectF box =
        QRectF(rect()).adjusted(borderWidth / 2.0, borderWidth / 2.0, -borderWidth / 2.0, -borderWidth / 2.0);
    painter.setPen(QPen(border, borderWidth));
    painter.setBrush(background);
    painter.drawRoundedRect(box, kCornerRadius, kCornerRadius);

    QFont textFont = font();
    textFont.setPixelSize(word_ ? 15 : 13);
    textFont.setBold(word_.has_value());
    textFont.setUnderline(word_.has_value() && underlined_);
    painter.setFont(textFont);
    painter.setPen(textColour);
    // Two lines fit; anything longer is cut with an ellipsis on one line.
    const QRect textArea = rect().adjusted(8, 4, -8, -4);
    const QFontMetrics metrics(textFont);
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    // The text area is 8 px narrower on each side and 4 px shorter at top and bottom, so at the 48
    // px minimum height it is 40 px tall. That height decides when wrapping gives way to the
    // elided single line.
    if (metrics.boundingRect(textArea, flags, text()).height() <= textArea.height())
        painter.drawText(textArea, flags, text());
    else
        painter.drawText(textArea, Qt::AlignCenter,
                         metrics.elidedText(text(), Qt::ElideRight, textArea.width()));
}

void MatchDropBox::dragEnterEvent(QDragEnterEvent* event)
{
    // Ignoring the enter event refuses the whole drag, so the box shows no hover and receives no
    // drop for it.
    if (!isEnabled() || !MatchWordChip::entryFrom(event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    setDragHovered(true);
}

void MatchDropBox::dragLeaveEvent(QDragLeaveEvent* event)
{
    setDragHovered(false);
    QAbstractButton::dragLeaveEvent(event);
}

void MatchDropBox::dropEvent(QDropEvent* event)
{
    // The hover ends before the check, so a refused drop does not leave the thick border behind.
    setDragHovered(false);
    const std::optional<int> entry = MatchWordChip::entryFrom(event->mimeData());
    if (!isEnabled() || !entry) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    Q_EMIT entryDropped(*entry);
}

void MatchDropBox::setDragHovered(bool hovered)
{
    if (dragHovered_ == hovered)
        return;
    dragHovered_ = hovered;
    update();
}
