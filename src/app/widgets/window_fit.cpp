/*
 * Clamps a wanted dialog size to the parent window.
 */
#include "widgets/window_fit.h"

#include <QWidget>

QSize WindowFit::within(const QWidget* parent, QSize wanted, QSize minimum, int margin)
{
    if (!parent)
        return wanted;
    const QSize room = parent->window()->size() - QSize(2 * margin, 2 * margin);
    // The minimum is applied last and wins. For example, an 800 by 600 window with margin 24 turns
    // a wanted 900 by 500 into 752 by 500.
    return wanted.boundedTo(room).expandedTo(minimum);
}
