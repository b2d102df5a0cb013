/*
 * Builds the fixed-height top bar as one horizontal layout in which the title label takes the
 * stretch. Icon buttons come from one shared helper: addAction appends them on the right, while
 * addLeadingAction and showBackButton insert them at position 0 on the left. Each button gets a
 * white 24-pixel icon, its tooltip as accessible name and strong focus. showBackButton also
 * forwards the button's clicked signal to backRequested, and addTrailingWidget appends in call
 * order after whatever was added before it.
 */
#include "widgets/app_bar.h"

#include "app_theme.h"
#include "utils/icon_mapper.h"
#include "widgets/elided_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace {
QToolButton* makeIconButton(const QString& iconName, const QString& tooltip, const QString& objectName,
                            QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setProperty("appBarButton", true);
    // The icon is requested at 24 pixels, the same size set on the next line.
    button->setIcon(IconMapper::uiIcon(iconName, Qt::white, 24));
    button->setIconSize(QSize(24, 24));
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setProperty(AppTheme::kFocusRingRadiusProperty, 20);
    return button;
}
}  // namespace

AppBar::AppBar(const QString& title, QWidget* parent)
    : QWidget(parent), layout_(new QHBoxLayout(this)), titleLabel_(new ElidedLabel(title, this))
{
    setObjectName(QStringLiteral("appBar"));
    setAttribute(Qt::WA_StyledBackground);
    // Its buttons get a white focus ring, which stands out from the bar's colour.
    setProperty(AppTheme::kBarSurfaceProperty, true);
    setFixedHeight(56);
    layout_->setContentsMargins(16, 0, 8, 0);
    layout_->setSpacing(8);
    titleLabel_->setObjectName(QStringLiteral("appBarTitle"));
    titleLabel_->setAccessibleName(title);
    // Stretch factor 1 lets the title take all the width the buttons leave, so buttons appended
    // later with addWidget sit against the right edge.
    layout_->addWidget(titleLabel_, 1);
}

void AppBar::setTitle(const QString& title)
{
    titleLabel_->setText(title);
    titleLabel_->setAccessibleName(title);
}

QString AppBar::title() const { return titleLabel_->text(); }

QToolButton* AppBar::addAction(const QString& iconName, const QString& tooltip, const QString& objectName)
{
    QToolButton* button = makeIconButton(iconName, tooltip, objectName, this);
    layout_->addWidget(button);
    return button;
}

QToolButton* AppBar::addLeadingAction(const QString& iconName, const QString& tooltip,
                                      const QString& objectName)
{
    QToolButton* button = makeIconButton(iconName, tooltip, objectName, this);
    // Inserting at 0 puts the button before the title. A later leading action or back button goes
    // further left still, so the last one inserted is leftmost.
    layout_->insertWidget(0, button);
    return button;
}

QToolButton* AppBar::showBackButton(const QString& tooltip)
{
    QToolButton* button = makeIconButton(QStringLiteral("arrow_back"), tooltip,
                                         QStringLiteral("appBarBack"), this);
    layout_->insertWidget(0, button);
    // Connecting signal to signal re-emits backRequested on each click without a slot in between.
    connect(button, &QToolButton::clicked, this, &AppBar::backRequested);
    return button;
}

void AppBar::addTrailingWidget(QWidget* widget)
{
    // Reparenting makes the bar own the widget. It is appended like an action, so its place among
    // the actions follows the order of the calls.
    widget->setParent(this);
    layout_->addWidget(widget);
}
