/*
 * Answers a screen reader's questions about one row, using a guarded view pointer and a persistent
 * index. Every query first checks isValid, which fails once the view is gone, the row is removed
 * or the view shows another model; it then reports the invalid state or empty values. Name,
 * description, geometry and focus are read live from the model and the view. The press and focus
 * actions act back on the view, through activateRow and its current index. The interface is a
 * leaf, with no children and no QObject of its own.
 */
#include "widgets/card_list_row_accessible.h"

#include "widgets/card_list_view.h"

#include <QWindow>

CardListRowAccessible::CardListRowAccessible(CardListView* view, const QModelIndex& index)
    : view_(view), index_(index)
{
}

bool CardListRowAccessible::isValid() const
{
    return view_ && index_.isValid() && index_.model() == view_->model();
}

QWindow* CardListRowAccessible::window() const
{
    return view_ ? view_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* CardListRowAccessible::parent() const
{
    return view_ ? QAccessible::queryAccessibleInterface(view_) : nullptr;
}

QString CardListRowAccessible::text(QAccessible::Text type) const
{
    if (!isValid())
        return {};
    switch (type) {
    case QAccessible::Name: {
        const QVariant name = index_.data(Qt::AccessibleTextRole);
        // Only a missing AccessibleTextRole falls back to the display text; a set but empty value
        // stays empty.
        return name.isValid() ? name.toString() : index_.data(Qt::DisplayRole).toString();
    }
    case QAccessible::Description:
        return index_.data(Qt::AccessibleDescriptionRole).toString();
    default:
        return {};
    }
}

QRect CardListRowAccessible::rect() const
{
    if (!isValid())
        return {};
    const QRect local = view_->visualRect(index_);
    // visualRect is in viewport coordinates, so the top-left corner is mapped to the screen to
    // give the reader a global rectangle.
    return QRect(view_->viewport()->mapToGlobal(local.topLeft()), local.size());
}

bool CardListRowAccessible::isEnabled() const
{
    return isValid() && view_->isRowEnabled(index_);
}

QAccessible::State CardListRowAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.disabled = !isEnabled();
    state.focusable = isEnabled();
    state.focused = isEnabled() && view_->hasFocus() && view_->currentIndex() == index_;
    // A row scrolled out of the visible viewport reports offscreen.
    state.offscreen = !view_->viewport()->rect().intersects(view_->visualRect(index_));
    return state;
}

void* CardListRowAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The class derives from the action interface, so the static_cast returns the pointer adjusted
    // to that base.
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList CardListRowAccessible::actionNames() const
{
    if (!isEnabled())
        return {};
    return {pressAction(), setFocusAction()};
}

void CardListRowAccessible::doAction(const QString& actionName)
{
    if (!isEnabled())
        return;
    if (actionName == pressAction()) {
        view_->activateRow(index_);
    } else if (actionName == setFocusAction()) {
        view_->setCurrentIndex(index_);
        view_->scrollTo(index_);
        view_->setFocus(Qt::OtherFocusReason);
    }
}

QStringList CardListRowAccessible::keyBindingsForAction(const QString& actionName) const
{
    if (actionName == pressAction() && isEnabled())
        return {QStringLiteral("Space")};
    return {};
}
