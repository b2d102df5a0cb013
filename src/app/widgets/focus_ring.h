#pragma once

#include <QFocusFrame>
#include <QList>
#include <QPointer>

// A 2 px ring drawn just outside a control, showing where the keyboard focus is. It lies on the
// page around the control rather than on the control itself, so one colour per theme stands out
// whatever the control's own colours; it follows the control as it moves, is resized or scrolled,
// and is clipped by the scroll area the control lies in.
//
// It is a QFocusFrame so that it is no Tab stop and not part of the accessibility tree; it paints
// itself and is placed by follow(), not by QFocusFrame's own placement.
class FocusRing : public QFocusFrame {
    Q_OBJECT

public:
    static constexpr int kWidth = 2;
    // Space between the control's edge and the ring.
    static constexpr int kGap = 1;

    explicit FocusRing(QWidget* parent = nullptr);
    ~FocusRing() override;

    // Rings `control` (nothing when null).
    void follow(QWidget* control);
    QWidget* control() const { return control_; }
    // The colour the ring is drawn in around `control`.
    static QColor colorFor(const QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The widget the ring is a child of: the viewport of the nearest scroll area, or the window.
    static QWidget* frameParentOf(QWidget* control);
    void watchPathTo(QWidget* frameParent);
    void unwatch();
    void place();

    QPointer<QWidget> control_;
    QList<QPointer<QWidget>> watched_;
    QColor color_;
    int radius_ = 4;
};
