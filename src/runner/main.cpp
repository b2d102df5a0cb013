// quillpad: the desktop host program. It opens the window, registers the platform plugins and
// hands both to the application's entry point. Headless commands (--check, --install, --help)
// run without a window, with only the plugins that need none. `quillpad FILE` (how the desktop
// opens a lesson set archive) hands FILE to a copy that is already running, if there is one.
#include "app_command_line.h"
#include "app_main.h"
#include "generated_plugin_registrant.h"
#include "main_window.h"
#include "platform/plugin_registry.h"
#include "services/single_instance_channel.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QTextStream>
#include <QTimer>
#include <optional>

namespace {
// The name of the desktop file and of the icon in the icon theme.
const QString kApplicationId = QStringLiteral("app.wordwell.Wordwell");

// The application icon compiled into the program, so the window shows it wherever the program
// runs from, installed or not.
QIcon applicationIcon()
{
    QIcon icon(QStringLiteral(":/app_icon/app.wordwell.Wordwell.svg"));
    for (const int size : {48, 128, 256})
        icon.addFile(QStringLiteral(":/app_icon/%1x%1/app.wordwell.Wordwell.png").arg(size), QSize(size, size));
    return icon;
}

void bringToFront(QMainWindow& window)
{
    window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window.show();
    window.raise();
    window.activateWindow();
}
}  // namespace

int main(int argc, char** argv)
{
    if (AppCommandLine::isHeadless(argc, argv)) {
        PluginRegistry registry;
        RegisterHeadlessPlugins(registry);
        return AppCommandLine::runHeadless(argc, argv, registry);
    }

    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Wordwell"));
    QApplication::setApplicationName(QStringLiteral("Wordwell"));
    QApplication::setQuitOnLastWindowClosed(true);
    QGuiApplication::setDesktopFileName(kApplicationId);
    QApplication::setWindowIcon(applicationIcon());

    const std::optional<QString> file = AppCommandLine::fileArgument(QApplication::arguments());
    std::optional<SingleInstanceChannel> channel;
    if (const std::optional<QString> socketPath = SingleInstanceChannel::defaultSocketPath())
        channel.emplace(*socketPath);
    if (file && channel && channel->handOver(*file)) {
        QTextStream(stdout) << "Handed " << *file << " to the Wordwell window that is already open.\n";
        return 0;
    }

    // The plugins outlive the window, whose screens may still use them while closing.
    PluginRegistry registry;
    RegisterGeneratedPlugins(registry);
    MainWindow window;

    const StartupOutcome outcome = runApp(registry, window);
    if (outcome.state == StartupOutcome::State::PreparationFailed) {
        QMessageBox::critical(nullptr, QStringLiteral("Wordwell cannot start"),
                              QStringLiteral("Wordwell could not prepare its settings or its error log:\n\n")
                                  + outcome.error);
        return 1;
    }
    window.show();
    if (outcome.state == StartupOutcome::State::Running) {
        if (channel && channel->listen()) {
            QObject::connect(&*channel, &SingleInstanceChannel::fileReceived, &window, [&window](const QString& path) {
                bringToFront(window);
                openLessonSetArchive(window, path);
            });
        }
        // Asked once the window is up, so the question appears over the home screen.
        if (file)
            QTimer::singleShot(0, &window, [&window, path = *file] { openLessonSetArchive(window, path); });
    }
    return application.exec();
}
