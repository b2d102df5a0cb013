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
constexpr int kPixelSize = 16;

int heightOf(const RichTextDocument* document)
{
    return document ? static_cast<int>(std::ceil(document->size().height())) : 0;
}
} // namespace

FlashcardListDelegate::FlashcardListDelegate(QListView* view)
    : QStyledItemDelegate(view), view_(view), rows_(kCachedRows)
{
}

int FlashcardListDelegate::viewWidth() const
{
    return view_->viewport()->width();
}

FlashcardListDelegate::Row* FlashcardListDelegate::rowFor(const QModelIndex& index, int textWidth) const
{
    Row* row = rows_.object(index.row());
    if (!row) {
        row = new Row;
        const auto make = [this](const QString& html, QFont::Weight weight, const QColor& color) {
            RichTextViewOptions options;
            options.fontPixelSize = kPixelSize;
            options.fontWeight = weight;
            options.paragraphMargins = false;
            options.textColor = color;
            auto document = std::make_unique<RichTextDocument>();
            document->configure(options, view_->font());
            document->setLessonHtml(QStringLiteral("<p>") + html + QStringLiteral("</p>"));
            return document;
        };
        row->parts[Front] = make(index.data(FlashcardListModel::FrontRole).toString(), QFont::Bold, AppTheme::textColor());
        row->parts[Back] = make(index.data(FlashcardListModel::BackRole).toString(), QFont::Normal, AppTheme::textColor());
        const QVariant note = index.data(FlashcardListModel::NoteRole);
        if (note.isValid())
            row->parts[Note] = make(note.toString(), QFont::Normal, AppTheme::secondaryTextColor());
        rows_.insert(index.row(), row);
    }
    if (row->width != textWidth) {
        for (const auto& part : row->parts) {
            if (part)
                part->setTextWidth(textWidth);
        }
        row->width = textWidth;
    }
    return row;
}

int FlashcardListDelegate::rowHeight(const Row& row) const
{
    int text = heightOf(row.parts[Front].get()) + heightOf(row.parts[Back].get());
    if (row.parts[Note])
        text += kNoteGap + heightOf(row.parts[Note].get());
    return ListCard::rowHeight(text);
}

QSize FlashcardListDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const int width = viewWidth();
    if (width != heightsWidth_) {
        heights_.clear();
        heightsWidth_ = width;
    }
    auto cached = heights_.constFind(index.row());
    if (cached == heights_.constEnd())
        cached = heights_.insert(index.row(), rowHeight(*rowFor(index, ListCard::textWidth(width))));
    return {width, *cached};
}

QPointF FlashcardListDelegate::partOrigin(const QRect& rowRect, const Row& row, Part part) const
{
    const int front = heightOf(row.parts[Front].get());
    const int back = heightOf(row.parts[Back].get());
    const int content = rowHeight(row) - 2 * (ListCard::kPaddingY + ListCard::kMarginY);
    const int text = front + back + (row.parts[Note] ? kNoteGap + heightOf(row.parts[Note].get()) : 0);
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
    const Row& row = *rowFor(index, ListCard::textWidth(rowRect.width()));
    const bool focusHere = (option.state & QStyle::State_HasFocus) && focusedIndex_ == index;
    // The card's ring shows while the keyboard is on the row but on none of its words.
    const bool cardFocused = (option.state & QStyle::State_HasFocus) && !(focusHere && focusedElement_ >= 0);
    ListCard::paint(painter, rowRect, QStringLiteral("style"), ListCard::State::Normal, cardFocused);

    int firstElement = 0;
    for (int part = Front; part < PartCount; ++part) {
        RichTextDocument* document = row.parts[part].get();
        if (!document)
            continue;
        const QPointF origin = partOrigin(rowRect, row, static_cast<Part>(part));
        painter->save();
        painter->translate(origin);
        QAbstractTextDocumentLayout::PaintContext context = document->paintContext(option.palette);
        context.clip = QRectF(0, 0, row.width, heightOf(document));
        const int local = focusHere ? focusedElement_ - firstElement : -1;
        document->draw(painter, context, local);
        painter->restore();
        firstElement += document->elementCount();
    }
}

FlashcardListDelegate::Located FlashcardListDelegate::locate(const QRect& rowRect, const QModelIndex& index,
                                                             int element) const
{
    const Row& row = *rowFor(index, ListCard::textWidth(rowRect.width()));
    for (int part = Front; part < PartCount; ++part) {
        const RichTextDocument* document = row.parts[part].get();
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
    const Row& row = *rowFor(index, ListCard::textWidth(viewWidth()));
    int count = 0;
    for (const auto& part : row.parts)
        count += part ? part->elementCount() : 0;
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
        const RichTextDocument* document = row.parts[part].get();
        if (!document)
            continue;
        const QPointF local = QPointF(point) - partOrigin(rowRect, row, static_cast<Part>(part));
        if (local.y() >= 0 && local.y() < heightOf(document)) {
            const int element = document->elementAt(local);
            if (element >= 0)
                return firstElement + element;
        }
        firstElement += document->elementCount();
    }
    return -1;
}

QString FlashcardListDelegate::elementKind(const QModelIndex& index, int element) const
{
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
    focusedElement_ = index.isValid() ? element : -1;
}

void FlashcardListDelegate::clearCache()
{
    rows_.clear();
    heights_.clear();
    heightsWidth_ = -1;
}
