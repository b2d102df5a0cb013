#pragma once

#include "widgets/rich_text_view_options.h"

#include <QClipboard>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QTextCursor>
#include <QWidget>

#include <optional>

class QTextDocument;
class RichTextDocument;

// Shows a piece of lesson HTML (content, a table title, a table cell) with its tts and mp3
// elements as tappable inline boxes. Clicking a box, or Tab to it and Enter or Space, speaks its
// word or plays its audio through the two signals; the text stays selectable with the mouse and
// Ctrl+C copies it. The view never loads anything the markup names (images, style sheets, files)
// and bounds the size and nesting of what it shows (see RichTextMarkup).
class RichTextView : public QWidget {
    Q_OBJECT

public:
    using Options = RichTextViewOptions;

    explicit RichTextView(const QString& html, const Options& options = {}, QWidget* parent = nullptr);

    void setHtml(const QString& html);
    QString plainText() const; // custom elements as their shown text, blocks on their own lines
    QString selectedText() const;

    int customElementCount() const;
    // Geometry of the i-th custom element in widget coordinates, and what it carries.
    QRect customElementRect(int index) const;
    QString customElementKind(int index) const;     // "tts" or "mp3"
    QString customElementValue(int index) const;    // what activating it speaks or plays
    QString customElementText(int index) const;     // what it shows
    int focusedElement() const { return focused_; } // -1 when none

    const QTextDocument* document() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void ttsActivated(const QString& text);   // text to speak
    void mp3Activated(const QString& source); // audio reference to play

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void configureDocument();
    void layoutForWidth(int width) const;
    int documentHeight(int width) const;
    int visibleHeight() const;
    int elementAt(const QPoint& point) const;
    bool isReachable(int index) const;
    int nextReachable(int from, int step) const;
    void focusElement(int index);
    void scrollToFocusedElement();
    void activate(int index);
    void copySelection(QClipboard::Mode mode) const;
    void updateAccessibility();

    Options options_;
    RichTextDocument* document_;
    int focused_ = -1;
    int pressedElement_ = -1;
    int selectionAnchor_ = -1; // document position where the mouse went down, -1 when up
    bool selecting_ = false;
    QPoint pressPosition_;
    QTextCursor selection_;
    mutable QHash<int, int> heightForWidthCache_;
    mutable int naturalWidth_ = -1;
    mutable int narrowestWidth_ = -1;
};
