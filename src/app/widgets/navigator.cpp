#include "widgets/navigator.h"

Navigator::Navigator(QWidget* parent) : QStackedWidget(parent)
{
    setObjectName(QStringLiteral("navigator"));
}

void Navigator::push(QWidget* screen)
{
    addWidget(screen);
    setCurrentWidget(screen);
    screen->setFocus();
    Q_EMIT topChanged(screen);
}

void Navigator::removeTop()
{
    QWidget* screen = top();
    removeWidget(screen);
    screen->deleteLater();
    // deleteLater keeps the object alive until the event loop runs; hide it at once so that
    // nothing paints or reacts on its behalf any more.
    screen->hide();
    screen->setParent(nullptr);
}

void Navigator::pop()
{
    if (count() <= 1)
        return;
    removeTop();
    setCurrentIndex(count() - 1);
    Q_EMIT topChanged(top());
}

void Navigator::popUntilFirst()
{
    while (count() > 1)
        removeTop();
    Q_EMIT topChanged(top());
}

void Navigator::replaceAll(QWidget* screen)
{
    while (count() > 0)
        removeTop();
    push(screen);
}

QWidget* Navigator::top() const { return count() > 0 ? widget(count() - 1) : nullptr; }
