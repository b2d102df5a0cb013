/*
 * Shows a transient label as a direct child of a screen widget, deleting any earlier bar on that
 * screen first so current() finds at most one. The bar centres itself at the bottom and follows
 * the screen's resizes through an event filter installed on it. It deletes itself after
 * kDisplayMilliseconds and raises an accessibility alert when it is created.
 */
#include "widgets/message_bar.h"

#include "app_theme.h"

#include <QAccessible>
#include <QEvent>
#include <QTimer>

MessageBar* MessageBar::current(const QWidget* screen)
{
    return screen ? screen->findChild<MessageBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

MessageBar* MessageBar::show(QWidget* screen, const QString& text)
{
    if (!screen)
        return nullptr;
    if (MessageBar* previous = current(screen))
        delete previous;
    auto* bar = new MessageBar(screen, text);
    // QLabel::show is named explicitly because the static show(QWidget*, QString) hides the
    // inherited no-argument show.
    bar->QLabel::show();
    bar->raise();
    return bar;
}

MessageBar::MessageBar(QWidget* screen, const QString& text) : QLabel(text, screen)
{
    setObjectName(QStringLiteral("messageBar"));
    setWordWrap(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setAccessibleName(text);
    // Dark grey on the light page, light grey on the dark one: the bar stands out from either.
    setStyleSheet(QStringLiteral("QLabel#messageBar { background: %1; color: %2; padding: 14px 16px; border-radius: 4px;"
                                 " font-size: 14px; }")
                      .arg(AppTheme::colors().messageBar.name(), AppTheme::colors().onMessageBar.name()));
    screen->installEventFilter(this);
    placeAtBottom();
    QTimer::singleShot(kDisplayMilliseconds, this, &QObject::deleteLater);
    QAccessibleEvent announcement(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&announcement);
}

bool MessageBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        placeAtBottom();
    return QLabel::eventFilter(watched, event);
}

void MessageBar::placeAtBottom()
{
    const QWidget* screen = parentWidget();
    const int margin = 8;
    // Example: a 400-pixel screen gives 400 - 16 = 384, and a 1000-pixel screen is capped at 640.
    // Any screen narrower than 136 pixels still gets the 120-pixel minimum on the next line.
    const int width = qMin(screen->width() - 2 * margin, 640);
    setFixedWidth(qMax(width, 120));
    adjustSize();
    move((screen->width() - this->width()) / 2, screen->height() - height() - margin);
}
