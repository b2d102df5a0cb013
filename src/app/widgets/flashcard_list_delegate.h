#pragma once

#include <QCache>
#include <QHash>
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

#include <array>
#include <memory>

class QListView;
class RichTextDocument;

// Paints a flash card of FlashcardListModel as a card in a list: the flash card icon, the front
// in bold, the back under it and the note, if any, under that. The texts are lesson HTML laid
// out by the same document as every other lesson text, with their speakable words and sound
// clips; only the rows in view (and a few around them) keep their documents, so a list of tens
// of thousands of cards costs no more memory than one screenful.
//
// The custom elements of a row are numbered in reading order: those of the front, then the back,
// then the note. The view asks where they are to hit-test clicks and to move the keyboard focus.
class FlashcardListDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int kNoteGap = 4;

    explicit FlashcardListDelegate(QListView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    int elementCount(const QModelIndex& index) const;
    // Where element `element` of the row lies, in the coordinates of `rowRect` (the row's visual rect).
    QRect elementRect(const QRect& rowRect, const QModelIndex& index, int element) const;
    int elementAt(const QRect& rowRect, const QModelIndex& index, const QPoint& point) const;
    QString elementKind(const QModelIndex& index, int element) const; // "tts" or "mp3"
    QString elementValue(const QModelIndex& index, int element) const;

    // The element painted with a focus ring; an invalid index for none.
    void setFocusedElement(const QPersistentModelIndex& index, int element);

    // Forgets every laid-out row (the model's rows changed).
    void clearCache();

private:
    enum Part { Front, Back, Note, PartCount };
    // The documents of a row's front, back and note, laid out at one width.
    struct Row {
        std::array<std::unique_ptr<RichTextDocument>, PartCount> parts;
        bool hasNote = false;
        int width = -1;
        // The part's document; null for the note of a card without one.
        RichTextDocument* part(int which) const { return which == Note && !hasNote ? nullptr : parts[which].get(); }
    };
    struct Located {
        const RichTextDocument* document = nullptr;
        int element = -1; // within the document
        QPointF origin;   // of the document, in row coordinates
    };

    Row* rowFor(const QModelIndex& index, int textWidth) const;
    void fill(Row& row, const QModelIndex& index) const;
    static void layOut(Row& row, int textWidth);
    QPointF partOrigin(const QRect& rowRect, const Row& row, Part part) const;
    Located locate(const QRect& rowRect, const QModelIndex& index, int element) const;
    int rowHeight(const Row& row) const;
    int viewWidth() const;

    QListView* view_;
    mutable QCache<int, Row> rows_;
    // Measures the rows the view sizes but does not show, without making documents for each.
    mutable Row measuring_;
    mutable QHash<int, int> heights_; // by row, for heightsWidth_
    mutable int heightsWidth_ = -1;
    QPersistentModelIndex focusedIndex_;
    int focusedElement_ = -1;
};
