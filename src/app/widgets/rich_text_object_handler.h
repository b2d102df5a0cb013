#pragma once

#include <QColor>
#include <QObject>
#include <QTextObjectInterface>

// Draws the custom elements of lesson text (tts and mp3) as inline objects: the shown text in the
// element's colour inside a dotted rounded box, which flows and wraps with the text as one unit.
// It also stands in for the image handler, so that the document never draws, and never reads, an
// image: Qt's own handler would load the file named by an <img> by itself.
class RichTextObjectHandler : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    static constexpr int kCustomElementObject = QTextFormat::UserObject + 1;
    // Properties of a custom element's character format.
    enum Property {
        KindProperty = QTextFormat::UserProperty + 1, // "tts" or "mp3"
        AttributeProperty,                            // the word to speak or the audio reference
        InnerTextProperty,                            // the text written between the tags
        ShownTextProperty,                            // the inner text, or the attribute without one
    };
    static constexpr qreal kPaddingX = 5;
    static constexpr qreal kPaddingY = 2;
    static constexpr qreal kMarginX = 1;

    explicit RichTextObjectHandler(QObject* parent = nullptr);

    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                    const QTextFormat& format) override;

    // The element drawn with a focus ring (its document position), -1 for none.
    void setFocusedPosition(int position) { focusedPosition_ = position; }

    // The element's colour in the theme in use.
    static QColor colorFor(const QString& kind);

private:
    int focusedPosition_ = -1;
};
