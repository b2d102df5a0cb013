/*
 * Computes the editor's toolbar edits without touching any widget. Each operation orders and
 * clamps the selection, picks the range to replace, builds the replacement and a caret, and
 * returns a TextEdit for the caller to apply. The two toggles place the caret through
 * caretAfterChange, and the media templates escape their values before insertTemplate fills the
 * placeholder.
 */
#include "services/html_source_edit.h"

#include <QStringList>
#include <algorithm>

namespace {
// Selections may come in either direction; the operations want start <= end inside the text.
TextSelection ordered(TextSelection selection, qsizetype length)
{
    const int last = static_cast<int>(length);
    // For example, the selection {9, 3} on a text of 5 units becomes start 3, end 5.
    const int start = std::clamp(std::min(selection.start, selection.end), 0, last);
    const int end = std::clamp(std::max(selection.start, selection.end), 0, last);
    return {start, end};
}
}  // namespace

QString TextEdit::applyTo(const QString& text) const
{
    QString result = text;
    result.replace(from, to - from, replacement);
    return result;
}

TextEdit HtmlSourceEdit::insertTemplate(const QString& text, TextSelection selection, const QString& templ)
{
    if (!selection.isValid()) {
        QString appended = templ;
        // No selected text exists to fill the placeholder, so it is dropped rather than left in as
        // literal text.
        appended.remove(kSelectionPlaceholder);
        const int end = static_cast<int>(text.size());
        return {end, end, appended, TextSelection::none()};
    }
    const TextSelection range = ordered(selection, text.size());
    QString inserted = templ;
    inserted.replace(kSelectionPlaceholder, text.mid(range.start, range.end - range.start));
    // The caret lands after the inserted text: start 4 with the 9-unit result "<b>ab</b>" puts it
    // at 13.
    return {range.start, range.end, inserted, TextSelection::caret(range.start + static_cast<int>(inserted.size()))};
}

int HtmlSourceEdit::caretAfterChange(const QString& text, TextSelection selection, const TextEdit& edit)
{
    // This is the length change of the edit. Wrapping "ab" at offset 4 in <b></b> replaces 2 units
    // with 9, a change of +7, so the caret goes to 4 + 7 = 11, clamped into the new text.
    const int change = static_cast<int>(edit.replacement.size()) - (edit.to - edit.from);
    const int newLength = static_cast<int>(text.size()) + change;
    return std::clamp(selection.start + change, 0, newLength);
}

std::optional<TextEdit> HtmlSourceEdit::toggleWrapper(const QString& text, TextSelection selection,
                                                      const QString& opening, const QString& closing)
{
    if (!selection.isValid())
        return std::nullopt;
    const TextSelection range = ordered(selection, text.size());
    if (range.start == range.end)
        return std::nullopt;
    const QString selected = text.mid(range.start, range.end - range.start);
    TextEdit edit{range.start, range.end, {}, {}};
    // The size check stops a selection shorter than both tags together, where the tags would
    // overlap, from being unwrapped with a negative length.
    if (selected.startsWith(opening) && selected.endsWith(closing)
        && selected.size() >= opening.size() + closing.size())
        edit.replacement = selected.mid(opening.size(), selected.size() - opening.size() - closing.size());
    else
        edit.replacement = opening + selected + closing;
    edit.selection = TextSelection::caret(caretAfterChange(text, range, edit));
    return edit;
}

std::optional<TextEdit> HtmlSourceEdit::toggleList(const QString& text, TextSelection selection, const QString& tag)
{
    if (!selection.isValid())
        return std::nullopt;
    const TextSelection range = ordered(selection, text.size());
    // The block runs from just after the last line feed before the selection to the next line feed
    // at or after its end, so partly selected lines are taken whole.
    const qsizetype lineFeedBefore = range.start > 0 ? text.lastIndexOf(QLatin1Char('\n'), range.start - 1) : -1;
    const int blockStart = static_cast<int>(lineFeedBefore + 1);
    const qsizetype lineFeedAfter = text.indexOf(QLatin1Char('\n'), range.end);
    const int blockEnd = static_cast<int>(lineFeedAfter < 0 ? text.size() : lineFeedAfter);
    const QString block = text.mid(blockStart, blockEnd - blockStart);

    const QString opening = QLatin1Char('<') + tag + QLatin1Char('>');
    const QString closing = QStringLiteral("</") + tag + QLatin1Char('>');
    TextEdit edit{blockStart, blockEnd, {}, {}};
    const QString trimmed = block.trimmed();
    if (trimmed.startsWith(opening) && trimmed.endsWith(closing)) {
        QString unwrapped = block;
        // Removes every occurrence of the four tags anywhere in the block, not only the outer
        // ones, and keeps the line feeds between the items.
        for (const QString& markup : {opening, closing, QStringLiteral("<li>"), QStringLiteral("</li>")})
            unwrapped.remove(markup);
        edit.replacement = unwrapped;
    } else {
        QStringList items = block.split(QLatin1Char('\n'));
        for (QString& line : items)
            line = QStringLiteral("<li>") + line + QStringLiteral("</li>");
        edit.replacement = opening + items.join(QLatin1Char('\n')) + closing;
    }
    edit.selection = TextSelection::caret(caretAfterChange(text, range, edit));
    return edit;
}

QString HtmlSourceEdit::escapeAttribute(const QString& value)
{
    QString escaped = value;
    // Ampersands are escaped first, so the '&' of a later &quot; is not escaped a second time.
    escaped.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    escaped.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    return escaped;
}

QString HtmlSourceEdit::ttsTemplate(const QString& word)
{
    return QStringLiteral("<tts word=\"") + escapeAttribute(word) + QStringLiteral("\">{{SELECTION}}</tts>");
}

QString HtmlSourceEdit::mp3Template(const QString& reference)
{
    return QStringLiteral("<mp3 src=\"") + escapeAttribute(reference) + QStringLiteral("\">{{SELECTION}}</mp3>");
}
