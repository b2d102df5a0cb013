#pragma once

#include <QStackedWidget>

// The stack of screens shown in the one window. The top screen is visible; popping deletes it,
// so a screen's QPointer turns null exactly when it is no longer shown. Escape and Alt+Left go
// back one screen, like the back button of every app bar.
class Navigator : public QStackedWidget {
    Q_OBJECT

public:
    explicit Navigator(QWidget* parent = nullptr);

    // The navigator that shows `widget` (or one of its ancestors); null when there is none.
    static Navigator* of(const QWidget* widget);

    void push(QWidget* screen);
    // Removes and deletes the top screen; the first screen is never popped.
    void pop();
    void popUntilFirst();
    // Removes every screen above the first one and shows the given one above it.
    void replaceAboveFirst(QWidget* screen);
    // Replaces every screen with the given one.
    void replaceAll(QWidget* screen);
    QWidget* top() const;
    // What Escape, Alt+Left and the back buttons do: close an open menu, let a screen that guards
    // its back action decide, otherwise pop.
    void goBack();
    int depth() const { return count(); }

Q_SIGNALS:
    // The screen that became the top one after a push or pop.
    void topChanged(QWidget* screen);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void removeTop();
    void focusTop();
};
