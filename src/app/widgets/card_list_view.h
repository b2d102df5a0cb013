#pragma once

#include <QListView>
#include <QPersistentModelIndex>

// A long list of cards: one QListView row per item, painted by a CardItemDelegate, so that
// thousands of rows cost no widgets at all. Made for lists a user opens items from (lessons,
// flash cards, tables, stories):
// - a click, Space, Enter or a screen reader's press action activates a row (rowActivated());
// - rows whose model flags lack Qt::ItemIsEnabled are shown but never become current and never
//   activate: the arrow, page and Home/End keys pass over them;
// - the accessibility tree exposes every row as a list item named by its Qt::AccessibleTextRole
//   (Qt::DisplayRole when absent), described by Qt::AccessibleDescriptionRole, with a press
//   action (CardListViewAccessible).
//
//   auto* view = new CardListView(this);
//   view->setModel(model);                       // any QAbstractListModel
//   view->setItemDelegate(new MyCardDelegate(view));  // a CardItemDelegate
//   connect(view, &CardListView::rowActivated, this, [](const QModelIndex& index) { ... });
class CardListView : public QListView {
    Q_OBJECT

public:
    explicit CardListView(QWidget* parent = nullptr);

    // Gives a scrolling area the slim grey scroll bar of the card lists, for lists of cards that
    // are not a CardListView.
    static void useSlimScrollBar(QAbstractScrollArea* area);

    // Makes an enabled row current and emits rowActivated(); does nothing for any other index.
    void activateRow(const QModelIndex& index);
    bool isRowEnabled(const QModelIndex& index) const;
    // The row the mouse button is held down on, for the delegate's pressed look.
    QModelIndex pressedIndex() const { return pressed_; }

Q_SIGNALS:
    void rowActivated(const QModelIndex& index);

protected:
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void updateGeometries() override;

private:
    QModelIndex nearestEnabledRow(int from, int towards) const;
    void setPressed(const QModelIndex& index);

    QPersistentModelIndex pressed_;
};
