#pragma once

#include "server_options.h"

// Runs the lesson server until SIGINT or SIGTERM: takes the data folder for itself, tidies up
// what a crash left, starts the mailer and serves. The first line on standard output once it
// listens is "Listening on <base URL>"; scripts and tests read the port from it. Returns the
// process exit status.
class ServeCommand {
public:
    static int run(const ServerOptions& options);
};
