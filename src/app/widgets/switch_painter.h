#pragma once

#include <QRectF>

class QPainter;

// Paints a Material switch into a track rectangle, in the theme's colours. On: a track filled like
// the main action button with a large thumb at the right in its label colour. Off: a track with
// the field outline around it and a small thumb at the left in the same outline colour, so that
// both states stand out from the page and from cards (WCAG 2.1 non-text contrast).
namespace SwitchPainter {
void paint(QPainter& painter, const QRectF& track, bool on, bool enabled);
}  // namespace SwitchPainter
