#pragma once

// How fast a scrolling column moves while a word is dragged near its top or bottom edge: within
// 50 pixels of an edge it scrolls 3 pixels per frame, rising to 10 pixels at the edge itself.
class DragAutoScroll {
public:
    static constexpr double kEdgeBand = 50.0;
    static constexpr double kSlowestStep = 3.0;
    static constexpr double kFastestStep = 10.0;

    // The step of one frame for a pointer at `y` within an area `height` high (y from the area's
    // top); negative scrolls up, 0 away from the edges. A pointer beyond an edge counts as on it.
    static double step(double y, double height);
    // The scroll offset after a step, kept within [minimum, maximum].
    static int nextOffset(int current, double step, int minimum, int maximum);
};
