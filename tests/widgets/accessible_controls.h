#pragma once

#include <QStringList>

class QWidget;

// The controls a keyboard or screen reader user meets on a screen (buttons, text fields,
// drop-downs, lists and grids that take the focus and are shown) whose accessible name is
// empty, by object name (or class name when they have none). Empty when every control is named.
QStringList unnamedControls(const QWidget* screen);
