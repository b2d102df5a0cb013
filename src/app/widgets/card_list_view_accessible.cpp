/*
 * Exposes a CardListView as an accessible list whose children are the rows under the view's root.
 * Row interfaces are created lazily in child() and registered with QAccessible, which gives each
 * one an id. rows_ maps a row number to that id. child() reuses a cached interface only while it
 * is valid and still reports the same row; otherwise it deregisters it and makes a new one.
 * childAt and focusChild both go through child(), and the destructor deregisters every id still
 * held.
 */
#include "widgets/card_list_view_accessible.h"

#include "widgets/card_list_row_accessible.h"
#include "widgets/card_list_view.h"

CardListViewAccessible::CardListViewAccessible(QWidget* view) : QAccessibleWidget(view, QAccessible::List) {}

CardListViewAccessible::~CardListViewAccessible()
{
    // Ids dropped earlier in child() were already erased from rows_, so each id here is deleted
    // once.
    for (const QAccessible::Id id : std::as_const(rows_))
        QAccessible::deleteAccessibleInterface(id);
}

CardListView* CardListViewAccessible::view() const
{
    return qobject_cast<CardListView*>(widget());
}

int CardListViewAccessible::childCount() const
{
    const CardListView* list = view();
    if (!list || !list->model())
        return 0;
    return list->model()->rowCount(list->rootIndex());
}

QAccessibleInterface* CardListViewAccessible::child(int index) const
{
    CardListView* list = view();
    if (!list || index < 0 || index >= childCount())
        return nullptr;
    // A row interface stays while it still stands for the same row; a model reset or a moved
    // row makes it stale, and it is replaced.
    if (const auto cached = rows_.constFind(index); cached != rows_.constEnd()) {
        auto* row = static_cast<CardListRowAccessible*>(QAccessible::accessibleInterface(*cached));
        // A persistent index follows its row when rows move, so an interface cached under 3 may
        // now report 5. It is then replaced rather than returned under the wrong number.
        if (row && row->isValid() && row->row() == index)
            return row;
        QAccessible::deleteAccessibleInterface(*cached);
        rows_.erase(cached);
    }
    auto* row = new CardListRowAccessible(list, list->model()->index(index, list->modelColumn(), list->rootIndex()));
    // The registry owns the interface from here on; rows_ keeps only its id.
    rows_.insert(index, QAccessible::registerAccessibleInterface(row));
    return row;
}

int CardListViewAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // Only list items whose parent is this list count.
    if (!child || child->parent() != this || child->role() != QAccessible::ListItem)
        return -1;
    const int row = static_cast<const CardListRowAccessible*>(child)->row();
    // A row past the end, as after the model shrank, gives -1.
    return row < childCount() ? row : -1;
}

QAccessibleInterface* CardListViewAccessible::childAt(int x, int y) const
{
    const CardListView* list = view();
    if (!list)
        return nullptr;
    // Screen readers pass global coordinates, while indexAt wants viewport ones.
    const QModelIndex index = list->indexAt(list->viewport()->mapFromGlobal(QPoint(x, y)));
    return index.isValid() ? child(index.row()) : nullptr;
}

QAccessibleInterface* CardListViewAccessible::focusChild() const
{
    const CardListView* list = view();
    if (!list || !list->hasFocus() || !list->currentIndex().isValid())
        return nullptr;
    return child(list->currentIndex().row());
}
