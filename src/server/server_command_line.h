#pragma once

#include "server_options.h"

#include <QStringList>
#include <string>
#include <variant>

// Reads wordwell-server's command line:
//
//     wordwell-server [--listen HOST:PORT] [--data DIR] [--cert FILE --key FILE] [--moderate]
//                     [--max-upload-mb N] [--list-limit N] [--mail-command COMMAND] [--threads N]
//     wordwell-server approve CODE [--data DIR]
//     wordwell-server unapproved [--data DIR]
//     wordwell-server results [--email ADDRESS] [--data DIR]
class ServerCommandLine {
public:
    // Text to print and the exit status, for --help, --version and mistakes on the line.
    struct Exit {
        std::string text;
        int status = 0;
    };

    // `arguments` as QCoreApplication::arguments() gives them, program name first.
    static std::variant<ServerOptions, Exit> parse(const QStringList& arguments);

    // The data folder when none is given: "wordwell-server" in the user's data directory
    // ($XDG_DATA_HOME, by default ~/.local/share).
    static std::string defaultDataFolder();
};
