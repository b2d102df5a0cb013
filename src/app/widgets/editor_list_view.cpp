/*
 * Shows editor rows as painted cards and turns clicks, keys and context-menu choices into
 * rowActivated, editRequested, deleteRequested and moveRequested signals, each carrying a row
 * number. The view owns its model and delegate, and hit-tests with the delegate's static button
 * geometry so clicks match what is painted. Two real tool buttons float over the painted buttons
 * of the current row; they are repositioned after every change that can move that row, so keyboard
 * and screen-reader users reach the same actions. The view never reorders rows itself:
 * moveRequested only reports the request.
 */
#include "widgets/editor_list_view.h"

#include "utils/icon_mapper.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolButton>

EditorListView::EditorListView(QWidget* parent)
    : QListView(parent), model_(new EditorListModel(this)), delegate_(new EditorListDelegate(this)),
      editButton_(makeRowButton(QStringLiteral("rowEditButton"))),
      deleteButton_(makeRowButton(QStringLiteral("rowDeleteButton")))
{
    setModel(model_);
    setItemDelegate(delegate_);
    // Every row shares one height (see EditorListModel::subtitleLines), which is what uniform item
    // sizes require.
    setUniformItemSizes(true);
    // Mouse tracking delivers move events without a pressed button, which drives the hover halos
    // and the cursor.
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; outline: none; }"));
    verticalScrollBar()->setSingleStep(24);
    editButton_->setIcon(IconMapper::uiIcon(QStringLiteral("edit"), EditorListDelegate::editColor(), 24));
    deleteButton_->setIcon(IconMapper::uiIcon(QStringLiteral("delete"), EditorListDelegate::deleteColor(), 24));
    // The floating buttons act on the current row, because placeRowButtons only ever puts them
    // over that row.
    connect(editButton_, &QToolButton::clicked, this, [this] { emitFor(EditorListDelegate::Button::Edit, currentIndex().row()); });
    connect(deleteButton_, &QToolButton::clicked, this,
            [this] { emitFor(EditorListDelegate::Button::Delete, currentIndex().row()); });
}

QToolButton* EditorListView::makeRowButton(const QString& objectName)
{
    auto* button = new QToolButton(viewport());
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    button->setIconSize(QSize(24, 24));
    button->setFixedSize(EditorListDelegate::kButtonSize, EditorListDelegate::kButtonSize);
    button->setFocusPolicy(Qt::TabFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 20px; background: transparent; }"
                                         "QToolButton:hover, QToolButton:focus { background: rgba(128,128,128,50); }"));
    button->hide();
    return button;
}

void EditorListView::setItems(QList<EditorListItem> items)
{
    // The model reset clears the current index, so the previous row is restored afterwards,
    // clamped to the new size. For example, row 5 in a list that shrinks to 3 rows becomes row 2.
    // If no row was current, none is set.
    const int previousRow = currentIndex().row();
    model_->setItems(std::move(items));
    if (previousRow >= 0 && model_->rowCount() > 0)
        setCurrentIndex(model_->index(std::min(previousRow, model_->rowCount() - 1)));
    // In fit mode sizeHint depends on the row count, so the layout must ask for it again.
    updateGeometry();
    placeRowButtons();
}

int EditorListView::count() const { return model_->rowCount(); }

EditorListItem EditorListView::item(int row) const { return model_->items().value(row); }

void EditorListView::setButtonsShown(bool edit, bool remove)
{
    showEdit_ = edit;
    showDelete_ = remove;
    delegate_->setButtonsShown(edit, remove);
    placeRowButtons();
    viewport()->update();
}

void EditorListView::setFitToContents(bool fit)
{
    fitToContents_ = fit;
    // In fit mode there is no scroll bar, and the fixed vertical policy makes layouts use exactly
    // sizeHint's height.
    setVerticalScrollBarPolicy(fit ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    setSizePolicy(QSizePolicy::Preferred, fit ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    updateGeometry();
}

void EditorListView::setMovable(bool movable) { movable_ = movable; }

void EditorListView::setCurrentRow(int row)
{
    if (row >= 0 && row < count())
        setCurrentIndex(model_->index(row));
}

void EditorListView::requestMove(int from, int to)
{
    // Requests that go out of range, point at the same row, or come while moving is off are
    // dropped; for example, Ctrl+Up on row 0 asks for row -1 and emits nothing.
    if (movable_ && from >= 0 && from < count() && to >= 0 && to < count() && from != to)
        Q_EMIT moveRequested(from, to);
}

QSize EditorListView::sizeHint() const
{
    if (!fitToContents_)
        return QListView::sizeHint();
    const int rows = model_->rowCount();
    // For example, 3 rows with one subtitle line each give 3 * 74 = 222, and the frame adds
    // nothing because the constructor sets NoFrame.
    return {QListView::sizeHint().width(), rows * EditorListDelegate::rowHeight(model_->subtitleLines()) + 2 * frameWidth()};
}

QSize EditorListView::minimumSizeHint() const
{
    // In fit mode the minimum equals the preferred size, so a layout cannot squeeze the list into
    // scrolling.
    return fitToContents_ ? sizeHint() : QListView::minimumSizeHint();
}

QRect EditorListView::buttonRect(int row, EditorListDelegate::Button button) const
{
    const QModelIndex index = model_->index(row);
    return index.isValid() ? EditorListDelegate::buttonRect(visualRect(index), button) : QRect();
}

// The row under the point is always written through index (invalid when the point misses every
// row), even when no button is hit; the caller must pass a non-null pointer. A button counts only
// while it is shown.
EditorListDelegate::Button EditorListView::buttonAt(const QPoint& position, QModelIndex* index) const
{
    *index = indexAt(position);
    if (!index->isValid())
        return EditorListDelegate::Button::None;
    const QRect item = visualRect(*index);
    if (showDelete_ && EditorListDelegate::buttonRect(item, EditorListDelegate::Button::Delete).contains(position))
        return EditorListDelegate::Button::Delete;
    if (showEdit_ && EditorListDelegate::buttonRect(item, EditorListDelegate::Button::Edit).contains(position))
        return EditorListDelegate::Button::Edit;
    return EditorListDelegate::Button::None;
}

void EditorListView::emitFor(EditorListDelegate::Button button, int row)
{
    // An invalid row is ignored; for example, a floating button clicked while currentIndex is
    // invalid gives row -1.
    if (row < 0 || row >= count())
        return;
    switch (button) {
    case EditorListDelegate::Button::Edit:
        Q_EMIT editRequested(row);
        break;
    case EditorListDelegate::Button::Delete:
        Q_EMIT deleteRequested(row);
        break;
    case EditorListDelegate::Button::None:
        Q_EMIT rowActivated(row);
        break;
    }
}

void EditorListView::mousePressEvent(QMouseEvent* event)
{
    QModelIndex index;
    // The target is recorded for every press, but only a left press arms the release check.
    pressedButton_ = buttonAt(event->position().toPoint(), &index);
    pressedIndex_ = event->button() == Qt::LeftButton ? QPersistentModelIndex(index) : QPersistentModelIndex();
    QListView::mousePressEvent(event);
}

void EditorListView::mouseReleaseEvent(QMouseEvent* event)
{
    // A signal fires only when the release lands on the same row and the same target (button or
    // plain card) as the press. Pressing delete and releasing on edit, or dragging off the row,
    // emits nothing.
    QListView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !pressedIndex_.isValid())
        return;
    QModelIndex index;
    const EditorListDelegate::Button button = buttonAt(event->position().toPoint(), &index);
    // The row is read before the press is cleared, so each press yields at most one signal.
    const int row = pressedIndex_.row();
    const bool sameTarget = index == pressedIndex_ && button == pressedButton_;
    pressedIndex_ = QPersistentModelIndex();
    if (sameTarget)
        emitFor(button, row);
}

void EditorListView::mouseMoveEvent(QMouseEvent* event)
{
    QModelIndex index;
    const EditorListDelegate::Button button = buttonAt(event->position().toPoint(), &index);
    delegate_->setHovered(index, button);
    // The pointing hand shows over any part of a row, not only over its buttons.
    viewport()->setCursor(index.isValid() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    viewport()->update();
    QListView::mouseMoveEvent(event);
}

void EditorListView::leaveEvent(QEvent* event)
{
    // Leaving the view clears the hover so no halo stays painted.
    delegate_->setHovered(QModelIndex(), EditorListDelegate::Button::None);
    viewport()->update();
    QListView::leaveEvent(event);
}

void EditorListView::keyPressEvent(QKeyEvent* event)
{
    // With a current row: Return, Enter and Space activate it; Delete asks to delete when that
    // button is shown and is consumed either way; Ctrl+Up and Ctrl+Down ask for a move when moving
    // is on. All other keys, and every key when no row is current, get the base class's
    // navigation.
    const int row = currentIndex().row();
    if (row >= 0) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            emitFor(EditorListDelegate::Button::None, row);
            return;
        case Qt::Key_Delete:
            if (showDelete_)
                emitFor(EditorListDelegate::Button::Delete, row);
            return;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // The modifiers must be exactly Ctrl, so Ctrl+Shift+Up falls through to normal
            // navigation.
            if (movable_ && event->modifiers() == Qt::ControlModifier) {
                requestMove(row, event->key() == Qt::Key_Up ? row - 1 : row + 1);
                return;
            }
            break;
        default:
            break;
        }
    }
    QListView::keyPressEvent(event);
}

void EditorListView::contextMenuEvent(QContextMenuEvent* event)
{
    // A mouse-triggered menu targets the row under the pointer, while a keyboard-triggered one
    // targets the current row. No menu opens when no action would be enabled.
    const QModelIndex index = event->reason() == QContextMenuEvent::Mouse ? indexAt(event->pos()) : currentIndex();
    if (!index.isValid() || (!showEdit_ && !showDelete_ && !movable_))
        return;
    // Making the row current also moves the floating buttons onto it.
    setCurrentIndex(index);
    const int row = index.row();
    QMenu menu(this);
    if (showEdit_)
        menu.addAction(IconMapper::uiIcon(QStringLiteral("edit"), EditorListDelegate::editColor(), 20), QStringLiteral("Edit"), this,
                       [this, row] { emitFor(EditorListDelegate::Button::Edit, row); });
    if (showDelete_)
        menu.addAction(IconMapper::uiIcon(QStringLiteral("delete"), EditorListDelegate::deleteColor(), 20), QStringLiteral("Delete"), this,
                       [this, row] { emitFor(EditorListDelegate::Button::Delete, row); });
    if (movable_) {
        QAction* up = menu.addAction(IconMapper::uiIcon(QStringLiteral("arrow_upward"), EditorListDelegate::editColor(), 20),
                                     QStringLiteral("Move Up"), this, [this, row] { requestMove(row, row - 1); });
        // The shortcut label matches the Ctrl+Up and Ctrl+Down handling in keyPressEvent.
        up->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up));
        // The first row cannot move up, and the last row cannot move down.
        up->setEnabled(row > 0);
        QAction* down = menu.addAction(IconMapper::uiIcon(QStringLiteral("arrow_downward"), EditorListDelegate::editColor(), 20),
                                       QStringLiteral("Move Down"), this, [this, row] { requestMove(row, row + 1); });
        down->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down));
        down->setEnabled(row + 1 < count());
    }
    // A keyboard-opened menu appears at the centre of the row, mapped from viewport coordinates to
    // the screen.
    const QPoint at = event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                                   : viewport()->mapToGlobal(visualRect(index).center());
    menu.exec(at);
}

void EditorListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QListView::currentChanged(current, previous);
    // The current row changed, so the floating buttons follow it.
    placeRowButtons();
}

void EditorListView::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
    // A resize changes the card width, and with it where the buttons sit.
    placeRowButtons();
}

void EditorListView::scrollContentsBy(int dx, int dy)
{
    QListView::scrollContentsBy(dx, dy);
    // Scrolling moves the painted rows but not the child buttons, so the buttons are moved to
    // match.
    placeRowButtons();
}

void EditorListView::updateGeometries()
{
    QListView::updateGeometries();
    // Layout changes can shift rows without a resize or scroll, so the buttons are placed again
    // here too.
    placeRowButtons();
}

// The real buttons sit exactly over the painted ones of the current row, so keyboard and
// screen reader users reach the same actions that a mouse user clicks.
void EditorListView::placeRowButtons()
{
    const QModelIndex current = currentIndex();
    QString title = current.isValid() ? current.data(Qt::DisplayRole).toString() : QString();
    // An untitled row is named by its 1-based position, so index 2 gives "row 3".
    if (title.isEmpty() && current.isValid())
        title = QStringLiteral("row %1").arg(current.row() + 1);
    const auto place = [&](QToolButton* button, EditorListDelegate::Button kind, bool shown, const QString& verb) {
        const QRect area = current.isValid() ? buttonRect(current.row(), kind) : QRect();
        // A button is hidden when its kind is switched off, when there is no current row, or when
        // the row lies fully outside the viewport; a partly visible row keeps its buttons.
        const bool visible = shown && area.isValid() && viewport()->rect().intersects(area);
        if (visible) {
            button->setGeometry(area);
            // The accessible name joins the verb and the title, such as "Edit row 3", while the
            // tooltip shows only the verb.
            button->setAccessibleName(verb + QLatin1Char(' ') + title);
            button->setToolTip(verb);
        }
        button->setVisible(visible);
    };
    place(editButton_, EditorListDelegate::Button::Edit, showEdit_, QStringLiteral("Edit"));
    place(deleteButton_, EditorListDelegate::Button::Delete, showDelete_, QStringLiteral("Delete"));
}
