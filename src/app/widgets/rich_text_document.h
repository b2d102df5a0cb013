#pragma once

#include "io/rich_text_markup.h"
#include "widgets/rich_text_view_options.h"

#include <QAbstractTextDocumentLayout>
#include <QList>
#include <QString>
#include <QTextDocument>
#include <QTextFormat>

class RichTextObjectHandler;

// The document behind a RichTextView, and behind the list rows that paint lesson text without a
// widget per row. It never loads anything by itself: every resource (image, style sheet, data:
// URL, file) is refused, and images are drawn as nothing. Lesson HTML is handed to it through
// RichTextMarkup, which bounds its size and nesting and marks the custom elements; setMarkup turns
// those marks into inline objects drawn by RichTextObjectHandler.
class RichTextDocument : public QTextDocument {
    Q_OBJECT

public:
    explicit RichTextDocument(QObject* parent = nullptr);

    // Sets the font, alignment, wrapping and style rules the options ask for; call before setHtml.
    void configure(const RichTextViewOptions& options, const QFont& baseFont);
    const RichTextViewOptions& options() const { return options_; }
    // Replaces the content with lesson HTML, bounded and marked by RichTextMarkup.
    void setLessonHtml(const QString& html);

    // Replaces the content. `preserveWhiteSpace` keeps spaces and line breaks as written;
    // `elementPixelSize` > 0 sets the size of the custom elements, which otherwise take the size
    // of the text around them.
    void setMarkup(const RichTextMarkup::Result& markup, bool preserveWhiteSpace, int elementPixelSize);

    // Document positions of the custom elements, in reading order.
    const QList<int>& elementPositions() const { return elementPositions_; }
    QTextCharFormat elementFormat(int index) const;
    int elementCount() const { return static_cast<int>(elementPositions_.size()); }
    QString elementKind(int index) const;  // "tts" or "mp3"
    QString elementText(int index) const;  // what it shows
    QString elementValue(int index) const; // what activating it speaks or plays
    // Where the element lies in document coordinates, at the current text width.
    QRectF elementRect(int index) const;
    // The element under a point in document coordinates, -1 when none.
    int elementAt(const QPointF& point) const;

    // The paint context for the options: the theme's (or the options') text colour, horizontal
    // rules in grey. Callers add their clip and selections.
    QAbstractTextDocumentLayout::PaintContext paintContext(const QPalette& palette) const;
    // Draws at the painter's origin, with a focus ring on element `focusedElement` (-1: none).
    void draw(QPainter* painter, const QAbstractTextDocumentLayout::PaintContext& context,
              int focusedElement);

    // The text as read: blocks on their own lines, each custom element as its shown text.
    QString readableText() const;
    QString readableText(int from, int to) const;

    RichTextObjectHandler* objectHandler() const { return handler_; }

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    void convertPlaceholders(const RichTextMarkup::Result& markup, int elementPixelSize);
    void darkenTextOnLightBackgrounds();

    RichTextObjectHandler* handler_;
    RichTextViewOptions options_;
    QList<int> elementPositions_;
};
