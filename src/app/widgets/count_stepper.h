#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

// A count with a minus and a plus button ("Rows 3 [-] [+]"). The buttons only ask
// (decreaseRequested, increaseRequested); the owner changes the count and shows it.
class CountStepper : public QWidget {
    Q_OBJECT

public:
    CountStepper(const QString& title, const QString& objectName, const QString& decreaseLabel,
                 const QString& increaseLabel, QWidget* parent = nullptr);

    void setCount(int count);
    int count() const { return count_; }
    QToolButton* decreaseButton() const { return minus_; }
    QToolButton* increaseButton() const { return plus_; }

Q_SIGNALS:
    void decreaseRequested();
    void increaseRequested();

private:
    QString title_;
    QLabel* value_;
    QToolButton* minus_;
    QToolButton* plus_;
    int count_ = 0;
};
