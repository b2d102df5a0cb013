#pragma once

#include "widgets/table_list_delegate.h"

#include <QListView>
#include <QPersistentModelIndex>

// A list of tables painted by TableListDelegate. A click on a card opens its table, a click on
// its play button starts a drill, and a click on a speakable word of its title speaks it without
// opening anything. The arrow keys move from card to card and Enter or Space opens the one the
// keyboard is on; Tab and Shift+Tab go from a card to its words and its play button, then on to
// the next card (scrolling it into view), and leave the list after the last one.
class TableListView : public QListView {
    Q_OBJECT

public:
    TableListView(TableListDelegate::TitleStyle style, QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    TableListDelegate* tableDelegate() const { return delegate_; }

    // The keyboard's stop within the current row: -1 for the card itself, otherwise an element
    // of the delegate (a word of the title, or the play button).
    int focusedElement() const { return focusedElement_; }
    QRect elementRect(const QModelIndex& index, int element) const; // viewport coordinates
    QRect playButtonRect(int row) const;                            // viewport coordinates

Q_SIGNALS:
    void openRequested(int row);
    void tryItRequested(int row);
    void ttsActivated(const QString& text);
    void mp3Activated(const QString& source);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    int elementAt(const QPoint& point, QModelIndex* index) const;
    // Moves the keyboard to the next (or previous) stop from the one it is on; false when there is
    // none left in that direction.
    bool stepFocus(bool next);
    void focusElement(const QModelIndex& index, int element);
    void activate(const QModelIndex& index, int element);

    TableListDelegate* delegate_;
    int focusedElement_ = -1;
    QPersistentModelIndex pressedRow_;
    int pressedElement_ = -1;
    bool movingFocus_ = false;
};
