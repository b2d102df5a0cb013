#pragma once

#include <QCache>
#include <QHash>
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

#include <memory>

class QListView;
class RichTextDocument;

// Paints a table of TableListModel as a card in a list: a table icon, the title and a round play
// button at the right that starts a drill. The title is either one bold line without markup, cut
// with an ellipsis, or the title's HTML laid out by the same document as every other lesson text,
// with speakable words that react to clicks. Only the rows in view (and a few around them) keep
// their documents, so a list of thousands of tables costs no more memory than one screenful.
//
// The keyboard stops of a row, after the row itself, are numbered: the title's words in reading
// order, then the play button. The view asks where they are to hit-test clicks and to move the
// keyboard focus.
class TableListDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    enum class TitleStyle { PlainLine, RichText };
    static constexpr int kPlayButtonSize = 44;
    static constexpr int kPlayIconSize = 28;
    static constexpr int kTitlePixelSize = 16;

    TableListDelegate(TitleStyle style, QListView* view);

    TitleStyle titleStyle() const { return style_; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    int elementCount(const QModelIndex& index) const; // the title's words and the play button
    int playElement(const QModelIndex& index) const;  // the last one
    // Where element `element` of the row lies, in the coordinates of `rowRect` (the row's visual rect).
    QRect elementRect(const QRect& rowRect, const QModelIndex& index, int element) const;
    int elementAt(const QRect& rowRect, const QModelIndex& index, const QPoint& point) const;
    QString elementKind(const QModelIndex& index, int element) const; // "tts", "mp3" or "play"
    QString elementValue(const QModelIndex& index, int element) const;

    // The element painted with a focus ring, and the one under the mouse; invalid indexes for none.
    void setFocusedElement(const QPersistentModelIndex& index, int element);
    void setHoveredElement(const QPersistentModelIndex& index, int element);
    void setPressedElement(const QPersistentModelIndex& index, int element);

    // Forgets every laid-out row (the model's rows changed).
    void clearCache();

private:
    // The title of a row laid out at one width.
    struct Row {
        std::unique_ptr<RichTextDocument> title;
        int width = -1;
    };

    QFont titleFont() const;
    int titleWidth(int rowWidth) const;
    QRect playRect(const QRect& rowRect) const;
    Row* rowFor(const QModelIndex& index, int textWidth) const;
    void fill(Row& row, const QModelIndex& index) const;
    static void layOut(Row& row, int textWidth);
    int titleHeight(const Row* row) const;
    QPointF titleOrigin(const QRect& rowRect, const Row* row) const;
    int wordCount(const QModelIndex& index) const;
    void paintTitle(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                    int focusedWord) const;
    void paintPlayButton(QPainter* painter, const QRect& rowRect, const QModelIndex& index,
                         bool focused) const;
    int viewWidth() const;

    TitleStyle style_;
    QListView* view_;
    mutable QCache<int, Row> rows_;
    // Measures the rows the view sizes but does not show, without making documents for each.
    mutable Row measuring_;
    mutable QHash<int, int> heights_; // by row, for heightsWidth_
    mutable int heightsWidth_ = -1;
    QPersistentModelIndex focusedIndex_;
    int focusedElement_ = -1;
    QPersistentModelIndex hoveredIndex_;
    int hoveredElement_ = -1;
    QPersistentModelIndex pressedIndex_;
    int pressedElement_ = -1;
};
