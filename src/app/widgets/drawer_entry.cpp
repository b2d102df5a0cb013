/*
 * Builds a side-menu row as a push button that takes keyboard focus, with a 48-pixel minimum
 * height and a 24-pixel icon; a valid colour passed in tints both the label and the icon.
 */
#include "widgets/drawer_entry.h"

#include "app_theme.h"
#include "utils/icon_mapper.h"

DrawerEntry::DrawerEntry(const QString& iconName, const QString& label, const QString& objectName,
                         QWidget* parent, const QColor& color)
    : QPushButton(label, parent), color_(color)
{
    setObjectName(objectName);
    setProperty("drawerEntry", true);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumHeight(48);
    setIconSize(QSize(24, 24));
    setIconName(iconName);
    if (color_.isValid())
        setStyleSheet(QStringLiteral("color: %1;").arg(color_.name()));
}

void DrawerEntry::setIconName(const QString& iconName)
{
    // Without a colour the icon follows the theme's secondary text colour, and calling this again
    // swaps the icon but keeps the same tint.
    const QColor iconColor = color_.isValid() ? color_ : AppTheme::secondaryTextColor();
    setIcon(IconMapper::uiIcon(iconName, iconColor, 24));
}
