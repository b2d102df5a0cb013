/*
 * Paints a QListView's table rows as cards, each with a title and a round play button, and gives
 * the view the hit areas it needs for the mouse and the keyboard. In RichText style each title is
 * a RichTextDocument laid out at the row's text width; documents are cached by row number in
 * rows_, up to kCachedRows of them, and row heights are cached in heights_, which is valid for a
 * single viewport width. A row's elements are numbered with the title's words first (0 to
 * wordCount - 1) and the play button last (wordCount); elementAt, elementRect, elementKind and
 * elementValue all use this numbering. The view records the focused, hovered and pressed elements
 * through the setters, and paint reads them back; clearCache empties both caches.
 */
#include "widgets/table_list_delegate.h"

#include "app_theme.h"
#include "utils/icon_mapper.h"
#include "widgets/list_card.h"
#include "widgets/rich_text_document.h"
#include "widgets/table_list_model.h"

#include <QListView>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
// Rows whose documents are kept: a screenful and then some, whatever the size of the list.
constexpr int kCachedRows = 120;
// Between the title and the play button, and between the play button and the card's edge.
constexpr int kPlayGap = 8;

// The kind reported for the play button, whose value is always empty.
const QString kPlay = QStringLiteral("play");
} // namespace

TableListDelegate::TableListDelegate(TitleStyle style, QListView* view)
    : QStyledItemDelegate(view), style_(style), view_(view), rows_(kCachedRows)
{
}

int TableListDelegate::viewWidth() const
{
    // Rows fill the viewport width, so all sizes and layouts are computed from it.
    return view_->viewport()->width();
}

QFont TableListDelegate::titleFont() const
{
    QFont font = view_->font();
    font.setPixelSize(kTitlePixelSize);
    font.setBold(true);
    return font;
}

int TableListDelegate::titleWidth(int rowWidth) const
{
    // The title gets the card's text width minus the play button and its gap, never less than 1,
    // so a very narrow view still gives a document a positive width.
    return std::max(1, ListCard::textWidth(rowWidth) - kPlayButtonSize - kPlayGap);
}

QRect TableListDelegate::playRect(const QRect& rowRect) const
{
    // right() is inclusive, hence the + 1: the button's last pixel column lands exactly on right;
    // it is centred vertically in the row.
    const int right = rowRect.right() - ListCard::kMarginX - kPlayGap;
    return {right - kPlayButtonSize + 1, rowRect.center().y() - kPlayButtonSize / 2, kPlayButtonSize,
            kPlayButtonSize};
}

// Gives the row the title of the table at `index`, making its document the first time.
void TableListDelegate::fill(Row& row, const QModelIndex& index) const
{
    // A document is created only the first time; later calls on the same Row reuse it and only
    // replace its HTML.
    if (!row.title) {
        RichTextViewOptions options;
        options.fontPixelSize = kTitlePixelSize;
        options.fontWeight = QFont::Bold;
        options.paragraphMargins = false;
        row.title = std::make_unique<RichTextDocument>();
        row.title->configure(options, view_->font());
    }
    row.title->setLessonHtml(QStringLiteral("<p>") + index.data(TableListModel::TitleHtmlRole).toString() +
                             QStringLiteral("</p>"));
    // -1 matches no real width, so the next layOut always sets the text width of the new content.
    row.width = -1;
}

void TableListDelegate::layOut(Row& row, int textWidth)
{
    // Laying out again is skipped while the width is unchanged, since setting a text width
    // relayouts the whole document.
    if (row.width == textWidth)
        return;
    row.title->setTextWidth(textWidth);
    row.width = textWidth;
}

// The laid-out title of a row; null for plain-line titles, which need no document.
TableListDelegate::Row* TableListDelegate::rowFor(const QModelIndex& index, int textWidth) const
{
    if (style_ == TitleStyle::PlainLine)
        return nullptr;
    // A row not in the cache is made, filled and inserted, and from then on belongs to the cache.
    Row* row = rows_.object(index.row());
    if (!row) {
        row = new Row;
        fill(*row, index);
        rows_.insert(index.row(), row);
    }
    layOut(*row, textWidth);
    return row;
}

int TableListDelegate::titleHeight(const Row* row) const
{
    // Plain titles are one line of the bold title font.
    if (!row)
        return QFontMetrics(titleFont()).height();
    // Rounded up so a fractional document height is never cut off by the row.
    return static_cast<int>(std::ceil(row->title->size().height()));
}

QSize TableListDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const int width = viewWidth();
    if (style_ == TitleStyle::PlainLine)
        return {width, ListCard::rowHeight(titleHeight(nullptr))};
    // Heights depend on the wrapping width, so a change in viewport width throws them all away.
    if (width != heightsWidth_) {
        heights_.clear();
        heightsWidth_ = width;
    }
    auto cached = heights_.constFind(index.row());
    if (cached == heights_.constEnd()) {
        const int textWidth = titleWidth(width);
        // A cached document is reused; otherwise the shared measuring_ row is refilled and
        // measured, so sizing every row of a long list does not fill the document cache.
        Row* row = rows_.object(index.row());
        if (row) {
            layOut(*row, textWidth);
        } else {
            fill(measuring_, index);
            layOut(measuring_, textWidth);
            row = &measuring_;
        }
        cached = heights_.insert(index.row(), ListCard::rowHeight(titleHeight(row)));
    }
    return {width, *cached};
}

QPointF TableListDelegate::titleOrigin(const QRect& rowRect, const Row* row) const
{
    // A title lower than the icon is centred beside it.
    const int content = rowRect.height() - 2 * (ListCard::kPaddingY + ListCard::kMarginY);
    const qreal y =
        rowRect.top() + ListCard::kMarginY + ListCard::kPaddingY + (content - titleHeight(row)) / 2;
    return {static_cast<qreal>(ListCard::textLeft(rowRect)), y};
}

void TableListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    const QRect rowRect = option.rect;
    // The focused element applies only to the row that has focus and that the view last named as
    // focused; everywhere else it is -1.
    const bool keyboardHere = (option.state & QStyle::State_HasFocus) && focusedIndex_ == index;
    const int focused = keyboardHere ? focusedElement_ : -1;
    ListCard::State state = ListCard::State::Normal;
    if (option.state & QStyle::State_Sunken)
        state = ListCard::State::Pressed;
    else if (option.state & QStyle::State_MouseOver)
        state = ListCard::State::Hovered;
    // The card's ring shows while the keyboard is on the row but on none of its words or buttons.
    const bool cardFocused = (option.state & QStyle::State_HasFocus) && focused < 0;
    ListCard::paint(painter, rowRect, QStringLiteral("table_chart"), state, cardFocused);
    paintTitle(painter, option, index, focused);
    // The play button is focused when the focused element equals its number, which is one past the
    // last word.
    paintPlayButton(painter, rowRect, index, focused >= 0 && focused == playElement(index));
}

void TableListDelegate::paintTitle(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index, int focusedWord) const
{
    const QRect rowRect = option.rect;
    const int width = titleWidth(rowRect.width());
    painter->save();
    if (style_ == TitleStyle::PlainLine) {
        const QFont font = titleFont();
        const QFontMetrics metrics(font);
        const QPointF origin = titleOrigin(rowRect, nullptr);
        painter->setFont(font);
        painter->setPen(AppTheme::textColor());
        // A plain title is a single elided line, centred vertically in one line height at the
        // title origin.
        painter->drawText(QRect(origin.toPoint(), QSize(width, metrics.height())),
                          Qt::AlignLeft | Qt::AlignVCenter,
                          metrics.elidedText(index.data().toString(), Qt::ElideRight, width));
    } else {
        Row* row = rowFor(index, width);
        painter->translate(titleOrigin(rowRect, row));
        QAbstractTextDocumentLayout::PaintContext context = row->title->paintContext(option.palette);
        // Clipping to the laid-out size keeps drawing inside the title area.
        context.clip = QRectF(0, 0, row->width, titleHeight(row));
        // Only a word number is passed on; the play button's number, which equals wordCount,
        // becomes -1.
        row->title->draw(painter, context, focusedWord < wordCount(index) ? focusedWord : -1);
    }
    painter->restore();
}

void TableListDelegate::paintPlayButton(QPainter* painter, const QRect& rowRect, const QModelIndex& index,
                                        bool focused) const
{
    const QRect button = playRect(rowRect);
    const int play = playElement(index);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    QColor halo = AppTheme::colors().primary;
    // The halo is stronger when pressed (alpha 70) than when hovered (35), and fully transparent
    // otherwise.
    if (pressedIndex_ == index && pressedElement_ == play)
        halo.setAlpha(70);
    else if (hoveredIndex_ == index && hoveredElement_ == play)
        halo.setAlpha(35);
    else
        halo.setAlpha(0);
    painter->setBrush(halo);
    painter->drawEllipse(button);
    if (focused) {
        painter->setPen(QPen(AppTheme::colors().focusRing, 2));
        painter->setBrush(Qt::NoBrush);
        // The 2 px ring is inset by one pixel so it stays inside the button's circle.
        painter->drawEllipse(QRectF(button).adjusted(1, 1, -1, -1));
    }
    // The icon is centred on the button and then shifted one pixel right and down.
    const QRect icon(button.center().x() - kPlayIconSize / 2 + 1, button.center().y() - kPlayIconSize / 2 + 1,
                     kPlayIconSize, kPlayIconSize);
    painter->drawPixmap(icon,
                        IconMapper::uiIcon(QStringLiteral("play_arrow"), AppTheme::colors().primary, kPlayIconSize)
                            .pixmap(icon.size(), painter->device()->devicePixelRatioF()));
    painter->restore();
}

int TableListDelegate::wordCount(const QModelIndex& index) const
{
    // Words are counted from the document laid out at the current viewport width; plain titles
    // have none, so their play button is element 0.
    const Row* row = rowFor(index, titleWidth(viewWidth()));
    return row ? row->title->elementCount() : 0;
}

int TableListDelegate::elementCount(const QModelIndex& index) const
{
    // The title's words plus the play button.
    return wordCount(index) + 1;
}

int TableListDelegate::playElement(const QModelIndex& index) const
{
    return wordCount(index);
}

QRect TableListDelegate::elementRect(const QRect& rowRect, const QModelIndex& index, int element) const
{
    // Numbers outside 0 to the play button's number give an empty rectangle.
    if (element < 0 || element > playElement(index))
        return {};
    if (element == playElement(index))
        return playRect(rowRect);
    const Row* row = rowFor(index, titleWidth(rowRect.width()));
    // The document's rectangle is moved from title coordinates into row coordinates and widened to
    // whole pixels.
    return row->title->elementRect(element).translated(titleOrigin(rowRect, row)).toAlignedRect();
}

int TableListDelegate::elementAt(const QRect& rowRect, const QModelIndex& index, const QPoint& point) const
{
    // The button is round: its corners belong to the card.
    const QRect button = playRect(rowRect);
    const QPoint fromCentre = point - button.center();
    // Compares squared distances: a point is on the button when its distance from the centre is at
    // most half the button size, since size² / 4 = (size / 2)²; a size of 40 gives a radius of 20.
    if (QPoint::dotProduct(fromCentre, fromCentre) <= kPlayButtonSize * kPlayButtonSize / 4)
        return playElement(index);
    const Row* row = rowFor(index, titleWidth(rowRect.width()));
    // Plain titles have no words, so outside the button nothing is hit.
    if (!row)
        return -1;
    const QPointF local = QPointF(point) - titleOrigin(rowRect, row);
    // Points above or below the laid-out title hit nothing; otherwise the document decides which
    // word, if any, is under the point.
    if (local.y() < 0 || local.y() >= titleHeight(row))
        return -1;
    return row->title->elementAt(local);
}

QString TableListDelegate::elementKind(const QModelIndex& index, int element) const
{
    // The play button has its own kind and no value; words take theirs from the document.
    if (element == playElement(index))
        return kPlay;
    const Row* row = rowFor(index, titleWidth(viewWidth()));
    return row && element >= 0 ? row->title->elementKind(element) : QString();
}

QString TableListDelegate::elementValue(const QModelIndex& index, int element) const
{
    if (element == playElement(index))
        return QString();
    const Row* row = rowFor(index, titleWidth(viewWidth()));
    return row && element >= 0 ? row->title->elementValue(element) : QString();
}

void TableListDelegate::setFocusedElement(const QPersistentModelIndex& index, int element)
{
    focusedIndex_ = index;
    // An invalid index always clears the element to -1, so paint never uses an element left over
    // from a removed row.
    focusedElement_ = index.isValid() ? element : -1;
}

void TableListDelegate::setHoveredElement(const QPersistentModelIndex& index, int element)
{
    hoveredIndex_ = index;
    hoveredElement_ = index.isValid() ? element : -1;
}

void TableListDelegate::setPressedElement(const QPersistentModelIndex& index, int element)
{
    pressedIndex_ = index;
    pressedElement_ = index.isValid() ? element : -1;
}

void TableListDelegate::clearCache()
{
    rows_.clear();
    heights_.clear();
    // Resetting the width to -1 means the next sizeHint call starts a fresh height cache for
    // whatever width it sees.
    heightsWidth_ = -1;
}
