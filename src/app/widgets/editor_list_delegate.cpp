/*
 * Draws each list row as a rounded card with a faint shadow, an optional icon, a bold title, up to
 * two subtitle lines and round edit and delete buttons at the right edge. The static helpers
 * cardRect, buttonRect and rowHeight are also used by the view to hit-test clicks, size itself and
 * place real buttons over the painted ones, so painting and clicking share one geometry. The view
 * pushes hover state in through setHovered and mirrors its own button flags through
 * setButtonsShown, so the delegate paints exactly the buttons the view reacts to.
 */
#include "widgets/editor_list_delegate.h"

#include "app_theme.h"
#include "utils/icon_mapper.h"
#include "widgets/editor_list_model.h"

#include <QPainter>
#include <algorithm>

namespace {
// The card is inset from the item rectangle by these margins on each side, and rowHeight adds the
// vertical margin twice.
constexpr int kCardMarginX = 12;
constexpr int kCardMarginY = 4;
constexpr int kPadding = 16;
constexpr int kIconSize = 40;
constexpr int kTitleHeight = 22;
constexpr int kSubtitleLineHeight = 18;
}  // namespace

QColor EditorListDelegate::deleteColor() { return AppTheme::kError; }

QColor EditorListDelegate::editColor()
{
    // A dark theme gets a fixed lighter colour instead of kPrimaryDark; the section's add button
    // uses the same pair.
    return AppTheme::isDark() ? QColor(0x90, 0xCA, 0xF9) : AppTheme::kPrimaryDark;
}

EditorListDelegate::EditorListDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

int EditorListDelegate::rowHeight(int subtitleLines)
{
    // The extra 2 pixels separate title and subtitle only when there is a subtitle, and 2 * 12 is
    // the card's vertical padding. With 0 lines, content is 22, the icon's 40 wins, and the height
    // is 8 + 24 + 40 = 72. With 2 lines, content is 22 + 36 + 2 = 60, giving 92.
    const int content = kTitleHeight + subtitleLines * kSubtitleLineHeight + (subtitleLines > 0 ? 2 : 0);
    return 2 * kCardMarginY + 2 * 12 + std::max(content, kIconSize);
}

QRect EditorListDelegate::cardRect(const QRect& itemRect)
{
    return itemRect.adjusted(kCardMarginX, kCardMarginY, -kCardMarginX, -kCardMarginY);
}

QRect EditorListDelegate::buttonRect(const QRect& itemRect, Button button)
{
    const QRect card = cardRect(itemRect);
    // Both buttons are centred vertically on the card. Since right() is left + width - 1, the
    // delete button ends 8 pixels inside the card: for a card spanning x 12..307, delete spans
    // 260..299 and edit sits flush to its left at 220..259. Button::None yields an empty
    // rectangle.
    const int top = card.center().y() - kButtonSize / 2 + 1;
    const int deleteLeft = card.right() - 8 - kButtonSize + 1;
    if (button == Button::Delete)
        return {deleteLeft, top, kButtonSize, kButtonSize};
    if (button == Button::Edit)
        return {deleteLeft - kButtonSize, top, kButtonSize, kButtonSize};
    return {};
}

void EditorListDelegate::setHovered(const QModelIndex& index, Button button)
{
    hoveredIndex_ = index;
    hoveredButton_ = button;
}

void EditorListDelegate::setButtonsShown(bool edit, bool remove)
{
    showEdit_ = edit;
    showDelete_ = remove;
}

QSize EditorListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const EditorListModel*>(index.model());
    // Every row gets the height of the model's tallest subtitle, so the view can use uniform
    // sizes. A model that is not an EditorListModel is sized for one line, and a zero-width option
    // falls back to 320.
    return {option.rect.width() > 0 ? option.rect.width() : 320, rowHeight(model ? model->subtitleLines() : 1)};
}

void EditorListDelegate::paintButton(QPainter* painter, const QRect& area, const QString& icon, const QColor& color,
                                     bool hovered) const
{
    // The hovered button gets a translucent disc of its own colour, inset 4 pixels inside the
    // 40-pixel area.
    if (hovered) {
        painter->setPen(Qt::NoPen);
        QColor halo = color;
        halo.setAlpha(40);
        painter->setBrush(halo);
        painter->drawEllipse(area.adjusted(4, 4, -4, -4));
    }
    const QPixmap pixmap = IconMapper::uiIcon(icon, color, 24).pixmap(QSize(24, 24), painter->device()->devicePixelRatioF());
    // Offsetting by 11 from center() centres the 24-pixel icon: for an area starting at 260,
    // center().x is 279, and the icon spans 268..291, leaving 8 pixels on each side.
    painter->drawPixmap(area.center().x() - 11, area.center().y() - 11, pixmap);
}

void EditorListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Pen, brush, font and render hints all change below, and the closing restore hands the
    // painter back unchanged for the next row.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect card = cardRect(option.rect);
    const bool hovered = option.state & QStyle::State_MouseOver;
    QColor background = AppTheme::cardBackground();
    if (hovered)
        background = AppTheme::isDark() ? background.lighter(115) : background.darker(103);
    painter->setPen(Qt::NoPen);
    // The shadow is a translucent black copy of the card, shifted one pixel down and drawn first
    // so that only its bottom edge shows.
    painter->setBrush(QColor(0, 0, 0, 30));
    painter->drawRoundedRect(QRectF(card).translated(0, 1), 8, 8);
    painter->setBrush(background);
    painter->drawRoundedRect(card, 8, 8);
    // Focus draws the theme's focus ring, while a row that is only selected gets a grey outline.
    // The 1-pixel inset keeps the 2-pixel pen inside the card's edge.
    if ((option.state & QStyle::State_HasFocus) || (option.state & QStyle::State_Selected)) {
        const bool focused = option.state & QStyle::State_HasFocus;
        painter->setPen(QPen(focused ? AppTheme::colors().focusRing : QColor(128, 128, 128, 110), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(card).adjusted(1, 1, -1, -1), 8, 8);
    }

    // An icon pushes the text right by the icon width plus padding (40 + 16 = 56 pixels).
    int textLeft = card.left() + kPadding;
    const QString iconName = index.data(EditorListModel::IconNameRole).toString();
    if (!iconName.isEmpty()) {
        QColor iconColor = index.data(EditorListModel::IconColorRole).value<QColor>();
        if (!iconColor.isValid())
            iconColor = AppTheme::colors().primary;
        const QPixmap icon = IconMapper::getPixmap(iconName, iconColor, kIconSize, painter->device()->devicePixelRatioF());
        painter->drawPixmap(textLeft, card.center().y() - kIconSize / 2, icon);
        textLeft += kIconSize + kPadding;
    }
    // When both buttons show, the edit test runs second and wins, because the edit button lies
    // further left. The text keeps at least 10 pixels of width even on a very narrow card.
    int textRight = card.right() - 8;
    if (showDelete_)
        textRight = buttonRect(option.rect, Button::Delete).left() - 4;
    if (showEdit_)
        textRight = buttonRect(option.rect, Button::Edit).left() - 4;
    const int textWidth = std::max(textRight - textLeft, 10);

    const QString subtitle = index.data(EditorListModel::SubtitleRole).toString();
    // Lines beyond kMaxSubtitleLines are dropped. The title and subtitle block is centred on the
    // card: with two lines it is 22 + 36 + 2 = 60 pixels tall and starts 30 pixels above the
    // centre.
    const QStringList lines = subtitle.isEmpty() ? QStringList() : subtitle.split(QLatin1Char('\n')).mid(0, EditorListModel::kMaxSubtitleLines);
    const int blockHeight = kTitleHeight + static_cast<int>(lines.size()) * kSubtitleLineHeight + (lines.isEmpty() ? 0 : 2);
    int y = card.center().y() - blockHeight / 2;

    QFont titleFont = option.font;
    titleFont.setBold(true);
    titleFont.setPixelSize(16);
    painter->setFont(titleFont);
    painter->setPen(AppTheme::textColor());
    const QString title = index.data(Qt::DisplayRole).toString();
    // Titles and subtitle lines that are too long are cut with a trailing ellipsis rather than
    // wrapped.
    painter->drawText(QRect(textLeft, y, textWidth, kTitleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(titleFont).elidedText(title, Qt::ElideRight, textWidth));
    y += kTitleHeight + 2;

    QFont subtitleFont = option.font;
    subtitleFont.setPixelSize(13);
    painter->setFont(subtitleFont);
    painter->setPen(AppTheme::secondaryTextColor());
    const QFontMetrics subtitleMetrics(subtitleFont);
    for (const QString& line : lines) {
        painter->drawText(QRect(textLeft, y, textWidth, kSubtitleLineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                          subtitleMetrics.elidedText(line, Qt::ElideRight, textWidth));
        y += kSubtitleLineHeight;
    }

    // Only the hovered row's hovered button gets a halo; hoveredIndex_ is a persistent index, so
    // it stays tied to the same row across model changes.
    const bool rowHovered = hoveredIndex_.isValid() && hoveredIndex_ == index;
    if (showEdit_)
        paintButton(painter, buttonRect(option.rect, Button::Edit), QStringLiteral("edit"), editColor(),
                    rowHovered && hoveredButton_ == Button::Edit);
    if (showDelete_)
        paintButton(painter, buttonRect(option.rect, Button::Delete), QStringLiteral("delete"), deleteColor(),
                    rowHovered && hoveredButton_ == Button::Delete);
    painter->restore();
}
