#pragma once

#include <QColor>
#include <QString>

class QApplication;

// The application's two Material-style themes. The light or dark one follows the desktop's
// setting; WORDWELL_THEME=light|dark overrides it (handy for screenshots and tests).
class AppTheme {
public:
    static inline const QColor kPrimary = QColor(0x21, 0x96, 0xF3);
    static inline const QColor kPrimaryDark = QColor(0x19, 0x76, 0xD2);
    static inline const QColor kLightBackground = QColor(0xFA, 0xFA, 0xFA);
    static inline const QColor kDarkBar = QColor(0x21, 0x21, 0x21);
    static inline const QColor kDarkButton = QColor(0x30, 0x30, 0x30);
    static inline const QColor kDarkBackground = QColor(0x30, 0x30, 0x30);
    static inline const QColor kDarkCard = QColor(0x42, 0x42, 0x42);
    static inline const QColor kError = QColor(0xD3, 0x2F, 0x2F);

    // Decides from the environment and the desktop's palette whether the dark theme is wanted.
    // Call before apply(), which replaces the application palette.
    static bool desktopPrefersDark();
    static void apply(QApplication& application, bool dark);
    static bool isDark();

    // Colours screens paint with, for the theme in use.
    static QColor pageBackground();
    static QColor cardBackground();
    static QColor textColor();
    static QColor secondaryTextColor();
    // The secondary colour (a darker blue on light pages, teal on dark ones) and the Material
    // container colours of the app's blue, with the text colours that go on them.
    static QColor secondary();
    static QColor primaryContainer();
    static QColor onPrimaryContainer();
    static QColor secondaryContainer();
    static QColor onSecondaryContainer();

private:
    static QString styleSheet(bool dark);
};
