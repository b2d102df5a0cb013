#pragma once

#include <QSize>

class QWidget;

// Sizes a dialog to what it wants but never beyond the window it belongs to, so that its buttons
// stay on screen in a small window: the part that scrolls takes the difference.
class WindowFit {
public:
    // `wanted`, no larger than the window of `parent` less `margin` on every side (and no smaller
    // than `minimum`). `wanted` itself when there is no parent.
    static QSize within(const QWidget* parent, QSize wanted, QSize minimum = QSize(), int margin = 24);
};
