/*
 * Places child items left to right in rows that wrap at the available width, like words in a
 * paragraph. arrange() measures the rows and, when apply is true, also sets each item's geometry
 * in the same pass. The layout owns its items and deletes them when it is destroyed.
 */
#include "widgets/flow_layout.h"

#include <QWidget>

FlowLayout::FlowLayout(QWidget* parent, int spacing) : QLayout(parent), gap_(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    // Each takeAt(0) removes the first item until the list is empty and returns null.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem* item)
{
    items_.append(item);
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

QSize FlowLayout::minimumSize() const
{
    // Each row holds at least one item, so the minimum is the largest single item plus the
    // margins.
    QSize size;
    for (const QLayoutItem* item : items_)
        size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

// Places the items row by row within rect; returns the height used.
int FlowLayout::arrange(const QRect& rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    int y = area.y();
    qsizetype rowStart = 0;
    while (rowStart < items_.size()) {
        // Take as many items as fit on this row (always at least one).
        int rowWidth = 0;
        int rowHeight = 0;
        qsizetype rowEnd = rowStart;
        for (; rowEnd < items_.size(); ++rowEnd) {
            const QSize size = items_[rowEnd]->sizeHint();
            const int widthWith = rowWidth + (rowEnd > rowStart ? gap_ : 0) + size.width();
            // The first item of a row is always taken, even when it is wider than the area, so the
            // loop always moves forward.
            if (rowEnd > rowStart && widthWith > area.width())
                break;
            rowWidth = widthWith;
            rowHeight = qMax(rowHeight, size.height());
        }
        if (apply) {
            // For example, a 200 px row in a 300 px area starts 50 px in; a row wider than the
            // area starts at the left edge.
            int x = area.x() + (centred_ ? qMax(0, (area.width() - rowWidth) / 2) : 0);
            for (qsizetype index = rowStart; index < rowEnd; ++index) {
                const QSize size = items_[index]->sizeHint();
                items_[index]->setGeometry(QRect(QPoint(x, y), size));
                x += size.width() + gap_;
            }
        }
        y += rowHeight;
        rowStart = rowEnd;
        if (rowStart < items_.size())
            y += gap_;
    }
    // y began at the top margin, so adding the bottom margin gives the full height measured from
    // rect's top.
    return y - rect.y() + contentsMargins().bottom();
}
