#include "app_theme.h"

#include "app_style.h"
#include "utils/color_contrast.h"
#include "widgets/focus_ring_controller.h"

#include <QApplication>
#include <QPalette>
#include <QPushButton>
#include <QStyle>

namespace {
bool darkInUse = false;

QString rgba(const QColor& color, int alpha)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(alpha);
}
}  // namespace

bool AppTheme::desktopPrefersDark()
{
    const QByteArray forced = qgetenv("WORDWELL_THEME").toLower();
    if (forced == "dark")
        return true;
    if (forced == "light")
        return false;
    // The platform theme hands the desktop's colours to the default palette: a dark window
    // colour means the desktop runs a dark scheme. Read it once, before our palette replaces it.
    static const bool desktopDark = QApplication::palette().color(QPalette::Window).lightness() < 128;
    return desktopDark;
}

bool AppTheme::isDark() { return darkInUse; }

const ThemeColors& AppTheme::colorsFor(bool dark)
{
    static const ThemeColors light = ThemeColors::light();
    static const ThemeColors darkColors = ThemeColors::dark();
    return dark ? darkColors : light;
}

const ThemeColors& AppTheme::colors() { return colorsFor(darkInUse); }

QColor AppTheme::pageBackground() { return colors().page; }
QColor AppTheme::cardBackground() { return colors().card; }
QColor AppTheme::textColor() { return colors().text; }
QColor AppTheme::secondaryTextColor() { return colors().secondaryText; }
QColor AppTheme::secondary() { return colors().secondary; }
QColor AppTheme::primaryContainer() { return colors().primaryContainer; }
QColor AppTheme::onPrimaryContainer() { return colors().onPrimaryContainer; }
QColor AppTheme::secondaryContainer() { return colors().secondaryContainer; }
QColor AppTheme::onSecondaryContainer() { return colors().onSecondaryContainer; }

QColor AppTheme::readableOn(const QColor& fill)
{
    const QColor opaque = ColorContrast::over(fill, colors().page);
    return ColorContrast::betterOn(opaque, QColor(Qt::white), QColor(Qt::black));
}

void AppTheme::setFilled(QPushButton* button, bool filled)
{
    button->setProperty(kFilledProperty, filled);
    // The style sheet matches properties when a widget is polished; polish again for a change.
    button->style()->unpolish(button);
    button->style()->polish(button);
}

void AppTheme::apply(QApplication& application, bool dark)
{
    darkInUse = dark;
    const ThemeColors& c = colors();
    application.setStyle(new AppStyle);
    QPalette palette;
    palette.setColor(QPalette::Window, c.page);
    palette.setColor(QPalette::WindowText, c.text);
    palette.setColor(QPalette::Base, c.card);
    palette.setColor(QPalette::AlternateBase, dark ? kDarkButton : QColor(0xF5, 0xF5, 0xF5));
    palette.setColor(QPalette::Text, c.text);
    palette.setColor(QPalette::PlaceholderText, c.secondaryText);
    palette.setColor(QPalette::Button, c.button);
    palette.setColor(QPalette::ButtonText, c.onButton);
    palette.setColor(QPalette::Highlight, c.selection);
    palette.setColor(QPalette::HighlightedText, c.onSelection);
    palette.setColor(QPalette::ToolTipBase, c.tooltip);
    palette.setColor(QPalette::ToolTipText, c.onTooltip);
    palette.setColor(QPalette::Link, c.primary);
    palette.setColor(QPalette::LinkVisited, c.primary);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, c.secondaryText);
    palette.setColor(QPalette::Disabled, QPalette::Button, c.disabledButton);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, c.onDisabledButton);
    application.setPalette(palette);
    application.setStyleSheet(styleSheet(dark));
    FocusRingController::install(application);
}

// Rules for every standard control. Widgets that set a style sheet of their own override the
// properties they name, so they keep the focus ring (drawn by FocusRingController, not here).
QString AppTheme::styleSheet(bool dark)
{
    const ThemeColors& c = colorsFor(dark);
    const QString buttonHover = dark ? QStringLiteral("#3d3d3d") : kPrimaryDark.name();
    const QString buttonPressed = dark ? QStringLiteral("#484848") : QStringLiteral("#0d47a1");
    const QString filledHover = dark ? QStringLiteral("#a6d4fa") : kPrimaryDark.name();
    const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
    QString sheet = QStringLiteral(R"(
QWidget#appBar { background: %appBar%; }
QLabel#appBarTitle { color: %onAppBar%; font-size: 20px; font-weight: 500; }
QToolButton[appBarButton="true"] { background: transparent; border: none; border-radius: 20px; padding: 8px; }
QToolButton[appBarButton="true"]:hover { background: rgba(255,255,255,40); }
QFrame[card="true"] { background: %card%; border-radius: 8px; }
QLabel { color: %text%; }
QLabel[secondary="true"] { color: %secondaryText%; }
QLabel:disabled { color: %secondaryText%; }
QPushButton, QToolButton, QCheckBox, QRadioButton { outline: none; }
QPushButton { background: %button%; color: %onButton%; border: 1px solid %buttonOutline%; border-radius: 4px; padding: 7px 15px; font-weight: 500; }
QPushButton:hover { background: %buttonHover%; }
QPushButton:pressed { background: %buttonPressed%; }
QPushButton[filled="true"] { background: %filledButton%; color: %onFilledButton%; border: 1px solid %filledButton%; }
QPushButton[filled="true"]:hover { background: %filledHover%; border-color: %filledHover%; }
QPushButton:disabled, QPushButton[filled="true"]:disabled { background: %disabledButton%; color: %onDisabledButton%; border: 1px solid %disabledButtonOutline%; }
QPushButton[flat="true"] { background: transparent; color: %primary%; border: 1px solid transparent; }
QPushButton[flat="true"]:hover { background: %primaryHover%; }
QPushButton[flat="true"]:disabled { background: transparent; color: %secondaryText%; border: 1px solid transparent; }
QPushButton[drawerEntry="true"] { background: transparent; color: %text%; text-align: left; padding: 12px 16px; border: none; border-radius: 0; font-weight: normal; }
QPushButton[drawerEntry="true"]:hover { background: rgba(128,128,128,40); }
QPushButton[drawerEntry="true"]:focus { background: %primaryHover%; }
QWidget#drawerContent, QScrollArea#drawerScroll { background: transparent; }
QPlainTextEdit, QTextEdit, QLineEdit, QAbstractSpinBox { background: %card%; color: %text%; border: 1px solid %fieldOutline%; border-radius: 4px; selection-background-color: %selection%; selection-color: %onSelection%; }
QPlainTextEdit:focus, QTextEdit:focus, QLineEdit:focus, QAbstractSpinBox:focus { border-color: %primary%; }
QPlainTextEdit:disabled, QTextEdit:disabled, QLineEdit:disabled, QAbstractSpinBox:disabled { color: %secondaryText%; border-color: %disabledButtonOutline%; }
QListWidget { background: transparent; border: none; }
QAbstractItemView { selection-background-color: %selection%; selection-color: %onSelection%; }
QToolTip { color: %onTooltip%; background: %tooltip%; border: none; padding: 4px; }
QDialog { background: %card%; }
QComboBox { background: %card%; color: %text%; border: 1px solid %fieldOutline%; border-radius: 4px; padding: 6px 12px; }
QComboBox:focus { border-color: %primary%; }
QComboBox:disabled { color: %secondaryText%; border-color: %disabledButtonOutline%; }
QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: center right; width: 28px; border: none; background: transparent; }
QComboBox::down-arrow { image: url(:/icons/theme/arrow_drop_down_%theme%.svg); width: 24px; height: 24px; }
QComboBox QAbstractItemView { background: %card%; color: %text%; selection-background-color: %primaryHover%; selection-color: %text%; }
QCheckBox, QRadioButton { color: %text%; spacing: 8px; }
QCheckBox:disabled, QRadioButton:disabled { color: %secondaryText%; }
QCheckBox::indicator, QRadioButton::indicator { width: 16px; height: 16px; border: 2px solid %fieldOutline%; background: %card%; }
QCheckBox::indicator { border-radius: 3px; }
QRadioButton::indicator { border-radius: 10px; }
QCheckBox::indicator:checked { background: %filledButton%; border-color: %filledButton%; image: url(:/icons/theme/check_%theme%.svg); }
QCheckBox::indicator:indeterminate { background: %filledButton%; border-color: %filledButton%; image: url(:/icons/theme/remove_%theme%.svg); }
QRadioButton::indicator:checked { border-color: %filledButton%; image: url(:/icons/theme/radio_dot_%theme%.svg); }
QCheckBox::indicator:disabled, QRadioButton::indicator:disabled { border-color: %disabledButtonOutline%; background: %disabledButton%; }
QScrollArea { background: transparent; }
QScrollBar:vertical { background: transparent; width: 12px; margin: 0; }
QScrollBar:horizontal { background: transparent; height: 12px; margin: 0; }
QScrollBar::handle { background: %scrollHandle%; border-radius: 4px; margin: 2px; }
QScrollBar::handle:vertical { min-height: 32px; }
QScrollBar::handle:horizontal { min-width: 32px; }
QScrollBar::handle:hover, QScrollBar::handle:pressed { background: %text%; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: transparent; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }
)");
    const QList<QPair<QString, QString>> values = {
        {QStringLiteral("appBar"), c.appBar.name()},
        {QStringLiteral("onAppBar"), c.onAppBar.name()},
        {QStringLiteral("card"), c.card.name()},
        {QStringLiteral("text"), c.text.name()},
        {QStringLiteral("secondaryText"), c.secondaryText.name()},
        {QStringLiteral("button"), c.button.name()},
        {QStringLiteral("onButton"), c.onButton.name()},
        {QStringLiteral("buttonOutline"), c.buttonOutline.name()},
        {QStringLiteral("buttonHover"), buttonHover},
        {QStringLiteral("buttonPressed"), buttonPressed},
        {QStringLiteral("filledButton"), c.filledButton.name()},
        {QStringLiteral("onFilledButton"), c.onFilledButton.name()},
        {QStringLiteral("filledHover"), filledHover},
        {QStringLiteral("disabledButton"), c.disabledButton.name()},
        {QStringLiteral("onDisabledButton"), c.onDisabledButton.name()},
        {QStringLiteral("disabledButtonOutline"), c.disabledButtonOutline.name()},
        {QStringLiteral("primary"), c.primary.name()},
        {QStringLiteral("primaryHover"), rgba(c.primary, 40)},
        {QStringLiteral("fieldOutline"), c.fieldOutline.name()},
        {QStringLiteral("scrollHandle"), c.scrollHandle.name()},
        {QStringLiteral("selection"), c.selection.name()},
        {QStringLiteral("onSelection"), c.onSelection.name()},
        {QStringLiteral("tooltip"), c.tooltip.name()},
        {QStringLiteral("onTooltip"), c.onTooltip.name()},
        {QStringLiteral("theme"), theme},
    };
    for (const auto& [key, value] : values)
        sheet.replace(QLatin1Char('%') + key + QLatin1Char('%'), value);
    return sheet;
}
