#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

// Turns the icon names that lesson data uses (a lesson's icon, the lesson set's "app_icon") into
// Material Design icons, and draws the few other Material icons the screens need.
//
// Names are compared exactly and case-sensitively. A name ending in "_outlined", "_rounded" or
// "_sharp" is that style of the icon; a handful of names stand for a differently named Material
// icon ("globe" is "language"). Any name outside the table shows "help_outline".
//
// The icons are SVG files compiled in as resources under ":/icons/<style>/<name>.svg". Drawing
// happens on the GUI thread; rendered pixmaps are cached because lists draw the same icon often.
class IconMapper {
public:
    // The icon for a name of the table, drawn in `color`; "help_outline" for any other name.
    static QIcon getIcon(const QString& name, const QColor& color = QColor(0x61, 0x61, 0x61), int size = 24);
    static QPixmap getPixmap(const QString& name, const QColor& color, int size, qreal devicePixelRatio = 1.0);
    // The resource path of the SVG a name maps to (":/icons/filled/help_outline.svg" for unknown names).
    static QString resourcePath(const QString& name);
    // Every name of the table (514), for tests and the editors' icon pickers.
    static QStringList names();
    // An icon that is not a table name but that screens use (menu, arrow_back, ...): filled style.
    static QIcon uiIcon(const QString& materialName, const QColor& color, int size = 24);
    // The same with its own colour while its button is disabled (Qt's generated grey can vanish on
    // a grey button).
    static QIcon uiIcon(const QString& materialName, const QColor& color, const QColor& disabledColor, int size);
};
