/*
 * Makes the words of each card clickable and focusable. Mouse presses and releases are hit-tested
 * through the delegate into a row and an element number, and a click fires only when both land on
 * the same element of the same row. Keyboard focus is the pair focusedRow_ and focusedElement_.
 * stepFocus walks elements in reading order across rows, and focusElement passes the choice to the
 * delegate for painting and scrolls it into view. movingFocus_ marks the view's own
 * setCurrentIndex calls so that currentChanged does not drop the focused word.
 */
#include "widgets/flashcard_list_view.h"

#include "widgets/flashcard_list_delegate.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace {
// Rows laid out per pass of the view's batched layout: the first screenful paints at once and
// the rest of a long list is measured in the background without freezing the window.
constexpr int kLayoutBatch = 100;
} // namespace

FlashcardListView::FlashcardListView(QWidget* parent)
    : QListView(parent), delegate_(new FlashcardListDelegate(this))
{
    setObjectName(QStringLiteral("flashcardList"));
    setAccessibleName(QStringLiteral("All Flashcards"));
    setItemDelegate(delegate_);
    setLayoutMode(QListView::Batched);
    setBatchSize(kLayoutBatch);
    // Adjust lays the items out again whenever the view is resized.
    setResizeMode(QListView::Adjust);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalScrollBar()->setSingleStep(24);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
    viewport()->setAutoFillBackground(false);
}

void FlashcardListView::setModel(QAbstractItemModel* model)
{
    QListView::setModel(model);
    // The cache is cleared even for a null model, because the delegate keys its rows by row number
    // and the old numbers no longer apply.
    delegate_->clearCache();
    if (!model)
        return;
    // The delegate keeps laid-out rows by row number: any change of the rows makes them stale.
    connect(model, &QAbstractItemModel::modelReset, delegate_, &FlashcardListDelegate::clearCache);
    connect(model, &QAbstractItemModel::layoutChanged, delegate_, &FlashcardListDelegate::clearCache);
    connect(model, &QAbstractItemModel::rowsInserted, delegate_, &FlashcardListDelegate::clearCache);
    connect(model, &QAbstractItemModel::rowsRemoved, delegate_, &FlashcardListDelegate::clearCache);
    connect(model, &QAbstractItemModel::rowsMoved, delegate_, &FlashcardListDelegate::clearCache);
    connect(model, &QAbstractItemModel::dataChanged, delegate_, &FlashcardListDelegate::clearCache);
}

QRect FlashcardListView::elementRect(const QModelIndex& index, int element) const
{
    return delegate_->elementRect(visualRect(index), index, element);
}

int FlashcardListView::elementAt(const QPoint& point, QModelIndex* index) const
{
    *index = indexAt(point);
    if (!index->isValid())
        return -1;
    return delegate_->elementAt(visualRect(*index), *index, point);
}

void FlashcardListView::mousePressEvent(QMouseEvent* event)
{
    QModelIndex index;
    // Only a left press records an element; any other button stores -1, so its release can never
    // activate. When no row is hit, pressedRow_ becomes invalid.
    pressedElement_ = event->button() == Qt::LeftButton ? elementAt(event->position().toPoint(), &index) : -1;
    pressedRow_ = index;
    QListView::mousePressEvent(event);
}

void FlashcardListView::mouseMoveEvent(QMouseEvent* event)
{
    QModelIndex index;
    viewport()->setCursor(elementAt(event->position().toPoint(), &index) >= 0 ? Qt::PointingHandCursor
                                                                                : Qt::ArrowCursor);
    QListView::mouseMoveEvent(event);
}

void FlashcardListView::mouseReleaseEvent(QMouseEvent* event)
{
    QListView::mouseReleaseEvent(event);
    // The pressed state is copied and reset before the tests, so every early return below still
    // leaves it cleared for the next press.
    const QPersistentModelIndex pressedRow = pressedRow_;
    const int pressed = pressedElement_;
    pressedElement_ = -1;
    pressedRow_ = QPersistentModelIndex();
    if (event->button() != Qt::LeftButton || pressed < 0)
        return;
    // A click, not a drag: the element it started and ended on.
    QModelIndex index;
    // For example, a press on element 2 of row 5 that is released over element 3, or over another
    // row, activates nothing.
    if (elementAt(event->position().toPoint(), &index) == pressed && pressedRow == index)
        activate(index, pressed);
}

void FlashcardListView::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Enter and Space act only while a word has focus; otherwise the key goes on to QListView,
    // where the arrow keys move the current card.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && focusedRow_.isValid() &&
        focusedElement_ >= 0) {
        activate(focusedRow_, focusedElement_);
        return;
    }
    QListView::keyPressEvent(event);
}

void FlashcardListView::focusInEvent(QFocusEvent* event)
{
    QListView::focusInEvent(event);
    if (!model() || model()->rowCount() == 0)
        return;
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason)
        return;
    // Tabbing in starts at the card in view (or the current one) and its first or last word.
    if (!currentIndex().isValid()) {
        // When no card lies at the viewport's top-left corner, the first row becomes current
        // instead.
        const QModelIndex top = indexAt(QPoint(0, 0));
        movingFocus_ = true;
        setCurrentIndex(top.isValid() ? top : model()->index(0, 0));
        movingFocus_ = false;
    }
    // With the focused word cleared, stepFocus starts just outside the current row, so Tab lands
    // on its first element and Backtab on its last.
    focusedRow_ = QPersistentModelIndex();
    focusedElement_ = -1;
    stepFocus(reason == Qt::TabFocusReason);
}

bool FlashcardListView::focusNextPrevChild(bool next)
{
    // When stepFocus finds no word left in that direction, Qt's own handling moves the focus on to
    // the next widget, which is how Tab leaves the list.
    if (hasFocus() && stepFocus(next))
        return true;
    return QListView::focusNextPrevChild(next);
}

bool FlashcardListView::stepFocus(bool next)
{
    const int step = next ? 1 : -1;
    QModelIndex row = focusedRow_.isValid() ? QModelIndex(focusedRow_) : currentIndex();
    if (!row.isValid())
        return false;
    // Starting at -1 forward or at elementCount backward makes the first step land on element 0 or
    // on the last element.
    int element = focusedRow_.isValid() ? focusedElement_ : (next ? -1 : delegate_->elementCount(row));
    const int rows = model()->rowCount();
    while (true) {
        element += step;
        // Rows with no elements fail this test and are passed over. For example, forward from
        // element 2 of a three-element row: 3 is out of range, so the loop moves to the next row
        // at -1 and lands on its element 0.
        if (element >= 0 && element < delegate_->elementCount(row)) {
            focusElement(row, element);
            return true;
        }
        const int nextRow = row.row() + step;
        if (nextRow < 0 || nextRow >= rows)
            return false;
        row = model()->index(nextRow, 0);
        element = next ? -1 : delegate_->elementCount(row);
    }
}

void FlashcardListView::focusElement(const QModelIndex& index, int element)
{
    movingFocus_ = true;
    setCurrentIndex(index);
    movingFocus_ = false;
    focusedRow_ = index;
    focusedElement_ = element;
    delegate_->setFocusedElement(focusedRow_, element);
    scrollTo(index, QAbstractItemView::EnsureVisible);
    // A card taller than the view: make sure the word itself is in sight.
    const QRect rect = elementRect(index, element);
    const QRect visible = viewport()->rect();
    // The rect is in viewport coordinates, so a word above the top gives a negative difference and
    // scrolls up, with 8 px to spare. For example, a top at -30 lowers the scroll value by 38.
    if (rect.top() < visible.top())
        verticalScrollBar()->setValue(verticalScrollBar()->value() + rect.top() - visible.top() - 8);
    else if (rect.bottom() > visible.bottom())
        verticalScrollBar()->setValue(verticalScrollBar()->value() + rect.bottom() - visible.bottom() + 8);
    viewport()->update();
}

void FlashcardListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QListView::currentChanged(current, previous);
    // A change of the current row made elsewhere, such as by an arrow key or a click, drops the
    // focused word unless it stays on the same row.
    if (!movingFocus_ && focusedRow_ != current) {
        focusedRow_ = QPersistentModelIndex();
        focusedElement_ = -1;
        delegate_->setFocusedElement(focusedRow_, -1);
    }
    viewport()->update();
}

void FlashcardListView::activate(const QModelIndex& index, int element)
{
    focusElement(index, element);
    // Any element kind other than "mp3" is emitted as a speakable word.
    const QString value = delegate_->elementValue(index, element);
    // Emitted last: a receiver may close the screen that holds this view.
    if (delegate_->elementKind(index, element) == u"mp3")
        Q_EMIT mp3Activated(value);
    else
        Q_EMIT ttsActivated(value);
}
