/*
 * A full-screen overlay on its parent screen that paints a dimmed backdrop and holds a left panel
 * whose scroll area carries the entries. openDrawer fits the overlay to the screen, shows it and
 * slides the panel in. closeDrawer hides it, hands focus back to the screen and emits closed.
 * While the drawer is open, a filter on the screen refits it whenever the screen is resized.
 */
#include "widgets/side_drawer.h"

#include "app_theme.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLayoutItem>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QVBoxLayout>

SideDrawer::SideDrawer(QWidget* screen)
    : ConcealableWidget(screen), panel_(new QWidget(this)), scroll_(new QScrollArea(panel_)),
      contentHolder_(new QWidget), content_(new QVBoxLayout(contentHolder_))
{
    setObjectName(QStringLiteral("sideDrawer"));
    setAccessibleName(QStringLiteral("Menu"));
    panel_->setObjectName(QStringLiteral("drawerPanel"));
    panel_->setAttribute(Qt::WA_StyledBackground);
    panel_->setAccessibleName(QStringLiteral("Menu"));
    auto* panelLayout = new QVBoxLayout(panel_);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    contentHolder_->setObjectName(QStringLiteral("drawerContent"));
    content_->setContentsMargins(0, 0, 0, 8);
    content_->setSpacing(0);
    content_->setAlignment(Qt::AlignTop);
    scroll_->setWidget(contentHolder_);
    panelLayout->addWidget(scroll_);
    screen->installEventFilter(this);
    hide();
}

void SideDrawer::clear()
{
    // takeAt(0) gives null once the layout is empty, which ends the loop; deleteLater keeps an
    // entry alive if clear runs from that entry's own signal.
    while (QLayoutItem* item = content_->takeAt(0)) {
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
}

void SideDrawer::fitToScreen()
{
    const QWidget* screen = parentWidget();
    setGeometry(screen->rect());
    // At least 56 pixels of backdrop are left to tap: a 320-wide screen gives a 264-wide panel,
    // and a 400-wide one gives the full 304.
    panel_->setFixedSize(qMin(kPanelWidth, screen->width() - 56), screen->height());
}

void SideDrawer::openDrawer()
{
    // Fitting first means the slide starts from the final panel width.
    fitToScreen();
    show();
    raise();
    auto* slide = new QPropertyAnimation(panel_, "pos", this);
    slide->setDuration(200);
    slide->setStartValue(QPoint(-panel_->width(), 0));
    slide->setEndValue(QPoint(0, 0));
    slide->setEasingCurve(QEasingCurve::OutCubic);
    slide->start(QAbstractAnimation::DeleteWhenStopped);
    // Keyboard users land on the first entry.
    for (int i = 0; i < content_->count(); ++i) {
        // Only direct widgets of the layout are tried; items that hold nested layouts have no
        // widget.
        QWidget* widget = content_->itemAt(i)->widget();
        if (widget && widget->focusPolicy() & Qt::TabFocus && widget->isEnabled()) {
            widget->setFocus(Qt::PopupFocusReason);
            break;
        }
    }
}

void SideDrawer::closeDrawer()
{
    // This keeps closed from being emitted twice.
    if (!isVisible())
        return;
    hide();
    parentWidget()->setFocus(Qt::PopupFocusReason);
    Q_EMIT closed();
}

bool SideDrawer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize && isVisible())
        fitToScreen();
    return ConcealableWidget::eventFilter(watched, event);
}

void SideDrawer::mousePressEvent(QMouseEvent* event)
{
    // Presses the panel leaves unhandled reach the drawer too, so only those outside the panel's
    // rectangle close it.
    if (!panel_->geometry().contains(event->position().toPoint()))
        closeDrawer();
}

void SideDrawer::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        closeDrawer();
        event->accept();
        return;
    }
    ConcealableWidget::keyPressEvent(event);
}

void SideDrawer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 138));
    // The panel fill follows the panel's geometry, so it moves with the slide.
    painter.fillRect(panel_->geometry(), AppTheme::isDark() ? AppTheme::kDarkBar : QColor(Qt::white));
}
