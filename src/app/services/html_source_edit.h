#pragma once

#include <QString>
#include <optional>

// The selection of a text field as offsets into its text. A field that has never had a caret
// has no selection at all: start and end are both -1.
struct TextSelection {
    int start = -1;
    int end = -1;

    static TextSelection none() { return {}; }
    static TextSelection caret(int at) { return {at, at}; }
    bool isValid() const { return start >= 0 && end >= 0; }
};

// One change of a text: [from, to) replaced by `replacement`, then `selection` set (a caret, or
// none when the field should have no caret). Applying it through a text cursor keeps the
// field's undo history.
struct TextEdit {
    int from = 0;
    int to = 0;
    QString replacement;
    TextSelection selection;

    QString applyTo(const QString& text) const;
};

// The toolbar operations of the lesson content editor, as pure functions over the HTML source
// text and its selection. Each returns the edit to make, or nothing when the operation does not
// apply. Offsets are UTF-16 code units, the unit of QString and of QTextCursor positions.
class HtmlSourceEdit {
public:
    static inline const QString kSelectionPlaceholder = QStringLiteral("{{SELECTION}}");

    static inline const QString kBold = QStringLiteral("<b>{{SELECTION}}</b>");
    static inline const QString kItalic = QStringLiteral("<i>{{SELECTION}}</i>");
    static inline const QString kAlignLeft = QStringLiteral("<p style=\"text-align: left;\">{{SELECTION}}</p>");
    static inline const QString kAlignCenter = QStringLiteral("<p style=\"text-align: center;\">{{SELECTION}}</p>");
    static inline const QString kAlignRight = QStringLiteral("<p style=\"text-align: right;\">{{SELECTION}}</p>");
    static inline const QString kTextColorOpening = QStringLiteral("<span style=\"color: red;\">");
    static inline const QString kHighlightOpening = QStringLiteral("<span style=\"background-color: yellow;\">");
    static inline const QString kSpanClosing = QStringLiteral("</span>");
    static inline const QString kBulletedList = QStringLiteral("ul");
    static inline const QString kNumberedList = QStringLiteral("ol");

    // With a selection: the selection becomes the template with every placeholder replaced by
    // the selected text (empty for a bare caret), and the caret goes right after it. Without
    // one: the template, placeholders removed, is appended to the text and the field keeps no
    // caret. Never nothing.
    static TextEdit insertTemplate(const QString& text, TextSelection selection, const QString& templ);

    // Wraps a non-empty selection in opening + closing, or unwraps it when it already starts
    // with opening and ends with closing. The caret lands at the selection start moved by the
    // change of length (kept within the text).
    static std::optional<TextEdit> toggleWrapper(const QString& text, TextSelection selection,
                                                 const QString& opening, const QString& closing);

    // Works on the whole lines the selection touches: when they (trimmed) already are one list
    // of the tag, its list and item tags are removed; otherwise every line becomes one item of a
    // new list. The caret moves as for toggleWrapper.
    static std::optional<TextEdit> toggleList(const QString& text, TextSelection selection, const QString& tag);

    // The templates of the speech and audio elements. The value is written as a double-quoted
    // attribute; '&' and '"' are escaped so that any word or file name survives as typed.
    static QString ttsTemplate(const QString& word);
    static QString mp3Template(const QString& reference);
    static QString escapeAttribute(const QString& value);

private:
    static int caretAfterChange(const QString& text, TextSelection selection, const TextEdit& edit);
};
