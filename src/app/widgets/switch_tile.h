#pragma once

#include <QCheckBox>

// A list row with a title on the left and a Material switch on the right. The whole row toggles
// it, by mouse or with Space; to assistive technology it is a check box named by its title.
// The title is shown as written.
class SwitchTile : public QCheckBox {
    Q_OBJECT

public:
    explicit SwitchTile(const QString& title, QWidget* parent = nullptr);

    QString title() const { return title_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QRectF trackRect() const;

    // Kept apart from the button text, where "&" would mark a keyboard shortcut.
    QString title_;
};
