/*
 * Implements WCAG contrast arithmetic on QColor. Each sRGB channel is linearised, the channels are
 * weighted into a relative luminance, and two luminances become a ratio. over() flattens a
 * translucent colour onto its background first; betterOn() and shadeAgainst() use ratio() to pick
 * or adjust a colour.
 */
#include "utils/color_contrast.h"

#include <algorithm>
#include <cmath>

namespace {
double linear(double channel)
{
    // The sRGB transfer curve: values up to 0.04045 are scaled linearly; above that, for example,
    // 0.5 gives ((0.5 + 0.055) / 1.055)^2.4 ≈ 0.214.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}
}  // namespace

double ColorContrast::relativeLuminance(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

double ColorContrast::ratio(const QColor& first, const QColor& second)
{
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    // The lighter luminance always goes on top, so the result is at least 1; black on white gives
    // (1 + 0.05) / (0 + 0.05) = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor ColorContrast::over(const QColor& color, const QColor& background)
{
    const double alpha = color.alphaF();
    // The background's alpha is ignored and the result is opaque; an alpha of 0.5 gives the plain
    // average of each channel.
    auto mix = [alpha](double top, double bottom) { return top * alpha + bottom * (1.0 - alpha); };
    const QColor top = color.toRgb();
    const QColor bottom = background.toRgb();
    return QColor::fromRgbF(float(mix(top.redF(), bottom.redF())), float(mix(top.greenF(), bottom.greenF())),
                            float(mix(top.blueF(), bottom.blueF())));
}

QColor ColorContrast::betterOn(const QColor& fill, const QColor& first, const QColor& second)
{
    return ratio(first, fill) >= ratio(second, fill) ? first : second;
}

QColor ColorContrast::shadeAgainst(const QColor& color, const QColor& background, double minimum)
{
    QColor shade = color.toRgb();
    // Backgrounds brighter than luminance 0.18 are treated as light, so the colour is darkened
    // against them; darker ones make it lighter.
    const bool darken = relativeLuminance(background) > 0.18;
    // Steps of 5 % in HSL lightness reach black or white in at most 20 steps.
    for (int step = 0; step < 20 && ratio(shade, background) < minimum; ++step)
        shade = darken ? shade.darker(110) : shade.lighter(112);
    // If 20 steps still fall short of `minimum`, pure black or white is returned instead.
    if (ratio(shade, background) < minimum)
        shade = darken ? QColor(Qt::black) : QColor(Qt::white);
    return shade;
}
