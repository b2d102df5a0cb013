#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

// Steps through the pages of a long list: a previous-page button, "Page 2 of 7" and a
// next-page button. Ctrl+Page Up and Ctrl+Page Down do the same from anywhere on the screen.
class PageBar : public QWidget {
    Q_OBJECT

public:
    explicit PageBar(QWidget* parent = nullptr);

    // Shows the page (from 0) of `count` pages; the buttons are enabled where there is a page to go to.
    void setPage(int page, int count);
    QString positionText() const;
    QToolButton* previousButton() const { return previous_; }
    QToolButton* nextButton() const { return next_; }

Q_SIGNALS:
    void previousRequested();
    void nextRequested();

private:
    QToolButton* previous_;
    QLabel* position_;
    QToolButton* next_;
};
