#pragma once

#include <QTimer>
#include <QWidget>

// The Material circular progress indicator for work of unknown length: an arc that turns while
// the widget is shown. Screen readers see a progress bar named by its accessible name
// ("Loading" unless set otherwise).
class BusyIndicator : public QWidget {
    Q_OBJECT

public:
    explicit BusyIndicator(int diameter = 40, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int diameter_;
    int angle_ = 0;
    QTimer timer_;
};
