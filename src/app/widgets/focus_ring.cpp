/*
 * Draws a rounded ring just outside one control. follow() picks the ring's parent (the nearest
 * scroll viewport, or the window), its colour and its corner radius. It then installs event
 * filters on every widget from the control up to that parent, so any move, resize, show or hide
 * among them calls place() to recompute the geometry. unwatch() removes those filters before
 * another control is followed and on destruction; widgets already destroyed are skipped because
 * they are held by QPointer.
 */
#include "widgets/focus_ring.h"

#include "app_theme.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPainter>
#include <QVariant>

namespace {
// The ring reaches 3 px beyond each edge of the control.
constexpr int kOutset = FocusRing::kGap + FocusRing::kWidth;
constexpr int kDefaultRadius = 4;
}  // namespace

FocusRing::FocusRing(QWidget* parent) : QFocusFrame(parent)
{
    setObjectName(QStringLiteral("focusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

FocusRing::~FocusRing() { unwatch(); }

QColor FocusRing::colorFor(const QWidget* control)
{
    // The walk stops at the window; any ancestor carrying the bar-surface property switches the
    // ring to the on-bar colour.
    for (const QWidget* widget = control; widget && !widget->isWindow(); widget = widget->parentWidget()) {
        if (widget->property(AppTheme::kBarSurfaceProperty).toBool())
            return AppTheme::colors().focusRingOnBar;
    }
    return AppTheme::colors().focusRing;
}

QWidget* FocusRing::frameParentOf(QWidget* control)
{
    QWidget* previous = control;
    for (QWidget* ancestor = control->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (ancestor->isWindow())
            return ancestor;
        // When the control's direct parent is the scroll area, the control is not inside the
        // viewport, so the search goes on upward.
        if (qobject_cast<QAbstractScrollArea*>(ancestor) && previous != control)
            return previous;  // the scroll area's viewport
        previous = ancestor;
    }
    return control->window();
}

void FocusRing::follow(QWidget* control)
{
    // Following the same control again only re-places the ring; colour and radius are not read
    // again.
    if (control && control == control_) {
        place();
        return;
    }
    unwatch();
    control_ = control;
    if (!control) {
        hide();
        return;
    }
    QWidget* frameParent = frameParentOf(control);
    if (parentWidget() != frameParent)
        setParent(frameParent);
    color_ = colorFor(control);
    const QVariant radius = control->property(AppTheme::kFocusRingRadiusProperty);
    radius_ = radius.isValid() ? radius.toInt() : kDefaultRadius;
    watchPathTo(frameParent);
    place();
}

// Moves and resizes of the control or of any widget between it and the ring's parent (scrolling
// moves the scrolled page) move the ring too.
void FocusRing::watchPathTo(QWidget* frameParent)
{
    for (QWidget* widget = control_; widget && widget != frameParent; widget = widget->parentWidget()) {
        widget->installEventFilter(this);
        watched_.append(widget);
    }
}

void FocusRing::unwatch()
{
    for (const QPointer<QWidget>& widget : std::as_const(watched_)) {
        if (widget)
            widget->removeEventFilter(this);
    }
    watched_.clear();
}

bool FocusRing::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ZOrderChange:
        place();
        break;
    case QEvent::ParentChange:
        // The control moved to another place in the tree: start again from there, once the move
        // is complete.
        QMetaObject::invokeMethod(this, [this] {
            QWidget* control = control_;
            control_.clear();
            follow(control);
        }, Qt::QueuedConnection);
        break;
    default:
        break;
    }
    // Returning false lets the watched widgets still receive every event.
    return false;
}

void FocusRing::place()
{
    QWidget* frameParent = parentWidget();
    if (!control_ || !frameParent || !control_->isVisible()) {
        hide();
        return;
    }
    const QPoint topLeft = control_->mapTo(frameParent, QPoint(0, 0));
    const QRect ring = QRect(topLeft, control_->size()).adjusted(-kOutset, -kOutset, kOutset, kOutset);
    // A control wholly outside its parent, such as one scrolled out of the viewport, gets no ring.
    if (!ring.intersects(frameParent->rect())) {
        hide();
        return;
    }
    setGeometry(ring);
    show();
    // Raising keeps the ring above its siblings in the parent.
    raise();
    update();
}

void FocusRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color_, kWidth));
    painter.setBrush(Qt::NoBrush);
    const qreal half = kWidth / 2.0;
    // The outset is added to the radius so the ring's curve follows the control's corner from 3 px
    // away; for example, a radius of 4 is drawn as 4 + 3 - 1 = 6. A radius of 0 gives square
    // corners.
    const qreal radius = radius_ > 0 ? radius_ + kOutset - half : 0;
    painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), radius, radius);
}
