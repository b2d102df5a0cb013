#pragma once

#include <QListView>
#include <QPersistentModelIndex>

class FlashcardListDelegate;

// The list of AllFlashcardsScreen: cards painted by FlashcardListDelegate, whose speakable words
// and sound clips react to clicks like those of any lesson text. The rows themselves do nothing
// when clicked. Tab and Shift+Tab step through the words of the list in reading order (the row
// scrolls into view) and leave the list after the last one; Enter or Space speaks or plays the
// focused one; the arrow keys move from card to card.
class FlashcardListView : public QListView {
    Q_OBJECT

public:
    explicit FlashcardListView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    FlashcardListDelegate* flashcardDelegate() const { return delegate_; }

    // The focused word: its row and its number within the row; an invalid row when none.
    QModelIndex focusedRow() const { return focusedRow_; }
    int focusedElement() const { return focusedElement_; }
    QRect elementRect(const QModelIndex& index, int element) const; // viewport coordinates

Q_SIGNALS:
    void ttsActivated(const QString& text);
    void mp3Activated(const QString& source);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    int elementAt(const QPoint& point, QModelIndex* index) const;
    // Moves the keyboard focus to the next (or previous) word from the focused one; false when
    // there is none left in that direction.
    bool stepFocus(bool next);
    void focusElement(const QModelIndex& index, int element);
    void activate(const QModelIndex& index, int element);

    FlashcardListDelegate* delegate_;
    QPersistentModelIndex focusedRow_;
    int focusedElement_ = -1;
    QPersistentModelIndex pressedRow_;
    int pressedElement_ = -1;
    bool movingFocus_ = false;
};
