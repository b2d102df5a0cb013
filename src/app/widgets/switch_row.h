#pragma once

#include <QWidget>

class QLabel;
class ToggleSwitch;

// A form row with a title, an optional subtitle and a switch at the right. Clicking anywhere on
// the row toggles the switch; the switch carries the title as its accessible name.
class SwitchRow : public QWidget {
    Q_OBJECT

public:
    SwitchRow(const QString& title, const QString& objectName, QWidget* parent = nullptr);

    void setSubtitle(const QString& subtitle);
    bool isChecked() const;
    void setChecked(bool checked);
    ToggleSwitch* toggle() const { return switch_; }

Q_SIGNALS:
    // Only for the user's changes, not for setChecked().
    void toggled(bool checked);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* title_;
    QLabel* subtitle_;
    ToggleSwitch* switch_;
};
