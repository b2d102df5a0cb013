#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QList>
#include <QListView>
#include <QStyledItemDelegate>

class QToolButton;

// One card of an editor's list: a title, an optional subtitle (up to two lines are shown) and
// an optional leading icon.
struct EditorListItem {
    QString title;
    QString subtitle;
    QString iconName;  // a name of the icon table; empty: no icon
    QColor iconColor;  // invalid: the primary colour
};

// The rows of an EditorListView.
class EditorListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { SubtitleRole = Qt::UserRole + 1, IconNameRole, IconColorRole };

    using QAbstractListModel::QAbstractListModel;

    void setItems(QList<EditorListItem> items);
    const QList<EditorListItem>& items() const { return items_; }
    // The most subtitle lines any row shows (0 to 2); every row gets that height.
    int subtitleLines() const { return subtitleLines_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<EditorListItem> items_;
    int subtitleLines_ = 0;
};

// Paints a row as a card with its icon, title, subtitle and, at the right, an edit button and a
// red delete button.
class EditorListDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    enum class Button { None, Edit, Delete };

    explicit EditorListDelegate(QObject* parent = nullptr);

    // Where a button of the card lies, for a row drawn in itemRect.
    static QRect buttonRect(const QRect& itemRect, Button button);
    static QRect cardRect(const QRect& itemRect);
    static int rowHeight(int subtitleLines);

    void setHovered(const QModelIndex& index, Button button);
    void setButtonsShown(bool edit, bool remove);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void paintButton(QPainter* painter, const QRect& area, const QString& icon, const QColor& color,
                     bool hovered) const;

    QPersistentModelIndex hoveredIndex_;
    Button hoveredButton_ = Button::None;
    bool showEdit_ = true;
    bool showDelete_ = true;
};

// The list of an editor screen (lessons, exercises, questions, buttons, stories, tables): model
// and view, so thousands of rows cost one painter, not thousands of widgets.
//
// Mouse: a click on the card emits rowActivated(), on its edit button editRequested(), on its
// delete button deleteRequested(). Keyboard: arrows move, Enter activates, Delete deletes, the
// context menu key offers Edit and Delete. The current row also carries real edit and delete
// buttons (named "Edit <title>" and "Delete <title>") that Tab reaches and screen readers list.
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

    EditorListModel* model_;
    EditorListDelegate* delegate_;
    QToolButton* editButton_;
    QToolButton* deleteButton_;
    bool fitToContents_ = false;
    bool showEdit_ = true;
    bool showDelete_ = true;
    QPersistentModelIndex pressedIndex_;
    EditorListDelegate::Button pressedButton_ = EditorListDelegate::Button::None;
};
