#include "widgets/rich_text_document.h"

#include "app_theme.h"
#include "widgets/rich_text_object_handler.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <algorithm>

namespace {

const QColor kTextOnLightBackground(0x21, 0x21, 0x21);
const QColor kRuleColor(0x9E, 0x9E, 0x9E);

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

void RichTextDocument::configure(const RichTextViewOptions& options, const QFont& baseFont)
{
    options_ = options;
    QFont font = baseFont;
    font.setPixelSize(options.fontPixelSize);
    font.setWeight(options.fontWeight);
    setDefaultFont(font);
    setDocumentMargin(0);
    QTextOption textOption = defaultTextOption();
    textOption.setAlignment(options.alignment);
    // A word wider than a narrow cell breaks instead of overflowing it.
    textOption.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setDefaultTextOption(textOption);
    QString styleSheet;
    if (!options.paragraphMargins)
        styleSheet += QStringLiteral("p { margin-top: 0px; margin-bottom: 0px; } ");
    if (options.horizontalRuleAsBorder)
        styleSheet += QStringLiteral("hr { margin-top: 4px; margin-bottom: 4px; } ");
    setDefaultStyleSheet(styleSheet);
}

void RichTextDocument::setLessonHtml(const QString& html)
{
    setMarkup(RichTextMarkup::process(html), options_.preserveWhiteSpace, options_.customElementPixelSize);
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

QString RichTextDocument::elementKind(int index) const
{
    return elementFormat(index).stringProperty(RichTextObjectHandler::KindProperty);
}

QString RichTextDocument::elementText(int index) const
{
    return elementFormat(index).stringProperty(RichTextObjectHandler::ShownTextProperty);
}

QString RichTextDocument::elementValue(int index) const
{
    const QTextCharFormat format = elementFormat(index);
    if (options_.ttsSpeaksInnerText && format.stringProperty(RichTextObjectHandler::KindProperty) == u"tts")
        return format.stringProperty(RichTextObjectHandler::ShownTextProperty);
    return format.stringProperty(RichTextObjectHandler::AttributeProperty);
}

QRectF RichTextDocument::elementRect(int index) const
{
    const int position = elementPositions_.at(index);
    const QTextBlock block = findBlock(position);
    // Asked first: it lays the document out as far as the block.
    const QPointF origin = documentLayout()->blockBoundingRect(block).topLeft();
    const QTextLine line = block.layout()->lineForTextPosition(position - block.position());
    if (!line.isValid())
        return {};
    auto* self = const_cast<RichTextDocument*>(this);
    const QSizeF size = handler_->intrinsicSize(self, position, elementFormat(index));
    // Elements are top-aligned objects: they start at the top of their line.
    return {origin.x() + line.cursorToX(position - block.position()), origin.y() + line.y(), size.width(),
            size.height()};
}

// Only the elements next to the hit text position can be under the point, so the look-up does not
// grow with the number of elements.
int RichTextDocument::elementAt(const QPointF& point) const
{
    if (elementPositions_.isEmpty())
        return -1;
    const int position = documentLayout()->hitTest(point, Qt::FuzzyHit);
    const auto first = std::lower_bound(elementPositions_.begin(), elementPositions_.end(), position - 1);
    for (auto it = first; it != elementPositions_.end() && *it <= position; ++it) {
        const int index = static_cast<int>(it - elementPositions_.begin());
        if (elementRect(index).toAlignedRect().contains(point.toPoint()))
            return index;
    }
    return -1;
}

QAbstractTextDocumentLayout::PaintContext RichTextDocument::paintContext(const QPalette& palette) const
{
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette;
    context.palette.setColor(QPalette::Text, options_.textColor.value_or(AppTheme::textColor()));
    if (options_.horizontalRuleAsBorder)
        context.palette.setColor(QPalette::Dark, kRuleColor);
    return context;
}

void RichTextDocument::draw(QPainter* painter, const QAbstractTextDocumentLayout::PaintContext& context,
                            int focusedElement)
{
    const bool ringShown = focusedElement >= 0 && focusedElement < elementCount();
    handler_->setFocusedPosition(ringShown ? elementPositions_.at(focusedElement) : -1);
    documentLayout()->draw(painter, context);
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
