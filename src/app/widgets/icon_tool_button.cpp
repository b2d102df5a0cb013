/*
 * Creates one icon button: a fixed 40-pixel, auto-raised tool button with a 24-pixel icon tinted
 * in the given colour or in the theme's accent.
 */
#include "widgets/icon_tool_button.h"

#include "app_theme.h"
#include "utils/icon_mapper.h"

#include <QToolButton>

QToolButton* IconToolButton::create(QWidget* parent, const QString& iconName, const QString& label,
                                    const QString& objectName, const QColor& color)
{
    // In the dark theme the accent is a fixed colour; otherwise it is the theme's dark primary.
    const QColor accent = AppTheme::isDark() ? QColor(0x90, 0xCA, 0xF9) : AppTheme::kPrimaryDark;
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setIcon(IconMapper::uiIcon(iconName, color.isValid() ? color : accent, 24));
    button->setIconSize(QSize(24, 24));
    button->setFixedSize(40, 40);
    button->setAutoRaise(true);
    button->setToolTip(label);
    button->setAccessibleName(label);
    // StrongFocus gives focus on click as well as on Tab.
    button->setFocusPolicy(Qt::StrongFocus);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}
