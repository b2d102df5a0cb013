#include "widgets/focus_ring_controller.h"

#include "widgets/focus_ring.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace {
QPointer<FocusRingController> installed;

bool isModifierOnly(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
        return true;
    default:
        return false;
    }
}
}  // namespace

FocusRingController* FocusRingController::install(QApplication& application)
{
    if (!installed)
        installed = new FocusRingController(&application);
    else
        installed->update();  // a new theme: the ring takes its colour again
    return installed;
}

FocusRingController* FocusRingController::instance() { return installed; }

FocusRingController::FocusRingController(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this] { update(); });
}

bool FocusRingController::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (!isModifierOnly(static_cast<QKeyEvent*>(event)))
            setKeyboardMode(true);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
        setKeyboardMode(false);
        break;
    default:
        break;
    }
    return false;
}

void FocusRingController::setKeyboardMode(bool on)
{
    if (keyboardMode_ == on)
        return;
    keyboardMode_ = on;
    update();
}

void FocusRingController::update()
{
    QWidget* focus = QApplication::focusWidget();
    // A list marks its current row itself; a ring around the whole list would only frame the page.
    const bool wanted = keyboardMode_ && focus && focus->window()->windowType() != Qt::Popup
                        && !qobject_cast<QAbstractItemView*>(focus);
    if (!wanted) {
        if (ring_)
            ring_->follow(nullptr);
        return;
    }
    // The ring lives in the window of the control it rings; it goes with that window.
    if (!ring_)
        ring_ = new FocusRing(focus->window());
    ring_->follow(nullptr);  // colours and shape are taken afresh (the theme may have changed)
    ring_->follow(focus);
}
