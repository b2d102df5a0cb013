/*
 * Keeps the theme choice in one file-wide flag and turns it into the application's look. apply()
 * records the flag first, then builds a palette and a style sheet from the colour accessors, which
 * all read that flag. So every colour handed out afterwards matches the theme applied last.
 * desktopPrefersDark() picks the flag's value from an environment override or the desktop palette,
 * and must run before apply() replaces that palette.
 */
#include "app_theme.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace {
// Every accessor below reads this flag. It stays false until apply() sets it, so before that they
// return the light colours.
bool darkInUse = false;
}

bool AppTheme::desktopPrefersDark()
{
    // Lowercased so that "Dark" or "LIGHT" also count. Any other value, or none, falls through to
    // the desktop palette, and the override is read again on each call.
    const QByteArray forced = qgetenv("WORDWELL_THEME").toLower();
    if (forced == "dark")
        return true;
    if (forced == "light")
        return false;
    // The platform theme hands the desktop's colours to the default palette: a dark window
    // colour means the desktop runs a dark scheme. Read it once, before our palette replaces it.
    static const bool desktopDark = QApplication::palette().color(QPalette::Window).lightness() < 128;
    // Cached on the first call that gets this far. A window lightness of 48 on Qt's 0 to 255 scale
    // gives true and 200 gives false. Later palette changes cannot alter the answer.
    return desktopDark;
}

bool AppTheme::isDark() { return darkInUse; }

// Each accessor picks its light or dark value from the flag at call time, so a colour fetched
// before a later apply() keeps the old theme.
QColor AppTheme::pageBackground() { return darkInUse ? kDarkBackground : kLightBackground; }
QColor AppTheme::cardBackground() { return darkInUse ? kDarkCard : QColor(Qt::white); }
QColor AppTheme::textColor() { return darkInUse ? QColor(Qt::white) : QColor(0x21, 0x21, 0x21); }
QColor AppTheme::secondaryTextColor()
{
    return darkInUse ? QColor(0xBD, 0xBD, 0xBD) : QColor(0x75, 0x75, 0x75);
}

QColor AppTheme::secondary() { return darkInUse ? QColor(0x64, 0xFF, 0xDA) : kPrimaryDark; }
QColor AppTheme::primaryContainer() { return darkInUse ? QColor(0x00, 0x4A, 0x77) : QColor(0xD1, 0xE4, 0xFF); }
QColor AppTheme::onPrimaryContainer() { return darkInUse ? QColor(0xD1, 0xE4, 0xFF) : QColor(0x00, 0x1D, 0x36); }
QColor AppTheme::secondaryContainer() { return darkInUse ? QColor(0x3B, 0x48, 0x58) : QColor(0xD7, 0xE3, 0xF7); }
QColor AppTheme::onSecondaryContainer() { return darkInUse ? QColor(0xD7, 0xE3, 0xF7) : QColor(0x10, 0x1C, 0x2B); }

void AppTheme::apply(QApplication& application, bool dark)
{
    // This must come before the palette is built, because pageBackground(), textColor() and the
    // other accessors used below read the flag; set later, they would give the previous theme's
    // colours.
    darkInUse = dark;
    application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette palette;
    palette.setColor(QPalette::Window, pageBackground());
    palette.setColor(QPalette::WindowText, textColor());
    palette.setColor(QPalette::Base, cardBackground());
    palette.setColor(QPalette::AlternateBase, dark ? kDarkButton : QColor(0xF5, 0xF5, 0xF5));
    palette.setColor(QPalette::Text, textColor());
    palette.setColor(QPalette::PlaceholderText, secondaryTextColor());
    palette.setColor(QPalette::Button, dark ? kDarkButton : kPrimary);
    palette.setColor(QPalette::ButtonText, dark ? kPrimary : QColor(Qt::white));
    palette.setColor(QPalette::Highlight, kPrimary);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, dark ? QColor(0x61, 0x61, 0x61) : QColor(0x61, 0x61, 0x61));
    palette.setColor(QPalette::ToolTipText, Qt::white);
    palette.setColor(QPalette::Link, kPrimary);
    // Only the Disabled group of these three roles is changed. The active and inactive colours set
    // above stay, and disabled text takes the theme's secondary text colour.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, secondaryTextColor());
    // The palette goes in before the style sheet. Widgets that the sheet's rules match take the
    // sheet's colours, and the rest keep this palette.
    application.setPalette(palette);
    application.setStyleSheet(styleSheet(dark));
}

QString AppTheme::styleSheet(bool dark)
{
    // These colours become "#rrggbb" names for the sheet. Card, text and secondary come from the
    // accessors, so they follow the flag apply() set; bar, button background and button text are
    // chosen by the `dark` argument.
    const QString bar = dark ? kDarkBar.name() : kPrimary.name();
    const QString card = cardBackground().name();
    const QString text = textColor().name();
    const QString secondary = secondaryTextColor().name();
    const QString buttonBackground = dark ? kDarkButton.name() : kPrimary.name();
    const QString buttonText = dark ? kPrimary.name() : QStringLiteral("#ffffff");
    // The nine-argument arg() fills %1 to %9 in order: bar, card, text, secondary, button
    // background, button text, hover, primary, disabled background. The second arg() fills %10,
    // the lowest marker left, with the matching drop-down arrow. A marker used more than once,
    // such as %2 or %4, gets the same value everywhere.
    return QStringLiteral(R"(
QWidget#appBar { background: %1; }
QLabel#appBarTitle { color: #ffffff; font-size: 20px; font-weight: 500; }
QToolButton[appBarButton="true"] { background: transparent; border: none; border-radius: 20px; padding: 8px; }
QToolButton[appBarButton="true"]:hover { background: rgba(255,255,255,40); }
QToolButton[appBarButton="true"]:focus { background: rgba(255,255,255,60); }
QFrame[card="true"] { background: %2; border-radius: 8px; }
QLabel { color: %3; }
QLabel[secondary="true"] { color: %4; }
QPushButton { background: %5; color: %6; border: none; border-radius: 4px; padding: 8px 16px; font-weight: 500; }
QPushButton:hover { background: %7; }
QPushButton:focus { outline: none; border: 2px solid %8; }
QPushButton:disabled { background: %9; color: %4; }
QPushButton[flat="true"] { background: transparent; color: %8; }
QPlainTextEdit, QTextEdit, QLineEdit { background: %2; color: %3; border: 1px solid %4; border-radius: 4px; }
QListWidget { background: transparent; border: none; }
QToolTip { color: #ffffff; background: #616161; border: none; padding: 4px; }
QPushButton[drawerEntry="true"] { background: transparent; color: %3; text-align: left; padding: 12px 16px; border-radius: 0; font-weight: normal; }
QPushButton[drawerEntry="true"]:hover { background: rgba(128,128,128,40); }
QPushButton[drawerEntry="true"]:focus { background: rgba(33,150,243,50); border: none; }
QWidget#drawerContent, QScrollArea#drawerScroll { background: transparent; }
QDialog { background: %2; }
QComboBox { background: %2; color: %3; border: 1px solid %4; border-radius: 4px; padding: 6px 12px; }
QComboBox:focus { border: 2px solid %8; }
QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: center right; width: 28px; border: none; background: transparent; }
QComboBox::down-arrow { image: url(%10); width: 24px; height: 24px; }
QLabel:disabled { color: %4; }
QComboBox QAbstractItemView { background: %2; color: %3; selection-background-color: rgba(33,150,243,60); }
QScrollArea { background: transparent; }
)")
        .arg(bar, card, text, secondary, buttonBackground, buttonText,
             dark ? QStringLiteral("#424242") : kPrimaryDark.name(), kPrimary.name(),
             dark ? QStringLiteral("#424242") : QStringLiteral("#e0e0e0"))
        .arg(dark ? QStringLiteral(":/icons/theme/arrow_drop_down_dark.svg")
                  : QStringLiteral(":/icons/theme/arrow_drop_down_light.svg"))
        // Raised buttons share the page's colour in the dark theme; an outline keeps them visible.
        + (dark ? QStringLiteral("QPushButton:!flat { border: 1px solid #555555; }\n"
                                 "QPushButton[drawerEntry=\"true\"], QPushButton[flat=\"true\"] { border: none; }\n")
                : QString());
}
