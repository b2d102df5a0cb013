#pragma once

#include <cstdint>
#include <optional>
#include <string>

// How wordwell-server was asked to run, from its command line.
struct ServerOptions {
    enum class Command {
        Serve,       // run the lesson server (the default)
        Approve,     // list an unapproved item publicly: approve CODE
        Unapproved,  // list the items waiting for approval
        Results,     // list stored exam results: results [--email ADDRESS]
    };

    Command command = Command::Serve;
    std::string code;                  // of approve
    std::optional<std::string> email;  // of results

    std::string host = "127.0.0.1";
    int port = 8080;  // 0: one the system picks
    std::string dataFolder;
    std::string certFile;
    std::string keyFile;
    bool moderate = false;
    std::int64_t maxUploadBytes = 64LL * 1024 * 1024;
    int listLimit = 500;
    std::string mailCommand;
    int threads = 64;

    bool usesTls() const { return !certFile.empty(); }
};
