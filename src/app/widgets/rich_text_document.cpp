#include "widgets/rich_text_document.h"

#include "widgets/rich_text_object_handler.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

namespace {

const QColor kTextOnLightBackground(0x21, 0x21, 0x21);

bool isCustomElement(const QTextFormat& format)
{
    return format.objectType() == RichTextObjectHandler::kCustomElementObject;
}

// Line breaks inside a block and no-break spaces read as ordinary ones.
QString readable(QString text)
{
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    text.replace(QChar::Nbsp, QLatin1Char(' '));
    return text;
}

} // namespace

RichTextDocument::RichTextDocument(QObject* parent)
    : QTextDocument(parent), handler_(new RichTextObjectHandler(this))
{
    setUndoRedoEnabled(false);
    // Asked only after loadResource gave nothing; set so that an application-wide default
    // provider cannot answer in its place.
    setResourceProvider([](const QUrl&) { return QVariant(); });
    documentLayout()->registerHandler(RichTextObjectHandler::kCustomElementObject, handler_);
    documentLayout()->registerHandler(QTextFormat::ImageObject, handler_);
}

QVariant RichTextDocument::loadResource(int, const QUrl&)
{
    return {};
}

void RichTextDocument::setMarkup(const RichTextMarkup::Result& markup, bool preserveWhiteSpace,
                                 int elementPixelSize)
{
    elementPositions_.clear();
    // A white-space style set on an element reaches everything inside it, text outside any
    // paragraph included, which a default style sheet rule does not.
    if (preserveWhiteSpace)
        setHtml(QStringLiteral("<div style=\"white-space: pre-wrap\">") + markup.html +
                QStringLiteral("</div>"));
    else
        setHtml(markup.html);
    convertPlaceholders(markup, elementPixelSize);
    darkenTextOnLightBackgrounds();
}

// A highlight (say a yellow background) keeps the theme's text colour, which is white in the dark
// theme and unreadable there: text on a light background without a colour of its own turns dark.
void RichTextDocument::darkenTextOnLightBackgrounds()
{
    QList<QPair<int, int>> ranges;
    for (QTextBlock block = begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.hasProperty(QTextFormat::BackgroundBrush) &&
                !format.hasProperty(QTextFormat::ForegroundBrush) &&
                format.background().style() != Qt::NoBrush && qGray(format.background().color().rgb()) >= 160)
                ranges.append({it.fragment().position(), it.fragment().position() + it.fragment().length()});
        }
    }
    QTextCharFormat dark;
    dark.setForeground(kTextOnLightBackground);
    QTextCursor cursor(this);
    for (const auto& [start, end] : ranges) {
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(dark);
    }
}

// Each placeholder image becomes a custom element object with the same font as the text around it.
void RichTextDocument::convertPlaceholders(const RichTextMarkup::Result& markup, int elementPixelSize)
{
    struct Placeholder {
        int position;
        int index;
        QTextCharFormat format;
    };
    QList<Placeholder> placeholders;
    for (QTextBlock block = begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const int index = RichTextMarkup::placeholderIndex(format.toImageFormat().name());
            if (index < 0 || index >= markup.elements.size())
                continue;
            placeholders.append({fragment.fragment().position(), index, format});
        }
    }

    QTextCursor cursor(this);
    cursor.beginEditBlock();
    for (const Placeholder& placeholder : placeholders) {
        const RichTextMarkup::Element& element = markup.elements.at(placeholder.index);
        QFont font = placeholder.format.font().resolve(defaultFont());
        if (elementPixelSize > 0)
            font.setPixelSize(elementPixelSize);
        QTextCharFormat format;
        format.setObjectType(RichTextObjectHandler::kCustomElementObject);
        format.setFont(font, QTextCharFormat::FontPropertiesAll);
        // Top-aligned objects taller than the text grow the line evenly above and below, so a box
        // one padding taller than its text on each side keeps that text on the line's baseline.
        format.setVerticalAlignment(QTextCharFormat::AlignTop);
        format.setProperty(RichTextObjectHandler::KindProperty, element.kind);
        format.setProperty(RichTextObjectHandler::AttributeProperty, element.attribute);
        format.setProperty(RichTextObjectHandler::InnerTextProperty, element.innerText);
        format.setProperty(RichTextObjectHandler::ShownTextProperty, element.shownText());
        cursor.setPosition(placeholder.position);
        cursor.setPosition(placeholder.position + 1, QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
        elementPositions_.append(placeholder.position);
    }
    cursor.endEditBlock();
}

QTextCharFormat RichTextDocument::elementFormat(int index) const
{
    QTextCursor cursor(const_cast<RichTextDocument*>(this));
    cursor.setPosition(elementPositions_.at(index) + 1);
    return cursor.charFormat();
}

QString RichTextDocument::readableText() const
{
    return readableText(0, characterCount());
}

QString RichTextDocument::readableText(int from, int to) const
{
    QString text;
    for (QTextBlock block = findBlock(from); block.isValid() && block.position() < to; block = block.next()) {
        if (block.position() > from)
            text += QLatin1Char('\n');
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int start = std::max(from, fragment.position());
            const int end = std::min(to, fragment.position() + fragment.length());
            if (start >= end)
                continue;
            if (isCustomElement(fragment.charFormat()))
                text += fragment.charFormat()
                            .stringProperty(RichTextObjectHandler::ShownTextProperty)
                            .repeated(end - start);
            else
                text += readable(fragment.text().mid(start - fragment.position(), end - start));
        }
    }
    return text;
}
