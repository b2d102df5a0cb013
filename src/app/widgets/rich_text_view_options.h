#pragma once

#include <QColor>
#include <QFont>
#include <Qt>

#include <optional>

// How a RichTextView, or a list row that paints a RichTextDocument itself, shows its text.
// Declared outside the view so that it can be a default argument of the view's constructor (a
// nested type with member initialisers cannot).
struct RichTextViewOptions {
    int fontPixelSize = 16;
    QFont::Weight fontWeight = QFont::Normal;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool paragraphMargins = true;       // false: paragraphs without margins (table titles, cells)
    bool preserveWhiteSpace = false;    // cells: white space kept as written (pre-wrap)
    int maxHeight = 0;                  // 0: as high as the text; otherwise cut (cells: 50)
    int customElementPixelSize = 0;     // 0: same as the text; cells use 14
    std::optional<QColor> textColor;    // default: the theme's text colour
    bool ttsSpeaksInnerText = false;    // table titles: tapping a tts speaks its inner text
    bool horizontalRuleAsBorder = true; // <hr> drawn as a grey bottom border, margin 4
};
