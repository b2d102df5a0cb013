#pragma once

#include "widgets/concealable_widget.h"

class QVBoxLayout;
class QScrollArea;

// The side menu: a panel that slides in from the left over a dimmed screen. Clicking the dimmed
// part or pressing Escape closes it. Entries are added to contentLayout(). While closed, a screen
// reader finds nothing of it.
class SideDrawer : public ConcealableWidget {
    Q_OBJECT

public:
    static constexpr int kPanelWidth = 304;

    explicit SideDrawer(QWidget* screen);

    QVBoxLayout* contentLayout() const { return content_; }
    QWidget* panel() const { return panel_; }
    bool isOpen() const { return isVisible(); }
    // Removes every entry, to rebuild the menu.
    void clear();

public Q_SLOTS:
    void openDrawer();
    void closeDrawer();

Q_SIGNALS:
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void fitToScreen();

    QWidget* panel_;
    QScrollArea* scroll_;
    QWidget* contentHolder_;
    QVBoxLayout* content_;
};
