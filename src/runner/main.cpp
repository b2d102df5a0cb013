// quillpad: the desktop host program. It opens the window, registers the platform plugins and
// hands both to the application's entry point. Headless commands (--check, --install, --help)
// run without a window, with only the plugins that need none.
#include "app_command_line.h"
#include "app_main.h"
#include "generated_plugin_registrant.h"
#include "main_window.h"
#include "platform/plugin_registry.h"

#include <QApplication>
#include <QMessageBox>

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
    return application.exec();
}
