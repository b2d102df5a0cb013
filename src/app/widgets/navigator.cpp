#include "widgets/navigator.h"

#include "widgets/back_guard.h"
#include "widgets/side_drawer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QShortcut>

Navigator::Navigator(QWidget* parent) : QStackedWidget(parent)
{
    setObjectName(QStringLiteral("navigator"));
    for (const QKeySequence& back : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::ALT | Qt::Key_Left)}) {
        auto* shortcut = new QShortcut(back, this);
        // Dialogs and the menu handle Escape themselves; only go back when the window has focus
        // on a screen.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, &Navigator::goBack);
    }
    // An open drop-down list or menu takes Escape for itself: it closes, the screen stays.
    qApp->installEventFilter(this);
}

bool Navigator::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && QApplication::activePopupWidget()
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        event->accept();
        return true;
    }
    return QStackedWidget::eventFilter(watched, event);
}

Navigator* Navigator::of(const QWidget* widget)
{
    for (QWidget* ancestor = const_cast<QWidget*>(widget); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto* navigator = qobject_cast<Navigator*>(ancestor))
            return navigator;
    }
    return nullptr;
}

void Navigator::goBack()
{
    // An open menu closes first, as a back gesture would.
    if (QWidget* screen = top()) {
        for (SideDrawer* drawer : screen->findChildren<SideDrawer*>()) {
            if (drawer->isOpen()) {
                drawer->closeDrawer();
                return;
            }
        }
        if (auto* guard = dynamic_cast<BackGuard*>(screen); guard && guard->handleBack())
            return;
    }
    pop();
}

void Navigator::push(QWidget* screen)
{
    addWidget(screen);
    setCurrentWidget(screen);
    focusTop();
    Q_EMIT topChanged(screen);
}

void Navigator::removeTop()
{
    QWidget* screen = top();
    removeWidget(screen);
    // Deleting at once would pull the screen out from under a signal it is still handling (the
    // back button that asked for the pop); deleteLater waits for that. Hide and detach it now so
    // that nothing paints or reacts on its behalf any more.
    screen->hide();
    screen->setParent(nullptr);
    screen->deleteLater();
}

void Navigator::pop()
{
    if (count() <= 1)
        return;
    removeTop();
    setCurrentIndex(count() - 1);
    focusTop();
    Q_EMIT topChanged(top());
}

void Navigator::popUntilFirst()
{
    if (count() <= 1)
        return;
    while (count() > 1)
        removeTop();
    focusTop();
    Q_EMIT topChanged(top());
}

void Navigator::replaceAboveFirst(QWidget* screen)
{
    while (count() > 1)
        removeTop();
    push(screen);
}

void Navigator::replaceAll(QWidget* screen)
{
    while (count() > 0)
        removeTop();
    push(screen);
}

QWidget* Navigator::top() const { return count() > 0 ? widget(count() - 1) : nullptr; }

void Navigator::focusTop()
{
    if (QWidget* screen = top()) {
        if (QWidget* first = screen->nextInFocusChain(); first && screen->isAncestorOf(first))
            first->setFocus(Qt::OtherFocusReason);
        else
            screen->setFocus(Qt::OtherFocusReason);
    }
}
