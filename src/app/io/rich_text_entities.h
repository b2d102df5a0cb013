#pragma once

#include <QString>
#include <QStringView>

// Decodes HTML character references in lesson markup text and attribute values: numeric ones
// (&#233; &#xE9;) and the named ones lesson authors actually use (the XML five, the Latin-1 set,
// typographic quotes, dashes and a few symbols). A reference that is unknown or has no closing
// semicolon is kept as written, as browsers do with text they cannot decode.
class RichTextEntities {
public:
    static QString decode(QStringView text);
};
