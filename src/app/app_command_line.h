#pragma once

// The commands quillpad runs without a window: --check (and --locale), --help, --version.
class AppCommandLine {
public:
    static bool isHeadless(int argc, char** argv);
    // Runs the command and returns the process exit code.
    static int runHeadless(int argc, char** argv);
};
