#include "io/rich_text_markup.h"

#include "io/rich_text_entities.h"

#include <QSet>
#include <QStringList>

#include <algorithm>

namespace {

const QString kPlaceholderPrefix = QStringLiteral("wordwell-element:");
const QString kTts = QStringLiteral("tts");
const QString kMp3 = QStringLiteral("mp3");

// How far down the open elements an implied close looks for the element it closes. Well-formed
// lesson markup needs a handful; the bound keeps pathological nesting linear.
constexpr int kImpliedCloseSearch = 64;

const QSet<QString> kVoidElements{
    QStringLiteral("br"),    QStringLiteral("hr"),     QStringLiteral("wbr"),   QStringLiteral("col"),
    QStringLiteral("area"),  QStringLiteral("input"),  QStringLiteral("param"), QStringLiteral("source"),
    QStringLiteral("track"), QStringLiteral("keygen"), QStringLiteral("embed"),
};

// Never handed to the document: images would be read from disk, links and bases point elsewhere,
// and the document wrappers would nest the content inside the caller's own wrapper.
const QSet<QString> kDroppedElements{
    QStringLiteral("img"),  QStringLiteral("html"), QStringLiteral("head"), QStringLiteral("body"),
    QStringLiteral("link"), QStringLiteral("meta"), QStringLiteral("base"),
};

const QSet<QString> kTableParts{
    QStringLiteral("tr"),    QStringLiteral("td"),    QStringLiteral("th"),      QStringLiteral("thead"),
    QStringLiteral("tbody"), QStringLiteral("tfoot"), QStringLiteral("caption"), QStringLiteral("colgroup"),
};

// Starting one of these ends an open paragraph.
const QSet<QString> kClosesParagraph{
    QStringLiteral("p"),          QStringLiteral("div"),     QStringLiteral("ul"),
    QStringLiteral("ol"),         QStringLiteral("dl"),      QStringLiteral("dt"),
    QStringLiteral("dd"),         QStringLiteral("li"),      QStringLiteral("table"),
    QStringLiteral("h1"),         QStringLiteral("h2"),      QStringLiteral("h3"),
    QStringLiteral("h4"),         QStringLiteral("h5"),      QStringLiteral("h6"),
    QStringLiteral("hr"),         QStringLiteral("pre"),     QStringLiteral("address"),
    QStringLiteral("blockquote"), QStringLiteral("center"),  QStringLiteral("section"),
    QStringLiteral("article"),    QStringLiteral("header"),  QStringLiteral("footer"),
    QStringLiteral("nav"),        QStringLiteral("aside"),   QStringLiteral("figure"),
    QStringLiteral("form"),       QStringLiteral("main"),    QStringLiteral("menu"),
    QStringLiteral("fieldset"),   QStringLiteral("details"),
};

bool isNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') || c == QLatin1Char(':') ||
           c == QLatin1Char('.');
}

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// Attribute names written back must be plain: anything else could break the tag open.
bool isPlainAttributeName(const QString& name)
{
    if (name.isEmpty() || !isAsciiLetter(name.front()))
        return false;
    for (const QChar c : name) {
        if (!isAsciiLetter(c) && !c.isDigit() && c != QLatin1Char('-') && c != QLatin1Char('_') &&
            c != QLatin1Char(':'))
            return false;
    }
    return true;
}

// Lengths beyond this overflow the fixed-point arithmetic of Qt's text layout (a cell padding of
// 10^8 hangs it); no lesson needs more.
constexpr double kMaxNumber = 10000;

// Attributes whose numbers are lengths or counts, clamped like the numbers of style sheets.
const QSet<QString> kNumericAttributes{
    QStringLiteral("width"),       QStringLiteral("height"),      QStringLiteral("border"),
    QStringLiteral("cellpadding"), QStringLiteral("cellspacing"), QStringLiteral("colspan"),
    QStringLiteral("rowspan"),     QStringLiteral("size"),        QStringLiteral("start"),
    QStringLiteral("span"),        QStringLiteral("value"),
};

bool isIdentifierCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('#');
}

// Replaces each number above kMaxNumber (as in "100000000px" or "1e9") by kMaxNumber. Digits that
// belong to a word or a colour ("h1", "#123456") are left alone.
QString clampNumbers(QStringView text)
{
    QString clamped;
    clamped.reserve(text.size());
    qsizetype at = 0;
    while (at < text.size()) {
        const QChar c = text.at(at);
        if (isIdentifierCharacter(c) && !c.isDigit()) {
            const qsizetype start = at;
            while (at < text.size() && isIdentifierCharacter(text.at(at)))
                ++at;
            clamped += text.mid(start, at - start);
            continue;
        }
        if (!c.isDigit() && !(c == QLatin1Char('.') && at + 1 < text.size() && text.at(at + 1).isDigit())) {
            clamped += c;
            ++at;
            continue;
        }
        const qsizetype start = at;
        while (at < text.size() && (text.at(at).isDigit() || text.at(at) == QLatin1Char('.')))
            ++at;
        const qsizetype sign = at + 1 < text.size() && (text.at(at + 1) == QLatin1Char('+') ||
                                                        text.at(at + 1) == QLatin1Char('-'))
                                   ? 1
                                   : 0;
        if (at + 1 + sign < text.size() &&
            (text.at(at) == QLatin1Char('e') || text.at(at) == QLatin1Char('E')) &&
            text.at(at + 1 + sign).isDigit()) {
            at += 1 + sign;
            while (at < text.size() && text.at(at).isDigit())
                ++at;
        }
        const QStringView number = text.mid(start, at - start);
        clamped += number.toDouble() > kMaxNumber ? QString::number(kMaxNumber) : number.toString();
    }
    return clamped;
}

bool isHeading(const QString& name)
{
    return name.size() == 2 && name.front() == QLatin1Char('h') && name.back() >= QLatin1Char('1') &&
           name.back() <= QLatin1Char('6');
}

// The document treats U+0000 as the end of its text buffer; nothing else needs escaping in text.
QString cleanText(QStringView text)
{
    QString cleaned = text.toString();
    cleaned.replace(QChar(0), QChar(0xFFFD));
    return cleaned;
}

} // namespace

QString RichTextMarkup::placeholderName(int index)
{
    return kPlaceholderPrefix + QString::number(index);
}

int RichTextMarkup::placeholderIndex(const QString& name)
{
    if (!name.startsWith(kPlaceholderPrefix))
        return -1;
    bool ok = false;
    const int index = QStringView(name).mid(kPlaceholderPrefix.size()).toInt(&ok);
    return ok && index >= 0 ? index : -1;
}

RichTextMarkup::Result RichTextMarkup::process(QStringView html, const Limits& limits)
{
    qsizetype length = html.size();
    const bool cut = length > limits.maxLength;
    if (cut) {
        length = limits.maxLength;
        if (length > 0 && html.at(length - 1).isHighSurrogate())
            --length;
    }
    RichTextMarkup markup(html.first(length), limits);
    markup.result_.cut = cut;
    markup.run();
    return std::move(markup.result_);
}

RichTextMarkup::RichTextMarkup(QStringView input, const Limits& limits)
    : input_(input), limits_(limits), lastGreaterThan_(input.lastIndexOf(QLatin1Char('>')))
{
    result_.html.reserve(input.size() + input.size() / 8);
}

void RichTextMarkup::run()
{
    while (position_ < input_.size()) {
        const qsizetype lessThan = input_.indexOf(QLatin1Char('<'), position_);
        if (lessThan < 0) {
            addText(input_.mid(position_));
            break;
        }
        addText(input_.mid(position_, lessThan - position_));
        position_ = readMarkup(lessThan);
    }
    if (capturing_ >= 0)
        finishCustomElement();
    while (!open_.isEmpty())
        popElement();
}

// Reads what starts with the '<' at `start` and returns the position after it.
qsizetype RichTextMarkup::readMarkup(qsizetype start)
{
    const QStringView rest = input_.mid(start);
    if (rest.startsWith(u"<!--"))
        return skipPast(start + 4, u"-->");
    const QChar next = rest.size() > 1 ? rest.at(1) : QChar();
    if (next == QLatin1Char('!') || next == QLatin1Char('?'))
        return skipPast(start + 2, u">");
    qsizetype end = -1;
    if (start < textUntil_)
        end = -1; // inside a tag that did not end: its '<'s are text too
    else if (isAsciiLetter(next))
        end = readStartTag(start);
    else if (next == QLatin1Char('/') && rest.size() > 2 && isAsciiLetter(rest.at(2)))
        end = readEndTag(start);
    if (end >= 0)
        return end;
    // A stray '<', or a tag that never ends: text, except a tag cut off by the length limit.
    if (result_.cut && start > lastGreaterThan_ && (isAsciiLetter(next) || next == QLatin1Char('/')))
        return input_.size();
    addText(u"<");
    return start + 1;
}

qsizetype RichTextMarkup::skipPast(qsizetype start, QStringView terminator) const
{
    const qsizetype found = input_.indexOf(terminator, start);
    return found < 0 ? input_.size() : found + terminator.size();
}

// Returns the position after the tag, or -1 when the tag does not end.
qsizetype RichTextMarkup::readStartTag(qsizetype start)
{
    if (start > lastGreaterThan_)
        return -1;
    const qsizetype size = input_.size();
    qsizetype at = start + 1;
    while (at < size && isNameCharacter(input_.at(at)))
        ++at;
    const QString name = input_.mid(start + 1, at - start - 1).toString().toLower();
    QList<Attribute> attributes;
    bool selfClosing = false;
    for (;;) {
        while (at < size && input_.at(at).isSpace())
            ++at;
        if (at >= size)
            return failTagAt(at);
        if (input_.at(at) == QLatin1Char('>')) {
            ++at;
            break;
        }
        if (input_.at(at) == QLatin1Char('/')) {
            selfClosing = at + 1 < size && input_.at(at + 1) == QLatin1Char('>');
            at += selfClosing ? 2 : 1;
            if (selfClosing)
                break;
            continue;
        }
        Attribute attribute;
        if (!readAttribute(at, attribute))
            return failTagAt(at);
        attributes.append(attribute);
    }
    // Scripts and style sheets hold raw text, not markup: a '<' in them starts no tag.
    if (name == QLatin1String("script"))
        return skipRawText(name, at, false);
    startElement(name, attributes, selfClosing);
    if (name == QLatin1String("style") && !selfClosing) {
        const bool written = capturing_ < 0 && !open_.isEmpty() && open_.last().source == name &&
                             !open_.last().output.isEmpty();
        at = skipRawText(name, at, written);
        endElement(name);
    }
    return at;
}

// Reads the attribute that starts at `at` and moves `at` past it. False when its quoted value
// does not end.
bool RichTextMarkup::readAttribute(qsizetype& at, Attribute& attribute) const
{
    const qsizetype size = input_.size();
    const qsizetype nameStart = at;
    ++at; // a name has at least one character, even a stray '=' or quote
    while (at < size && !input_.at(at).isSpace() && input_.at(at) != QLatin1Char('=') &&
           input_.at(at) != QLatin1Char('>') && input_.at(at) != QLatin1Char('/'))
        ++at;
    attribute = {input_.mid(nameStart, at - nameStart).toString().toLower(), QString(), false};
    qsizetype next = at;
    while (next < size && input_.at(next).isSpace())
        ++next;
    if (next >= size || input_.at(next) != QLatin1Char('='))
        return true;
    at = next + 1;
    while (at < size && input_.at(at).isSpace())
        ++at;
    attribute.hasValue = true;
    const QChar quote = at < size ? input_.at(at) : QChar();
    if (quote == QLatin1Char('"') || quote == QLatin1Char('\'')) {
        const qsizetype valueEnd = input_.indexOf(quote, at + 1);
        if (valueEnd < 0)
            return false;
        attribute.value = input_.mid(at + 1, valueEnd - at - 1).toString();
        at = valueEnd + 1;
        return true;
    }
    const qsizetype valueStart = at;
    while (at < size && !input_.at(at).isSpace() && input_.at(at) != QLatin1Char('>'))
        ++at;
    attribute.value = input_.mid(valueStart, at - valueStart).toString();
    return true;
}

// Skips the raw text of element `name` that starts at `from`, and its closing tag; `keep` writes
// the text out unchanged. Returns the position after the closing tag.
qsizetype RichTextMarkup::skipRawText(const QString& name, qsizetype from, bool keep)
{
    const qsizetype close = input_.indexOf(QStringLiteral("</") + name, from, Qt::CaseInsensitive);
    const qsizetype contentEnd = close < 0 ? input_.size() : close;
    if (keep)
        result_.html += clampNumbers(cleanText(input_.mid(from, contentEnd - from)));
    return close < 0 ? input_.size() : skipPast(close, u">");
}

// Remembers where a tag that does not end was given up, so that the '<'s before that point are not
// read as tags again: each would walk the same characters and fail the same way.
qsizetype RichTextMarkup::failTagAt(qsizetype at)
{
    textUntil_ = std::max(textUntil_, at);
    return -1;
}

qsizetype RichTextMarkup::readEndTag(qsizetype start)
{
    if (start > lastGreaterThan_)
        return -1;
    qsizetype at = start + 2;
    while (at < input_.size() && isNameCharacter(input_.at(at)))
        ++at;
    const QString name = input_.mid(start + 2, at - start - 2).toString().toLower();
    const qsizetype end = input_.indexOf(QLatin1Char('>'), at);
    endElement(name);
    return end + 1;
}

void RichTextMarkup::addText(QStringView text)
{
    if (text.isEmpty())
        return;
    if (capturing_ >= 0) {
        captureText_ += RichTextEntities::decode(text);
        return;
    }
    if (!text.trimmed().isEmpty())
        ensureCell();
    if (text == u"<")
        result_.html += QStringLiteral("&lt;");
    else
        result_.html += cleanText(text);
}

void RichTextMarkup::startElement(const QString& name, const QList<Attribute>& attributes, bool selfClosing)
{
    if (capturing_ >= 0) {
        // Inside a custom element only the words count; a line break still separates two of them.
        if (name == QLatin1String("br"))
            captureText_ += QLatin1Char(' ');
        return;
    }
    if (name == kTts || name == kMp3) {
        beginCustomElement(name, attributes, selfClosing);
        return;
    }
    if (kDroppedElements.contains(name))
        return;
    closeImplied(name);
    const QString output = outputNameFor(name);
    if (kVoidElements.contains(name)) {
        if (!output.isEmpty())
            writeStartTag(output, name, attributes);
        return;
    }
    OpenElement element{name, emittedDepth_ < limits_.maxDepth ? output : QString(), false};
    element.spaceAfter = element.output == QLatin1String("span") && name != QLatin1String("span");
    if (name == QLatin1String("table")) {
        tableFlattened_.append(element.output != name);
        if (element.output == name)
            ++emittedTables_;
    }
    open_.append(element);
    ++openCount_[name];
    if (!element.output.isEmpty()) {
        writeStartTag(element.output, name, attributes);
        ++emittedDepth_;
    }
    if (selfClosing)
        endElement(name);
}

void RichTextMarkup::endElement(const QString& name)
{
    if (capturing_ >= 0) {
        if (name == captureKind_)
            finishCustomElement();
        return;
    }
    if (openCount_.value(name) == 0)
        return; // a stray closing tag (custom, void and dropped elements are never open)
    while (!open_.isEmpty()) {
        const bool found = open_.last().source == name;
        popElement();
        if (found)
            break;
    }
}

void RichTextMarkup::beginCustomElement(const QString& kind, const QList<Attribute>& attributes,
                                        bool selfClosing)
{
    const QString attributeName = kind == kTts ? QStringLiteral("word") : QStringLiteral("src");
    Element element{kind, QString(), QString()};
    for (const Attribute& attribute : attributes) {
        if (attribute.name == attributeName) {
            element.attribute = RichTextEntities::decode(attribute.value);
            break; // the first one counts, as in HTML
        }
    }
    ensureCell();
    const int index = static_cast<int>(result_.elements.size());
    result_.elements.append(element);
    result_.html += QStringLiteral("<img src=\"") + placeholderName(index) + QStringLiteral("\">");
    // Without a closing tag the element has no inner text: swallowing the rest would hide it.
    if (!selfClosing && closingTagFollows(kind)) {
        capturing_ = index;
        captureKind_ = kind;
        captureText_.clear();
    }
}

void RichTextMarkup::finishCustomElement()
{
    result_.elements[capturing_].innerText = captureText_.simplified();
    capturing_ = -1;
    captureText_.clear();
}

// Whether "</kind" comes later. The answer is remembered so that many unclosed elements cost one
// search, not one each.
bool RichTextMarkup::closingTagFollows(const QString& kind)
{
    const qsizetype cached = closingTagCache_.value(kind, -2);
    if (cached == -1 || cached >= position_)
        return cached >= 0;
    const qsizetype found = input_.indexOf(QStringLiteral("</") + kind, position_, Qt::CaseInsensitive);
    closingTagCache_.insert(kind, found);
    return found >= 0;
}

void RichTextMarkup::closeImplied(const QString& name)
{
    static const QStringList kListBoundaries{QStringLiteral("ul"), QStringLiteral("ol"),
                                             QStringLiteral("table"), QStringLiteral("td"),
                                             QStringLiteral("th")};
    static const QStringList kCells{QStringLiteral("td"), QStringLiteral("th")};
    static const QStringList kParagraphBoundaries{QStringLiteral("td"), QStringLiteral("th"),
                                                  QStringLiteral("table"), QStringLiteral("caption"),
                                                  QStringLiteral("button")};
    if (name == QLatin1String("li"))
        closeNearest({name}, kListBoundaries);
    else if (name == QLatin1String("dt") || name == QLatin1String("dd"))
        closeNearest({QStringLiteral("dt"), QStringLiteral("dd")},
                     {QStringLiteral("dl"), QStringLiteral("table")});
    else if (name == QLatin1String("td") || name == QLatin1String("th"))
        closeNearest(kCells, {QStringLiteral("tr"), QStringLiteral("table")});
    else if (name == QLatin1String("tr"))
        closeRowParts(false);
    else if (name == QLatin1String("thead") || name == QLatin1String("tbody") ||
             name == QLatin1String("tfoot"))
        closeRowParts(true);
    if (kClosesParagraph.contains(name))
        closeNearest({QStringLiteral("p")}, kParagraphBoundaries);
    if (isHeading(name) && !open_.isEmpty() && isHeading(open_.last().source))
        popElement();
}

// A new row closes the open cell and row of its table; a new row group also the open group.
void RichTextMarkup::closeRowParts(bool group)
{
    const QStringList table{QStringLiteral("table")};
    closeNearest({QStringLiteral("td"), QStringLiteral("th")}, table);
    closeNearest({QStringLiteral("tr")}, table);
    if (group)
        closeNearest({QStringLiteral("thead"), QStringLiteral("tbody"), QStringLiteral("tfoot")}, table);
}

// Content written straight into a table or row, outside any cell, would be lost: it gets a cell.
void RichTextMarkup::ensureCell()
{
    if (open_.isEmpty())
        return;
    const QString& innermost = open_.last().source;
    if (innermost == QLatin1String("table") || innermost == QLatin1String("thead") ||
        innermost == QLatin1String("tbody") || innermost == QLatin1String("tfoot"))
        startElement(QStringLiteral("tr"), {}, false);
    if (open_.last().source == QLatin1String("tr"))
        startElement(QStringLiteral("td"), {}, false);
}

// Closes the innermost open element named in `targets` (and everything inside it), unless one of
// `boundaries` comes first.
void RichTextMarkup::closeNearest(const QStringList& targets, const QStringList& boundaries)
{
    const qsizetype lowest = std::max<qsizetype>(0, open_.size() - kImpliedCloseSearch);
    for (qsizetype i = open_.size() - 1; i >= lowest; --i) {
        const QString& source = open_.at(i).source;
        if (targets.contains(source)) {
            while (open_.size() > i)
                popElement();
            return;
        }
        if (boundaries.contains(source))
            return;
    }
}

// Tables nested deeper than allowed become blocks: rows and row groups divs, cells spans.
QString RichTextMarkup::outputNameFor(const QString& name) const
{
    const bool flattened = !tableFlattened_.isEmpty() && tableFlattened_.last();
    if (name == QLatin1String("table"))
        return emittedTables_ >= limits_.maxTableDepth ? QStringLiteral("div") : name;
    if (name == QLatin1String("col"))
        return flattened ? QString() : name;
    if (!flattened || !kTableParts.contains(name))
        return name;
    return name == QLatin1String("td") || name == QLatin1String("th") ? QStringLiteral("span")
                                                                      : QStringLiteral("div");
}

void RichTextMarkup::writeStartTag(const QString& output, const QString& source,
                                   const QList<Attribute>& attributes)
{
    QString& html = result_.html;
    html += QLatin1Char('<') + output;
    // A renamed element keeps none of its attributes: they belonged to the table part it was.
    if (output == source) {
        for (const Attribute& attribute : attributes) {
            if (!isPlainAttributeName(attribute.name))
                continue;
            html += QLatin1Char(' ') + attribute.name;
            if (attribute.hasValue) {
                QString value = cleanText(attribute.value);
                if (attribute.name == QLatin1String("style") || kNumericAttributes.contains(attribute.name))
                    value = clampNumbers(value);
                value.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
                html += QStringLiteral("=\"") + value + QLatin1Char('"');
            }
        }
    }
    html += QLatin1Char('>');
}

void RichTextMarkup::popElement()
{
    const OpenElement element = open_.takeLast();
    --openCount_[element.source];
    if (element.source == QLatin1String("table")) {
        tableFlattened_.removeLast();
        if (element.output == element.source)
            --emittedTables_;
    }
    if (element.output.isEmpty())
        return;
    result_.html += QStringLiteral("</") + element.output + QLatin1Char('>');
    --emittedDepth_;
    if (element.spaceAfter)
        result_.html += QLatin1Char(' ');
}
