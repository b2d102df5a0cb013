#pragma once

#include <QAccessibleInterface>
#include <QPersistentModelIndex>
#include <QPointer>

class CardListView;

// One row of a CardListView for screen readers: a list item named by the row's
// Qt::AccessibleTextRole (or its Qt::DisplayRole), described by its
// Qt::AccessibleDescriptionRole. An enabled row offers the press action, which activates it as
// a click does, and the focus action; a row that is not enabled is marked unavailable and
// offers no action.
class CardListRowAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    CardListRowAccessible(CardListView* view, const QModelIndex& index);

    int row() const { return index_.row(); }

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    bool isEnabled() const;

    QPointer<CardListView> view_;
    QPersistentModelIndex index_;
};
