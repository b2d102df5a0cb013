#pragma once

#include <QList>
#include <QPointer>
#include <QStackedWidget>

// The stack of screens shown in the one window. The top screen is visible; popping deletes it,
// so a screen's QPointer turns null exactly when it is no longer shown.
class Navigator : public QStackedWidget {
    Q_OBJECT

public:
    explicit Navigator(QWidget* parent = nullptr);

    void push(QWidget* screen);
    // Removes and deletes the top screen; the first screen is never popped.
    void pop();
    void popUntilFirst();
    // Replaces every screen with the given one.
    void replaceAll(QWidget* screen);
    QWidget* top() const;
    int depth() const { return count(); }

Q_SIGNALS:
    // The screen that became the top one after a push or pop.
    void topChanged(QWidget* screen);

private:
    void removeTop();
};
