#pragma once

#include "server_options.h"

#include <memory>
#include <string>

namespace httplib {
class Server;
}
class LessonExchange;

// The HTTP side of the lesson server: binds the address, maps each path of the exchange to
// LessonExchange and writes its answers, over TLS when a certificate is given.
//
//     GET  getlessons.php[?lang=CODE]                               public list
//     POST getlessons.php            {"code": CODE}                 one item by code
//     GET  lessonsets/public|unapproved/LANG/CODE.lessonsets.zip    download
//     GET  lessonsets/private/CODE.lessonsets.zip                   download
//     POST upload.php                multipart form                 share
//     POST delete.php                form-encoded                   withdraw
//     POST postexam.php              JSON                           exam result
//     GET  tos.txt, privacy.txt                                     legal texts
//
// Requests are served by a pool of threads; a connection kept alive holds its thread, so the
// pool is sized for the clients served at once.
class LessonServer {
public:
    // Throws std::runtime_error when the certificate or key cannot be loaded.
    LessonServer(LessonExchange& exchange, const ServerOptions& options);
    ~LessonServer();

    // Binds the address and returns the port (the one the system picked for port 0).
    // Throws std::runtime_error when the address cannot be bound.
    int bind();
    // Serves until stop(); returns false when serving failed.
    bool run();
    // Safe to call from any thread.
    void stop();

    // "http://127.0.0.1:8080/" or "https://..." once bound.
    std::string baseUrl() const;

private:
    void addRoutes();

    LessonExchange& exchange_;
    ServerOptions options_;
    std::unique_ptr<httplib::Server> http_;
    int port_ = 0;
};
