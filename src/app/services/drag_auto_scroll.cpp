#include "services/drag_auto_scroll.h"

#include <algorithm>
#include <cmath>

double DragAutoScroll::step(double y, double height)
{
    // Dragging out of the area does not speed the column up beyond the edge's speed.
    const double clamped = std::clamp(y, 0.0, std::max(height, 0.0));
    const double extra = kFastestStep - kSlowestStep;
    if (clamped < kEdgeBand)
        return -((kEdgeBand - clamped) / kEdgeBand * extra + kSlowestStep);
    if (clamped > height - kEdgeBand)
        return (clamped - (height - kEdgeBand)) / kEdgeBand * extra + kSlowestStep;
    return 0.0;
}

int DragAutoScroll::nextOffset(int current, double step, int minimum, int maximum)
{
    const int moved = current + int(std::lround(step));
    return std::clamp(moved, minimum, std::max(minimum, maximum));
}
