/*
 * Spins an arc on a timer that runs only while the widget is shown. Each 16 ms tick advances
 * angle_ by 6 degrees and repaints, so one turn takes 60 frames. paintEvent draws a round-capped
 * arc whose start follows the angle and whose length swings between 90 and 270 degrees.
 */
#include "widgets/busy_indicator.h"

#include "app_theme.h"

#include <QPainter>

namespace {
constexpr int kFrameMilliseconds = 16;
constexpr int kDegreesPerFrame = 6;
}  // namespace

BusyIndicator::BusyIndicator(int diameter, QWidget* parent) : QWidget(parent), diameter_(diameter)
{
    setObjectName(QStringLiteral("busyIndicator"));
    setAccessibleName(QStringLiteral("Loading"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    timer_.setInterval(kFrameMilliseconds);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // Because 360 is a multiple of 6, angle_ cycles through 0, 6, …, 354 and back to 0.
        angle_ = (angle_ + kDegreesPerFrame) % 360;
        update();
    });
}

QSize BusyIndicator::sizeHint() const { return {diameter_, diameter_}; }

void BusyIndicator::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    timer_.start();
}

void BusyIndicator::hideEvent(QHideEvent* event)
{
    timer_.stop();
    QWidget::hideEvent(event);
}

void BusyIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The stroke is a tenth of the diameter but at least 3, so 40 gives 4. The circle is inset by
    // the stroke so the pen stays inside the widget.
    const qreal stroke = qMax(3.0, diameter_ / 10.0);
    const QRectF circle = QRectF(0, 0, diameter_, diameter_).adjusted(stroke, stroke, -stroke, -stroke);
    painter.translate((width() - diameter_) / 2.0, (height() - diameter_) / 2.0);
    QPen pen(AppTheme::colors().progress, stroke, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    // The arc grows and shrinks as it turns, as Material's indicator does.
    const int span = 60 + (angle_ * 2 % 360 < 180 ? angle_ * 2 % 180 : 180 - angle_ * 2 % 180) + 30;
    // Qt measures arcs in sixteenths of a degree, and negating the start turns the arc clockwise
    // as angle_ grows. Example: at angle 45 the doubled angle is 90, so the span is 60 + 90 + 30 =
    // 180. At angle 135 the doubled angle is 270, so the span is 60 + (180 − 90) + 30, again 180.
    painter.drawArc(circle, -angle_ * 16, span * 16);
}
