/*
 * Wraps Fusion in a proxy style whose polish step, run after the base polish, takes unnamed scroll
 * areas out of the Tab order.
 */
#include "app_style.h"

#include <QScrollArea>
#include <QStyleFactory>

AppStyle::AppStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void AppStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    if (auto* scrollArea = qobject_cast<QScrollArea*>(widget); scrollArea && scrollArea->accessibleName().isEmpty())
        scrollArea->setFocusPolicy(Qt::NoFocus);
}
