#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

// Draws glyphs of the Material Icons font, addressed by their standard names ("error",
// "content_copy"). The font's ligatures turn the name into the glyph.
class MaterialIcon {
public:
    static QString fontFamily();
    static bool isFontAvailable();
    static QPixmap pixmap(const QString& name, const QColor& color, int size, qreal devicePixelRatio = 1.0);
    static QIcon icon(const QString& name, const QColor& color, int size = 24);
};
