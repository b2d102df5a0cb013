#pragma once

#include "services/horizontal_swipe.h"

#include <QObject>

class QWidget;

// Notices horizontal swipes over a widget and everything inside it, made with the mouse or a
// finger (touch arrives as mouse events). It only watches: the events still reach the widgets
// they are meant for, and widgets added to the area later are watched too. HorizontalSwipe
// decides from the pointer's path whether a drag was a swipe and which way it went.
class SwipeDetector : public QObject {
    Q_OBJECT

public:
    // Watches `area` and its descendants (those there now and those added later).
    explicit SwipeDetector(QWidget* area);

Q_SIGNALS:
    // A drag ended with a sideways speed; a drag that came to rest or went mostly up or down
    // gives no signal.
    void swiped(HorizontalSwipe::Direction direction);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QWidget* widget);

    HorizontalSwipe swipe_;
};
