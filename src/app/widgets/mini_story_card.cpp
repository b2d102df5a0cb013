/*
 * Paints a fixed-size square button by hand: a drop shadow, a rounded card whose colour reacts to
 * press and hover, and a focus ring. On top come a centred icon and up to kTitleLines wrapped
 * title lines. shownLines and paintEvent share titleFont and the same text width, so the lines
 * reported to callers are the lines drawn.
 */
#include "widgets/mini_story_card.h"

#include "app_theme.h"
#include "utils/icon_mapper.h"
#include "widgets/wrapped_lines.h"

#include <QFontMetrics>
#include <QPainter>

namespace {
constexpr int kIconSize = 40;
constexpr int kTitleLines = 2;
constexpr int kPadding = 12;
constexpr int kMargin = 4; // room for the shadow and the focus ring
} // namespace

MiniStoryCard::MiniStoryCard(const QString& title, QWidget* parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("miniStoryCard"));
    setText(title);
    setAccessibleName(title);
    setAccessibleDescription(QStringLiteral("Mini story"));
    setToolTip(title);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setFixedSize(kSize, kSize);
}

QFont MiniStoryCard::titleFont() const
{
    QFont font = this->font();
    font.setPixelSize(14);
    font.setBold(true);
    return font;
}

QStringList MiniStoryCard::shownLines() const
{
    // The text width is the card minus margin and padding on both sides: 150 - 2 × 16 = 118
    // pixels.
    return WrappedLines::wrap(text(), titleFont(), width() - 2 * (kMargin + kPadding), kTitleLines);
}

void MiniStoryCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin);
    QColor background = AppTheme::cardBackground();
    if (isDown())
        background = background.darker(110);
    else if (underMouse())
        background = AppTheme::isDark() ? background.lighter(115) : background.darker(103);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, AppTheme::isDark() ? 80 : 40));
    // The shadow is the same rounded rect shifted 2 pixels down and painted first, so only its
    // lower edge shows below the card.
    painter.drawRoundedRect(card.translated(0, 2), 8, 8);
    painter.setBrush(background);
    painter.drawRoundedRect(card, 8, 8);
    if (hasFocus()) {
        painter.setPen(QPen(AppTheme::kPrimary, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(card.adjusted(1, 1, -1, -1), 8, 8);
    }

    const QFont font = titleFont();
    const QStringList lines = shownLines();
    const int lineHeight = QFontMetrics(font).height();
    const int contentHeight = kIconSize + 8 + lineHeight * static_cast<int>(lines.size());
    int y = (height() - contentHeight) / 2;
    painter.drawPixmap((width() - kIconSize) / 2, y,
                       IconMapper::uiIcon(QStringLiteral("chat_bubble"), AppTheme::kPrimary, kIconSize)
                           .pixmap(QSize(kIconSize, kIconSize), devicePixelRatioF()));
    y += kIconSize + 8;
    painter.setFont(font);
    painter.setPen(AppTheme::textColor());
    const int textLeft = kMargin + kPadding;
    for (const QString& line : lines) {
        painter.drawText(QRect(textLeft, y, width() - 2 * textLeft, lineHeight), Qt::AlignHCenter | Qt::AlignVCenter,
                         line);
        y += lineHeight;
    }
}
