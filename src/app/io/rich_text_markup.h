#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// Prepares lesson HTML for QTextDocument, which parses and lays out whatever it is given: deep
// nesting costs it seconds to minutes (exponentially so for tables) and images make it read files.
// One linear pass over the markup:
//  - keeps at most maxLength characters;
//  - keeps at most maxDepth nested elements (deeper tags are dropped, their text stays) and at most
//    maxTableDepth nested tables (deeper tables become plain blocks, their cells spans);
//  - closes what HTML closes implicitly (a new li closes the open one, a block closes an open p, a
//    row or cell closes the open one), so that sloppy lists and tables keep their structure;
//  - clamps the numbers of lengths and spans (attributes, styles, style sheets) to 10000, beyond
//    which Qt's layout arithmetic overflows;
//  - drops images, scripts and the document wrappers (html, head, body, link, meta, base);
//  - turns each tts and mp3 element into a placeholder image named placeholderName(index) and
//    records its attribute and inner text, so the document can put an inline object there.
// The output is well formed: every element it opens is closed, attribute values are re-quoted.
class RichTextMarkup {
public:
    struct Limits {
        qsizetype maxLength = 1'000'000;
        int maxDepth = 32;
        int maxTableDepth = 3;
    };

    struct Element {
        QString kind;      // "tts" or "mp3"
        QString attribute; // the value of "word" (tts) or "src" (mp3), decoded; empty when absent
        // The text between the tags: tags dropped, references decoded, white space collapsed.
        QString innerText;
        QString shownText() const { return innerText.isEmpty() ? attribute : innerText; }
    };

    struct Result {
        QString html;
        QList<Element> elements;
        bool cut = false; // the markup was longer than maxLength
    };

    static Result process(QStringView html, const Limits& limits);
    static Result process(QStringView html) { return process(html, Limits{}); }

    // The image name of the placeholder of element `index`, and back (-1 for any other name).
    static QString placeholderName(int index);
    static int placeholderIndex(const QString& name);

private:
    struct Attribute {
        QString name;
        QString value; // as written, references not decoded
        bool hasValue = true;
    };
    struct OpenElement {
        QString source; // the tag name in the input
        QString output; // the tag name written for it; empty when dropped
        bool spaceAfter = false;
    };

    RichTextMarkup(QStringView input, const Limits& limits);
    void run();
    qsizetype readMarkup(qsizetype start);
    qsizetype readStartTag(qsizetype start);
    qsizetype readEndTag(qsizetype start);
    bool readAttribute(qsizetype& at, Attribute& attribute) const;
    qsizetype failTagAt(qsizetype at);
    qsizetype skipRawText(const QString& name, qsizetype from, bool keep);
    qsizetype skipPast(qsizetype start, QStringView terminator) const;
    void addText(QStringView text);
    void startElement(const QString& name, const QList<Attribute>& attributes, bool selfClosing);
    void endElement(const QString& name);
    void beginCustomElement(const QString& kind, const QList<Attribute>& attributes, bool selfClosing);
    void finishCustomElement();
    bool closingTagFollows(const QString& kind);
    void closeImplied(const QString& name);
    void closeRowParts(bool group);
    void ensureCell();
    void closeNearest(const QStringList& targets, const QStringList& boundaries);
    QString outputNameFor(const QString& name) const;
    void writeStartTag(const QString& output, const QString& source, const QList<Attribute>& attributes);
    void popElement();

    QStringView input_;
    Limits limits_;
    Result result_;
    qsizetype position_ = 0;
    qsizetype lastGreaterThan_ = -1; // no tag can end after this: a tag starting beyond it is text
    qsizetype textUntil_ = 0;        // a '<' before this is text (see failTagAt)
    QList<OpenElement> open_;
    QHash<QString, int> openCount_;
    QList<bool> tableFlattened_; // per open table, innermost last
    int emittedDepth_ = 0;
    int emittedTables_ = 0;
    int capturing_ = -1; // index of the custom element whose inner text is being read
    QString captureKind_;
    QString captureText_;
    QHash<QString, qsizetype> closingTagCache_;
};
