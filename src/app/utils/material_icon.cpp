/*
 * Draws icons from the "Material Icons" font rather than from SVG files. The icon name is drawn as
 * text, centred in a square of `size` logical pixels. icon() bundles the result at 1x and 2x.
 * Unlike IconMapper, it uses no cache and no name table.
 */
#include "utils/material_icon.h"

#include <QFont>
#include <QFontDatabase>
#include <QPainter>

namespace {
const QString kFamily = QStringLiteral("Material Icons");
}

QString MaterialIcon::fontFamily() { return kFamily; }

bool MaterialIcon::isFontAvailable()
{
    // The font families are checked once, on the first call; a font registered after that is not
    // noticed.
    static const bool available = QFontDatabase::families().contains(kFamily);
    return available;
}

QPixmap MaterialIcon::pixmap(const QString& name, const QColor& color, int size, qreal devicePixelRatio)
{
    // The pixmap holds size × ratio real pixels, and setting the ratio makes painting coordinates
    // use logical pixels.
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font(kFamily);
    font.setPixelSize(size);
    painter.setFont(font);
    painter.setPen(color);
    // The rectangle is in logical pixels because the pixmap's ratio is already set, so the glyph
    // fills the whole image at any ratio.
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, name);
    return pixmap;
}

QIcon MaterialIcon::icon(const QString& name, const QColor& color, int size)
{
    QIcon icon;
    icon.addPixmap(pixmap(name, color, size, 1.0));
    // Only 1x and 2x are added; other screen ratios are scaled from one of these by QIcon.
    icon.addPixmap(pixmap(name, color, size, 2.0));
    return icon;
}
