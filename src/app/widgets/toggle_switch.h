#pragma once

#include <QAbstractButton>

// A Material switch (painted by SwitchPainter): a track with a round thumb that sits right and fills
// while on. Space toggles it like a check box, which is also how assistive technology sees it.
class ToggleSwitch : public QAbstractButton {
    Q_OBJECT

public:
    explicit ToggleSwitch(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;
};
