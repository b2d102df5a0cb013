#pragma once

#include "io/rich_text_markup.h"

#include <QList>
#include <QString>
#include <QTextDocument>
#include <QTextFormat>

class RichTextObjectHandler;

// The document behind a RichTextView. It never loads anything by itself: every resource (image,
// style sheet, data: URL, file) is refused, and images are drawn as nothing. Lesson HTML is
// handed to it through RichTextMarkup, which bounds its size and nesting and marks the custom
// elements; setMarkup turns those marks into inline objects drawn by RichTextObjectHandler.
class RichTextDocument : public QTextDocument {
    Q_OBJECT

public:
    explicit RichTextDocument(QObject* parent = nullptr);

    // Replaces the content. `preserveWhiteSpace` keeps spaces and line breaks as written;
    // `elementPixelSize` > 0 sets the size of the custom elements, which otherwise take the size
    // of the text around them.
    void setMarkup(const RichTextMarkup::Result& markup, bool preserveWhiteSpace, int elementPixelSize);

    // Document positions of the custom elements, in reading order.
    const QList<int>& elementPositions() const { return elementPositions_; }
    QTextCharFormat elementFormat(int index) const;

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
    QList<int> elementPositions_;
};
