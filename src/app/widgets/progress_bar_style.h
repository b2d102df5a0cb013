#pragma once

class QProgressBar;
class QWidget;

// The thin Material progress bars of the home screen: green when complete, blue otherwise.
class ProgressBarStyle {
public:
    static constexpr int kSteps = 1000;
    static QProgressBar* make(double fraction, bool complete, QWidget* parent);
    static void update(QProgressBar* bar, double fraction, bool complete);
};
