#pragma once

#include <QAccessibleWidget>
#include <QHash>

class CardListView;

// What a screen reader sees of a CardListView: a list whose children are its rows, one
// CardListRowAccessible each, created when asked for and kept while their row stays the same.
// Child i is row i, which is also how the view reports the focused row in its focus events.
class CardListViewAccessible : public QAccessibleWidget {
public:
    explicit CardListViewAccessible(QWidget* view);
    ~CardListViewAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    CardListView* view() const;

    mutable QHash<int, QAccessible::Id> rows_;
};
