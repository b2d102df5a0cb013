#include "widgets/table_list_view.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace {
// Rows laid out per pass of the view's batched layout: the first screenful paints at once and
// the rest of a long list is measured in the background without freezing the window.
constexpr int kLayoutBatch = 100;
} // namespace

TableListView::TableListView(TableListDelegate::TitleStyle style, QWidget* parent)
    : QListView(parent), delegate_(new TableListDelegate(style, this))
{
    setObjectName(QStringLiteral("tableList"));
    setItemDelegate(delegate_);
    // Plain titles are one line: every row has the same height and none needs measuring.
    setUniformItemSizes(style == TableListDelegate::TitleStyle::PlainLine);
    setLayoutMode(QListView::Batched);
    setBatchSize(kLayoutBatch);
    setResizeMode(QListView::Adjust);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalScrollBar()->setSingleStep(24);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    viewport()->setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
    viewport()->setAutoFillBackground(false);
}

void TableListView::setModel(QAbstractItemModel* model)
{
    QListView::setModel(model);
    delegate_->clearCache();
    if (!model)
        return;
    // The delegate keeps laid-out rows by row number: any change of the rows makes them stale.
    connect(model, &QAbstractItemModel::modelReset, delegate_, &TableListDelegate::clearCache);
    connect(model, &QAbstractItemModel::layoutChanged, delegate_, &TableListDelegate::clearCache);
    connect(model, &QAbstractItemModel::rowsInserted, delegate_, &TableListDelegate::clearCache);
    connect(model, &QAbstractItemModel::rowsRemoved, delegate_, &TableListDelegate::clearCache);
    connect(model, &QAbstractItemModel::rowsMoved, delegate_, &TableListDelegate::clearCache);
    connect(model, &QAbstractItemModel::dataChanged, delegate_, &TableListDelegate::clearCache);
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        focusedElement_ = -1;
        delegate_->setFocusedElement(QPersistentModelIndex(), -1);
    });
}

QRect TableListView::elementRect(const QModelIndex& index, int element) const
{
    return delegate_->elementRect(visualRect(index), index, element);
}

QRect TableListView::playButtonRect(int row) const
{
    const QModelIndex index = model()->index(row, 0);
    return elementRect(index, delegate_->playElement(index));
}

int TableListView::elementAt(const QPoint& point, QModelIndex* index) const
{
    *index = indexAt(point);
    if (!index->isValid())
        return -1;
    return delegate_->elementAt(visualRect(*index), *index, point);
}

void TableListView::mousePressEvent(QMouseEvent* event)
{
    QModelIndex index;
    pressedElement_ = -1;
    pressedRow_ = QPersistentModelIndex();
    if (event->button() == Qt::LeftButton) {
        pressedElement_ = elementAt(event->position().toPoint(), &index);
        pressedRow_ = index;
    }
    delegate_->setPressedElement(pressedRow_, pressedElement_);
    QListView::mousePressEvent(event);
    viewport()->update();
}

void TableListView::mouseMoveEvent(QMouseEvent* event)
{
    QModelIndex index;
    const int element = elementAt(event->position().toPoint(), &index);
    delegate_->setHoveredElement(index, element);
    QListView::mouseMoveEvent(event);
    viewport()->update();
}

void TableListView::leaveEvent(QEvent* event)
{
    delegate_->setHoveredElement(QPersistentModelIndex(), -1);
    QListView::leaveEvent(event);
    viewport()->update();
}

void TableListView::mouseReleaseEvent(QMouseEvent* event)
{
    QListView::mouseReleaseEvent(event);
    const QPersistentModelIndex pressedRow = pressedRow_;
    const int pressed = pressedElement_;
    pressedElement_ = -1;
    pressedRow_ = QPersistentModelIndex();
    delegate_->setPressedElement(QPersistentModelIndex(), -1);
    viewport()->update();
    if (event->button() != Qt::LeftButton || !pressedRow.isValid())
        return;
    // A click, not a drag: it ends where it started, on the same word or button or on the card.
    QModelIndex index;
    const int released = elementAt(event->position().toPoint(), &index);
    if (index != pressedRow || released != pressed)
        return;
    if (pressed >= 0)
        activate(index, pressed);
    else
        Q_EMIT openRequested(index.row());
}

void TableListView::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool activating = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    if (activating && currentIndex().isValid() && event->modifiers() == Qt::NoModifier) {
        if (focusedElement_ >= 0)
            activate(currentIndex(), focusedElement_);
        else
            Q_EMIT openRequested(currentIndex().row());
        return;
    }
    QListView::keyPressEvent(event);
}

void TableListView::focusInEvent(QFocusEvent* event)
{
    QListView::focusInEvent(event);
    if (!model() || model()->rowCount() == 0)
        return;
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason)
        return;
    // Tabbing in starts at the card in view (or the current one): at the card itself going
    // forwards, at its play button going backwards.
    QModelIndex row = currentIndex();
    if (!row.isValid()) {
        row = indexAt(QPoint(0, 0));
        if (!row.isValid())
            row = model()->index(0, 0);
    }
    focusElement(row, reason == Qt::TabFocusReason ? -1 : delegate_->playElement(row));
}

bool TableListView::focusNextPrevChild(bool next)
{
    if (hasFocus() && stepFocus(next))
        return true;
    return QListView::focusNextPrevChild(next);
}

bool TableListView::stepFocus(bool next)
{
    QModelIndex row = currentIndex();
    if (!row.isValid())
        return false;
    const int step = next ? 1 : -1;
    const int rows = model()->rowCount();
    int element = focusedElement_;
    while (true) {
        element += step;
        // -1 is the card itself, before its elements.
        if (element >= -1 && element < delegate_->elementCount(row)) {
            focusElement(row, element);
            return true;
        }
        const int nextRow = row.row() + step;
        if (nextRow < 0 || nextRow >= rows)
            return false;
        row = model()->index(nextRow, 0);
        element = next ? -2 : delegate_->elementCount(row);
    }
}

void TableListView::focusElement(const QModelIndex& index, int element)
{
    movingFocus_ = true;
    setCurrentIndex(index);
    movingFocus_ = false;
    focusedElement_ = element;
    delegate_->setFocusedElement(index, element);
    scrollTo(index, QAbstractItemView::EnsureVisible);
    viewport()->update();
}

void TableListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QListView::currentChanged(current, previous);
    if (!movingFocus_) {
        // The arrow keys (or a click) move to a card as a whole.
        focusedElement_ = -1;
        delegate_->setFocusedElement(current, -1);
    }
    viewport()->update();
}

void TableListView::activate(const QModelIndex& index, int element)
{
    focusElement(index, element);
    const QString kind = delegate_->elementKind(index, element);
    const QString value = delegate_->elementValue(index, element);
    // Emitted last: a receiver may open a screen over this view.
    if (kind == u"play")
        Q_EMIT tryItRequested(index.row());
    else if (kind == u"mp3")
        Q_EMIT mp3Activated(value);
    else
        Q_EMIT ttsActivated(value);
}
