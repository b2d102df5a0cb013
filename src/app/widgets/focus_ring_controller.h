#pragma once

#include "widgets/focus_ring.h"

#include <QObject>
#include <QPointer>

class QApplication;
class QWidget;

// Shows the focus ring around whichever control has the keyboard focus, in every window of the
// application, while the learner works with the keyboard: a key press turns the ring on, a mouse
// click turns it off (a clicked button needs no ring), as browsers do for :focus-visible.
// Lists (and the popup list of an open drop-down) mark their current row themselves and get no
// ring.
class FocusRingController : public QObject {
    Q_OBJECT

public:
    // Installs the one controller of the application; calling it again changes nothing.
    static FocusRingController* install(QApplication& application);
    static FocusRingController* instance();

    FocusRing* ring() const { return ring_; }
    bool keyboardMode() const { return keyboardMode_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FocusRingController(QObject* parent);
    void setKeyboardMode(bool on);
    void update();

    QPointer<FocusRing> ring_;
    bool keyboardMode_ = false;
};
