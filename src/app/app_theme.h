#pragma once

#include "theme_colors.h"

#include <QColor>
#include <QString>

class QApplication;
class QPushButton;

// The application's two Material-style themes. The light or dark one follows the desktop's
// setting; WORDWELL_THEME=light|dark overrides it (handy for screenshots and tests).
//
// apply() sets the application palette and style sheet, so every standard control of every screen
// gets the theme's colours, outlines and disabled look without work of its own, and it shows a
// focus ring around whichever control has the keyboard focus (FocusRingController). Screens that
// paint themselves take their colours from colors(); the pairs there are chosen for contrast.
class AppTheme {
public:
    // The blue primary colour (Material blue 700). Text and icons on the page or a card use
    // colors().primary instead, which stays readable on the dark page.
    static inline const QColor kPrimary = QColor(0x19, 0x76, 0xD2);
    static inline const QColor kPrimaryDark = QColor(0x15, 0x65, 0xC0);
    static inline const QColor kLightBackground = QColor(0xFA, 0xFA, 0xFA);
    static inline const QColor kDarkBar = QColor(0x21, 0x21, 0x21);
    static inline const QColor kDarkButton = QColor(0x30, 0x30, 0x30);
    static inline const QColor kDarkBackground = QColor(0x30, 0x30, 0x30);
    static inline const QColor kDarkCard = QColor(0x42, 0x42, 0x42);
    static inline const QColor kError = QColor(0xC6, 0x28, 0x28);

    // Dynamic properties the style sheet knows (set them before the widget is first shown, or
    // use the helpers below).
    // "filled": a push button for the main action of a screen, filled in both themes.
    static constexpr const char* kFilledProperty = "filled";
    // "barSurface": on a widget whose children sit on a coloured bar; their focus ring is white.
    static constexpr const char* kBarSurfaceProperty = "barSurface";
    // "focusRingRadius": the corner radius of a control's own shape, which its focus ring follows.
    static constexpr const char* kFocusRingRadiusProperty = "focusRingRadius";

    // Decides from the environment and the desktop's palette whether the dark theme is wanted.
    // Call before apply(), which replaces the application palette.
    static bool desktopPrefersDark();
    static void apply(QApplication& application, bool dark);
    static bool isDark();

    // The colours of the theme in use, and of either theme.
    static const ThemeColors& colors();
    static const ThemeColors& colorsFor(bool dark);

    // Shorthands for colors().
    static QColor pageBackground();
    static QColor cardBackground();
    static QColor textColor();
    static QColor secondaryTextColor();
    static QColor secondary();
    static QColor primaryContainer();
    static QColor onPrimaryContainer();
    static QColor secondaryContainer();
    static QColor onSecondaryContainer();

    // Makes a push button the filled button of a screen's main action.
    static void setFilled(QPushButton* button, bool filled = true);
    // Black or white, whichever reads better on `fill` (a translucent fill is taken over the page).
    static QColor readableOn(const QColor& fill);

private:
    static QString styleSheet(bool dark);
};
