#include "widgets/card_list_view.h"

#include "widgets/card_list_view_accessible.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace {
constexpr int kWheelStepPixels = 48;

// A slim grey scroll bar over the page, as Material lists have, in both themes.
const char* const kScrollBarStyle = R"(
QScrollBar:vertical { background: transparent; width: 10px; margin: 2px 2px 2px 0; }
QScrollBar::handle:vertical { background: rgba(128, 128, 128, 110); border-radius: 4px; min-height: 40px; }
QScrollBar::handle:vertical:hover, QScrollBar::handle:vertical:pressed { background: rgba(128, 128, 128, 170); }
QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }
QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }
)";

QAccessibleInterface* accessibleCardList(const QString& className, QObject* object)
{
    if (className == QLatin1String("CardListView") && object && object->isWidgetType())
        return new CardListViewAccessible(static_cast<QWidget*>(object));
    return nullptr;
}
}  // namespace

CardListView::CardListView(QWidget* parent) : QListView(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleCardList);
        return true;
    }();
    Q_UNUSED(factoryInstalled);

    setFrameShape(QFrame::NoFrame);
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Rows are as tall as their wrapped text, so a change of width lays them out again.
    setResizeMode(Adjust);
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    setMouseTracking(true);
    setUniformItemSizes(false);
    viewport()->setAttribute(Qt::WA_Hover);
    // The page shows between the cards.
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
    useSlimScrollBar(this);
    connect(this, &QAbstractItemView::clicked, this, &CardListView::activateRow);
}

void CardListView::useSlimScrollBar(QAbstractScrollArea* area)
{
    area->verticalScrollBar()->setStyleSheet(QString::fromLatin1(kScrollBarStyle));
}

bool CardListView::isRowEnabled(const QModelIndex& index) const
{
    return index.isValid() && index.model() == model() && index.flags().testFlag(Qt::ItemIsEnabled);
}

void CardListView::activateRow(const QModelIndex& index)
{
    if (!isRowEnabled(index))
        return;
    setCurrentIndex(index);
    Q_EMIT rowActivated(index);
}

void CardListView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Select:
    case Qt::Key_Enter:
    case Qt::Key_Return:
        if (event->modifiers() & ~Qt::KeypadModifier) {
            QListView::keyPressEvent(event);
            return;
        }
        activateRow(currentIndex());
        event->accept();
        return;
    default:
        QListView::keyPressEvent(event);
    }
}

// A changed row may need another height (a longer score, a chip that appears).
void CardListView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    QListView::dataChanged(topLeft, bottomRight, roles);
    scheduleDelayedItemsLayout();
}

void CardListView::mouseMoveEvent(QMouseEvent* event)
{
    QListView::mouseMoveEvent(event);
    const bool opens = isRowEnabled(indexAt(event->position().toPoint()));
    viewport()->setCursor(opens ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void CardListView::mousePressEvent(QMouseEvent* event)
{
    QListView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        setPressed(indexAt(event->position().toPoint()));
}

void CardListView::mouseReleaseEvent(QMouseEvent* event)
{
    setPressed({});
    QListView::mouseReleaseEvent(event);
}

void CardListView::setPressed(const QModelIndex& index)
{
    const QModelIndex previous = pressed_;
    pressed_ = isRowEnabled(index) ? QPersistentModelIndex(index) : QPersistentModelIndex();
    if (previous.isValid())
        update(previous);
    if (pressed_.isValid())
        update(pressed_);
}

// Up and Down already pass over rows that are not enabled; Home, End and the page keys may land
// on one, so they stop at the nearest enabled row on the way back to where the cursor was.
QModelIndex CardListView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex target = QListView::moveCursor(action, modifiers);
    if (!target.isValid() || isRowEnabled(target))
        return target;
    const QModelIndex current = currentIndex();
    const int origin = current.isValid() ? current.row() : -1;
    if (target.row() > origin)
        return nearestEnabledRow(target.row(), origin < 0 ? 0 : origin);
    return nearestEnabledRow(target.row(), model()->rowCount(rootIndex()) - 1);
}

// The first enabled row from `from` to `towards` (both included), or the current index.
QModelIndex CardListView::nearestEnabledRow(int from, int towards) const
{
    const int step = towards >= from ? 1 : -1;
    for (int row = from;; row += step) {
        const QModelIndex index = model()->index(row, modelColumn(), rootIndex());
        if (isRowEnabled(index))
            return index;
        if (row == towards)
            return currentIndex();
    }
}

void CardListView::updateGeometries()
{
    QListView::updateGeometries();
    verticalScrollBar()->setSingleStep(kWheelStepPixels);
}
