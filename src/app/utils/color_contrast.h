#pragma once

#include <QColor>

// Contrast between colours as WCAG 2.1 measures it: the relative luminance of sRGB colours and the
// ratio (L1 + 0.05) / (L2 + 0.05), from 1 (equal) to 21 (black on white). Text needs 4.5, large text,
// control outlines, fills and focus indicators 3.
class ColorContrast {
public:
    static constexpr double kText = 4.5;
    static constexpr double kGraphics = 3.0;

    static double relativeLuminance(const QColor& color);
    static double ratio(const QColor& first, const QColor& second);
    // A translucent colour as it shows over an opaque background.
    static QColor over(const QColor& color, const QColor& background);
    // Of two candidate colours for text on `fill`, the one with the higher contrast.
    static QColor betterOn(const QColor& fill, const QColor& first, const QColor& second);
    // `color` itself when it stands out from `background` by at least `minimum`, otherwise the
    // nearest shade of it (darker on light backgrounds, lighter on dark ones) that does.
    static QColor shadeAgainst(const QColor& color, const QColor& background, double minimum = kGraphics);
};
