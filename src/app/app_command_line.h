#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class PluginRegistry;

// The commands quillpad runs without a window: --check (and --locale), --install, --help,
// --version.
class AppCommandLine {
public:
    static bool isHeadless(int argc, char** argv);
    // Runs the command and returns the process exit code. `registry` holds the plugins that work
    // without a window (preferences and directories), which --install needs.
    static int runHeadless(int argc, char** argv, PluginRegistry& registry);

    // The file the window is asked to open (`quillpad FILE`, as the desktop starts it for a
    // lesson set archive): the first argument that is no option, as an absolute clean path;
    // a "file:" URL is taken as its local path. Nothing when there is none.
    static std::optional<QString> fileArgument(const QStringList& arguments);
};
