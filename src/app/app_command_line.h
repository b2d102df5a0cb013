#pragma once

class PluginRegistry;

// The commands quillpad runs without a window: --check (and --locale), --install, --help,
// --version.
class AppCommandLine {
public:
    static bool isHeadless(int argc, char** argv);
    // Runs the command and returns the process exit code. `registry` holds the plugins that work
    // without a window (preferences and directories), which --install needs.
    static int runHeadless(int argc, char** argv, PluginRegistry& registry);
};
