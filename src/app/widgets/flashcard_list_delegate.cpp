/*
 * Paints each flash card of a list as a card with up to three rich-text parts (front in bold,
 * back, optional note) stacked and centred beside the card's icon, and maps the clickable elements
 * inside them to one running index per row. Each row's text documents are built once, laid out at
 * the current text width and kept in a cache of limited size; row heights are cached separately
 * per view width. Element lookups count through Front, Back and Note in order, so index 3 with a
 * 2-element front and a 3-element back is the back's element 1. The focused element set by
 * setFocusedElement() decides which ring paint() draws.
 */
#include "widgets/flashcard_list_delegate.h"

#include "app_theme.h"
#include "widgets/flashcard_list_model.h"
#include "widgets/list_card.h"
#include "widgets/rich_text_document.h"

#include <QListView>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
// Rows whose documents are kept: a screenful and then some, whatever the size of the list.
constexpr int kCachedRows = 120;
// One pixel size for every part; the parts differ only in weight and colour.
constexpr int kPixelSize = 16;

int heightOf(const RichTextDocument* document)
{
    // Rounded up so fractional document heights never clip the last line; a missing part counts as
    // 0.
    return document ? static_cast<int>(std::ceil(document->size().height())) : 0;
}
} // namespace

FlashcardListDelegate::FlashcardListDelegate(QListView* view)
    : QStyledItemDelegate(view), view_(view), rows_(kCachedRows)
{
}

int FlashcardListDelegate::viewWidth() const
{
    // The viewport width, not the view's, so a scroll bar's width is excluded.
    return view_->viewport()->width();
}

// Gives the row the texts of the card at `index`, making its documents the first time.
void FlashcardListDelegate::fill(Row& row, const QModelIndex& index) const
{
    // Documents are created once per part and only refilled afterwards, so a refill reuses them.
    const auto set = [this, &row](Part part, const QString& html, QFont::Weight weight, const QColor& color) {
        if (!row.parts[part]) {
            RichTextViewOptions options;
            options.fontPixelSize = kPixelSize;
            options.fontWeight = weight;
            options.paragraphMargins = false;
            options.textColor = color;
            row.parts[part] = std::make_unique<RichTextDocument>();
            row.parts[part]->configure(options, view_->font());
        }
        row.parts[part]->setLessonHtml(QStringLiteral("<p>") + html + QStringLiteral("</p>"));
    };
    set(Front, index.data(FlashcardListModel::FrontRole).toString(), QFont::Bold, AppTheme::textColor());
    set(Back, index.data(FlashcardListModel::BackRole).toString(), QFont::Normal, AppTheme::textColor());
    const QVariant note = index.data(FlashcardListModel::NoteRole);
    // An invalid note value means no note; an empty string still counts as one.
    row.hasNote = note.isValid();
    if (row.hasNote)
        set(Note, note.toString(), QFont::Normal, AppTheme::secondaryTextColor());
    // The new text needs a fresh layout, which -1 forces because no real width matches it.
    row.width = -1;
}

void FlashcardListDelegate::layOut(Row& row, int textWidth)
{
    // Skips re-laying out documents already at this width.
    if (row.width == textWidth)
        return;
    for (int part = Front; part < PartCount; ++part) {
        if (RichTextDocument* document = row.part(part))
            document->setTextWidth(textWidth);
    }
    row.width = textWidth;
}

FlashcardListDelegate::Row* FlashcardListDelegate::rowFor(const QModelIndex& index, int textWidth) const
{
    Row* row = rows_.object(index.row());
    if (!row) {
        // A row missing from the cache, first seen or evicted, is rebuilt from the model.
        row = new Row;
        fill(*row, index);
        rows_.insert(index.row(), row);
    }
    layOut(*row, textWidth);
    return row;
}

int FlashcardListDelegate::rowHeight(const Row& row) const
{
    int text = heightOf(row.part(Front)) + heightOf(row.part(Back));
    if (row.hasNote)
        text += kNoteGap + heightOf(row.part(Note));
    return ListCard::rowHeight(text);
}

QSize FlashcardListDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const int width = viewWidth();
    // Heights depend on the width, so a width change drops them all.
    if (width != heightsWidth_) {
        heights_.clear();
        heightsWidth_ = width;
    }
    auto cached = heights_.constFind(index.row());
    if (cached == heights_.constEnd()) {
        const int textWidth = ListCard::textWidth(width);
        int height = 0;
        // Rows not in the cache are measured in the shared measuring_ row, so sizing a long list
        // does not push the rows on screen out of the cache.
        if (Row* shown = rows_.object(index.row())) {
            layOut(*shown, textWidth);
            height = rowHeight(*shown);
        } else {
            fill(measuring_, index);
            layOut(measuring_, textWidth);
            height = rowHeight(measuring_);
        }
        cached = heights_.insert(index.row(), height);
    }
    return {width, *cached};
}

QPointF FlashcardListDelegate::partOrigin(const QRect& rowRect, const Row& row, Part part) const
{
    const int front = heightOf(row.part(Front));
    const int back = heightOf(row.part(Back));
    // The card's inner height after its margins and padding on both sides.
    const int content = rowHeight(row) - 2 * (ListCard::kPaddingY + ListCard::kMarginY);
    const int text = front + back + (row.hasNote ? kNoteGap + heightOf(row.part(Note)) : 0);
    // Text lower than the icon is centred beside it.
    qreal y = rowRect.top() + ListCard::kMarginY + ListCard::kPaddingY + (content - text) / 2;
    if (part >= Back)
        y += front;
    if (part == Note)
        y += back + kNoteGap;
    return {static_cast<qreal>(ListCard::textLeft(rowRect)), y};
}

void FlashcardListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect rowRect = option.rect;
    // rowFor fills and lays out the row as needed, so painting works even after the cache dropped
    // it.
    const Row& row = *rowFor(index, ListCard::textWidth(rowRect.width()));
    // The focused element counts only on the row it was set for.
    const bool focusHere = (option.state & QStyle::State_HasFocus) && focusedIndex_ == index;
    // The card's ring shows while the keyboard is on the row but on none of its words.
    const bool cardFocused = (option.state & QStyle::State_HasFocus) && !(focusHere && focusedElement_ >= 0);
    ListCard::paint(painter, rowRect, QStringLiteral("style"), ListCard::State::Normal, cardFocused);

    int firstElement = 0;
    // Parts are drawn top to bottom; firstElement counts the elements of the parts already drawn.
    for (int part = Front; part < PartCount; ++part) {
        RichTextDocument* document = row.part(part);
        if (!document)
            continue;
        const QPointF origin = partOrigin(rowRect, row, static_cast<Part>(part));
        painter->save();
        painter->translate(origin);
        QAbstractTextDocumentLayout::PaintContext context = document->paintContext(option.palette);
        // Clipped to the part's own height so nothing spills into the next part.
        context.clip = QRectF(0, 0, row.width, heightOf(document));
        // The focused element's index made relative to this part; -1 when the keyboard is not on
        // one of this row's elements.
        const int local = focusHere ? focusedElement_ - firstElement : -1;
        document->draw(painter, context, local);
        painter->restore();
        // Advancing by this part's count keeps the running index in step with locate() and
        // elementAt().
        firstElement += document->elementCount();
    }
}

// Walks the parts in order, subtracting each part's count until the index falls inside one; past
// the last part it returns an empty result.
FlashcardListDelegate::Located FlashcardListDelegate::locate(const QRect& rowRect, const QModelIndex& index,
                                                             int element) const
{
    const Row& row = *rowFor(index, ListCard::textWidth(rowRect.width()));
    for (int part = Front; part < PartCount; ++part) {
        const RichTextDocument* document = row.part(part);
        if (!document)
            continue;
        if (element < document->elementCount())
            return {document, element, partOrigin(rowRect, row, static_cast<Part>(part))};
        element -= document->elementCount();
    }
    return {};
}

int FlashcardListDelegate::elementCount(const QModelIndex& index) const
{
    // Laid out at the view's text width, the same width paint() uses.
    const Row& row = *rowFor(index, ListCard::textWidth(viewWidth()));
    int count = 0;
    for (int part = Front; part < PartCount; ++part) {
        if (const RichTextDocument* document = row.part(part))
            count += document->elementCount();
    }
    return count;
}

QRect FlashcardListDelegate::elementRect(const QRect& rowRect, const QModelIndex& index, int element) const
{
    const Located located = locate(rowRect, index, element);
    if (!located.document)
        return {};
    return located.document->elementRect(located.element).translated(located.origin).toAlignedRect();
}

int FlashcardListDelegate::elementAt(const QRect& rowRect, const QModelIndex& index, const QPoint& point) const
{
    const Row& row = *rowFor(index, ListCard::textWidth(rowRect.width()));
    int firstElement = 0;
    for (int part = Front; part < PartCount; ++part) {
        const RichTextDocument* document = row.part(part);
        if (!document)
            continue;
        const QPointF local = QPointF(point) - partOrigin(rowRect, row, static_cast<Part>(part));
        // Only a point within this part's height is tested, so a point in one part never hits
        // another's element.
        if (local.y() >= 0 && local.y() < heightOf(document)) {
            const int element = document->elementAt(local);
            if (element >= 0)
                return firstElement + element;
        }
        firstElement += document->elementCount();
    }
    // -1 when the point is on no element.
    return -1;
}

QString FlashcardListDelegate::elementKind(const QModelIndex& index, int element) const
{
    // A zero-height rect at the view width yields the same layout as painting, and the origin does
    // not matter for kind or value.
    const Located located = locate(QRect(0, 0, viewWidth(), 0), index, element);
    return located.document ? located.document->elementKind(located.element) : QString();
}

QString FlashcardListDelegate::elementValue(const QModelIndex& index, int element) const
{
    const Located located = locate(QRect(0, 0, viewWidth(), 0), index, element);
    return located.document ? located.document->elementValue(located.element) : QString();
}

void FlashcardListDelegate::setFocusedElement(const QPersistentModelIndex& index, int element)
{
    focusedIndex_ = index;
    // An invalid index also clears the element, so no stale element stays focused.
    focusedElement_ = index.isValid() ? element : -1;
}

void FlashcardListDelegate::clearCache()
{
    rows_.clear();
    heights_.clear();
    // -1 matches no width, so the next sizeHint() starts again.
    heightsWidth_ = -1;
}
