#pragma once

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

// Paints a row as a card with its icon, title, subtitle and, at the right, an edit button and a
// red delete button.
class EditorListDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    enum class Button { None, Edit, Delete };

    static constexpr int kButtonSize = 40;

    explicit EditorListDelegate(QObject* parent = nullptr);

    // The colours of the two buttons in the theme in use.
    static QColor editColor();
    static QColor deleteColor();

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
