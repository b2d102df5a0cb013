#pragma once

#include <QString>

class PluginRegistry;
class QMainWindow;

// What the start-up sequence ended in.
struct StartupOutcome {
    enum class State {
        Running,            // the root view is shown
        Failed,             // the fatal start-up screen is shown
        PreparationFailed,  // preferences or error log unusable; nothing is shown
    };
    State state = State::Running;
    QString error;
};

// The application's entry point: prepares the services in their fixed order with the plugins of
// `registry`, loads the active lesson set and puts the root view (or the fatal start-up screen)
// into `window`. The registry and window must outlive the application.
StartupOutcome runApp(PluginRegistry& registry, QMainWindow& window);

// Asks the running application whether the lesson set archive at `path`, handed over by the
// desktop, shall replace the installed set (see MyApp::openLessonSetArchive). When the window
// shows the fatal start-up screen instead, the request is only written to the console.
void openLessonSetArchive(QMainWindow& window, const QString& path);
