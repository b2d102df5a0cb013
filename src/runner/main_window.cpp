/*
 * Restores the window's saved size and position when it is built and saves them again when it
 * closes, using a settings store of its own. When nothing usable is saved, it centres a window of
 * at most 1024 by 768 on the primary screen.
 */
#include "main_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

namespace {
// Kept apart from the learner's preferences so that resetting scores leaves the window alone.
QSettings windowSettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Wordwell"),
                     QStringLiteral("window"));
}
}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("mainWindow"));
    setMinimumSize(360, 480);
    restoreSavedGeometry();
}

void MainWindow::restoreSavedGeometry()
{
    if (restoreGeometry(windowSettings().value(QStringLiteral("geometry")).toByteArray()))
        return;
    // Sets the default size before looking for a screen, so the window still gets it when there is
    // no primary screen.
    resize(1024, 768);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        resize(available.size().boundedTo(QSize(1024, 768)));
        move(available.center() - rect().center());
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    windowSettings().setValue(QStringLiteral("geometry"), saveGeometry());
    QMainWindow::closeEvent(event);
}
