/*
 * Creates and restyles the thin progress bars. make builds a bar and calls update, so both paths
 * fill it the same way. The fraction is clamped to 0..1 and mapped onto the 0..kSteps range. The
 * chunk colour comes from the theme and depends on completion, and the accessible name is the
 * rounded percentage.
 */
#include "widgets/progress_bar_style.h"

#include "app_theme.h"

#include <QProgressBar>
#include <algorithm>
#include <cmath>

QProgressBar* ProgressBarStyle::make(double fraction, bool complete, QWidget* parent)
{
    auto* bar = new QProgressBar(parent);
    bar->setRange(0, kSteps);
    bar->setTextVisible(false);
    bar->setFixedHeight(6);
    update(bar, fraction, complete);
    return bar;
}

void ProgressBarStyle::update(QProgressBar* bar, double fraction, bool complete)
{
    // 0.4567 becomes 457 of 1000, and 1.2 is clamped to 1000.
    bar->setValue(static_cast<int>(std::lround(std::clamp(fraction, 0.0, 1.0) * kSteps)));
    const ThemeColors& colors = AppTheme::colors();
    const QString chunk = (complete ? colors.progressComplete : colors.progress).name();
    const QString track = colors.progressTrack.name();
    bar->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: none; border-radius: 3px; }"
                                      "QProgressBar::chunk { background: %2; border-radius: 3px; }")
                           .arg(track, chunk));
    // The same clamped fraction as a whole percentage: 0.4567 reads "46 %".
    bar->setAccessibleName(QStringLiteral("%1 %").arg(std::lround(std::clamp(fraction, 0.0, 1.0) * 100)));
}
