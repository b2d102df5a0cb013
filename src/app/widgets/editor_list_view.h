#pragma once

#include "widgets/editor_list_delegate.h"
#include "widgets/editor_list_model.h"

#include <QListView>
#include <QPersistentModelIndex>

class QToolButton;

// The list of an editor screen (lessons, exercises, questions, buttons, stories, tables): model
// and view, so thousands of rows cost one painter, not thousands of widgets.
//
// Mouse: a click on the card emits rowActivated(), on its edit button editRequested(), on its
// delete button deleteRequested(). Keyboard: arrows move, Enter activates, Delete deletes, the
// context menu key offers Edit and Delete. The current row also carries real edit and delete
// buttons (named "Edit <title>" and "Delete <title>") that Tab reaches and screen readers list.
// A list whose order matters (setMovable) also offers Move Up and Move Down in the context menu
// and on Ctrl+Up / Ctrl+Down; it only asks (moveRequested), the screen reorders its records.
class EditorListView : public QListView {
    Q_OBJECT

public:
    explicit EditorListView(QWidget* parent = nullptr);

    void setItems(QList<EditorListItem> items);
    int count() const;
    EditorListItem item(int row) const;
    // Which buttons the cards carry (both by default).
    void setButtonsShown(bool edit, bool remove);
    // With several lists on one scrolling page: the view grows with its rows and never scrolls.
    void setFitToContents(bool fit);
    void setMovable(bool movable);
    bool isMovable() const { return movable_; }
    void setCurrentRow(int row);

    // A button of a row in viewport coordinates (for tests and the row's real buttons).
    QRect buttonRect(int row, EditorListDelegate::Button button) const;
    QToolButton* currentEditButton() const { return editButton_; }
    QToolButton* currentDeleteButton() const { return deleteButton_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void rowActivated(int row);
    void editRequested(int row);
    void deleteRequested(int row);
    // Only on a movable list, and only for a move inside the list.
    void moveRequested(int from, int to);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;

private:
    EditorListDelegate::Button buttonAt(const QPoint& position, QModelIndex* index) const;
    QToolButton* makeRowButton(const QString& objectName);
    void placeRowButtons();
    void emitFor(EditorListDelegate::Button button, int row);
    void requestMove(int from, int to);

    EditorListModel* model_;
    EditorListDelegate* delegate_;
    QToolButton* editButton_;
    QToolButton* deleteButton_;
    bool fitToContents_ = false;
    bool showEdit_ = true;
    bool showDelete_ = true;
    bool movable_ = false;
    QPersistentModelIndex pressedIndex_;
    EditorListDelegate::Button pressedButton_ = EditorListDelegate::Button::None;
};
