/*
 * Puts LessonExchange behind a cpp-httplib server, plain or TLS. The constructor sets the thread
 * pool, size limits and timeouts, then registers the routes. Each route turns the parts of a
 * request into one exchange call and writes the HttpAnswer back through send. Downloads stream
 * from an ArchiveReader in chunks, and uploads stream multipart parts into an IncomingUpload. A
 * pre-routing handler turns away chunked POST bodies, and POST bodies over 1 MiB other than
 * uploads, before they are read. The error and exception handlers give texts, in JSON on the
 * upload path. bind must come before run and baseUrl, and run serves until stop.
 */
#include "lesson_server.h"

#include "exchange/lesson_exchange.h"
#include "server_log.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdlib>
#include <stdexcept>

namespace {

// Each download read copies at most this many bytes through a stack buffer.
constexpr std::size_t kDownloadChunkBytes = 64 * 1024;
constexpr time_t kTransferTimeoutSeconds = 30;
// This is 1,048,576 bytes, the cap on every POST body except an upload.
constexpr unsigned long long kMaxSmallBodyBytes = 1024 * 1024;

// A Content-Encoding header is added only when the answer names one, as a gzip public list does.
void send(httplib::Response& response, const HttpAnswer& answer)
{
    response.status = answer.status;
    if (!answer.contentEncoding.empty())
        response.set_header("Content-Encoding", answer.contentEncoding);
    response.set_content(answer.body, answer.contentType);
}

bool acceptsGzip(const httplib::Request& request)
{
    // A missing header reads as an empty string and gives false. Any mention of gzip counts.
    return request.get_header_value("Accept-Encoding").find("gzip") != std::string::npos;
}

std::optional<std::string> formValue(const httplib::Request& request, const char* name)
{
    // Checking first means an absent field becomes nullopt, while a field sent empty becomes "".
    // The exchange can then tell the two apart.
    if (!request.has_param(name))
        return std::nullopt;
    return request.get_param_value(name);
}

// Streams a multipart share request into `upload`; false when a part broke its limits.
bool receive(const httplib::ContentReader& content, IncomingUpload& upload)
{
    // Returning false from either callback stops the reader. withinLimits keeps the verdict of the
    // last callback that ran.
    bool withinLimits = true;
    const bool read = content(
        [&](const httplib::MultipartFormData& part) {
            withinLimits = upload.beginPart(part.name, part.filename);
            return withinLimits;
        },
        [&](const char* data, std::size_t length) {
            withinLimits = upload.append(data, length);
            return withinLimits;
        });
    // finish is the first operand, so it always runs, even when reading stopped early.
    return upload.finish() && read && withinLimits;
}

bool isUploadPath(const httplib::Request& request)
{
    return request.path == "/upload.php";
}

std::string describeStatus(const httplib::Response& response, std::int64_t maxUploadBytes)
{
    switch (response.status) {
    case 413:
        // The division rounds down. For example, a limit of 52,428,800 bytes reads "larger than 50
        // MiB".
        return "The request is larger than " + std::to_string(maxUploadBytes / (1024 * 1024)) + " MiB.";
    case 404:
        return "Not found.";
    default:
        return "The request failed with status " + std::to_string(response.status) + ".";
    }
}

}  // namespace

LessonServer::LessonServer(LessonExchange& exchange, const ServerOptions& options)
    : exchange_(exchange), options_(options)
{
    if (options_.usesTls()) {
        http_ = std::make_unique<httplib::SSLServer>(options_.certFile.c_str(), options_.keyFile.c_str());
        // A certificate or key that cannot be loaded leaves the server unusable, so the
        // constructor throws instead of returning it.
        if (!http_->is_valid())
            throw std::runtime_error("Cannot load the TLS certificate " + options_.certFile + " with the key "
                                     + options_.keyFile);
    } else {
        http_ = std::make_unique<httplib::Server>();
    }
    const auto threads = static_cast<std::size_t>(options_.threads);
    // The worker count is copied into the lambda, so each task queue gets that many threads.
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    // httplib answers 413 for bodies over this size as it reads them. Only uploads reach this
    // limit, since other POSTs are cut at 1 MiB earlier.
    http_->set_payload_max_length(static_cast<std::size_t>(options_.maxUploadBytes));
    // A keep-alive connection is closed after 1000 requests.
    http_->set_keep_alive_max_count(1000);
    http_->set_read_timeout(kTransferTimeoutSeconds);
    http_->set_write_timeout(kTransferTimeoutSeconds);
    http_->set_tcp_nodelay(true);
    addRoutes();
}

LessonServer::~LessonServer() = default;

void LessonServer::addRoutes()
{
    httplib::Server& http = *http_;
    http.Get(R"(/getlessons\.php)", [this](const httplib::Request& request, httplib::Response& response) {
        send(response, exchange_.publicList(formValue(request, "lang"), acceptsGzip(request)));
    });
    // The same path, as a POST, carries the private fetch in its body.
    http.Post(R"(/getlessons\.php)", [this](const httplib::Request& request, httplib::Response& response) {
        send(response, exchange_.privateItem(request.body));
    });
    const auto download = [this](httplib::Response& response, const std::string& type,
                                 const std::optional<std::string_view>& language, const std::string& code) {
        // The reader is converted to a shared_ptr so that the content provider can keep it alive
        // after this handler returns, until the last chunk is sent.
        std::shared_ptr<ArchiveReader> reader = exchange_.download(type, language, code);
        if (!reader) {
            send(response, HttpAnswer::text(404, "Not found."));
            return;
        }
        // The size is announced up front as the content length. httplib then calls the provider
        // with growing offsets until that many bytes are sent.
        response.set_content_provider(
            static_cast<std::size_t>(reader->size()), "application/zip",
            [reader](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                std::array<char, kDownloadChunkBytes> chunk;
                const std::int64_t count =
                    reader->read(static_cast<std::int64_t>(offset), chunk.data(), std::min(length, chunk.size()));
                // A read that yields nothing, or a write the client no longer takes, returns false
                // and ends the transfer.
                return count > 0 && sink.write(chunk.data(), static_cast<std::size_t>(count));
            });
    };
    // [^/]+ keeps each segment free of slashes. For example,
    // "/lessonsets/public/de/ab12.lessonsets.zip" gives type public, language de and code ab12.
    http.Get(R"(/lessonsets/(public|unapproved)/([^/]+)/([^/]+)\.lessonsets\.zip)",
             [download](const httplib::Request& request, httplib::Response& response) {
                 download(response, request.matches[1], std::string_view(request.matches[2].str()),
                          request.matches[3]);
             });
    // This form passes no language. For "public" or "unapproved", download then gives null, so
    // such a path answers 404.
    http.Get(R"(/lessonsets/([^/]+)/([^/]+)\.lessonsets\.zip)",
             [download](const httplib::Request& request, httplib::Response& response) {
                 download(response, request.matches[1], std::nullopt, request.matches[2]);
             });
    const std::int64_t maxUploadBytes = options_.maxUploadBytes;
    http.Post(R"(/upload\.php)", [this, maxUploadBytes](const httplib::Request& request, httplib::Response& response,
                                         const httplib::ContentReader& content) {
        if (!request.is_multipart_form_data()) {
            send(response, HttpAnswer::json(400, R"({"success":false,"message":"The upload must be a multipart form."})"));
            return;
        }
        // The scratch folder is made here, before any part of the body is read.
        const std::unique_ptr<IncomingUpload> upload = exchange_.receiveUpload();
        if (!receive(content, *upload)) {
            // Reading sets 413 when the body passes the size limit.
            if (response.status == 413)
                send(response, HttpAnswer::json(413, nlohmann::json{{"success", false},
                                                                    {"message", describeStatus(response, maxUploadBytes)}}
                                                         .dump()));
            else
                send(response, HttpAnswer::json(400, R"({"success":false,"message":"The upload is not a complete )"
                                                     R"(form, or one of its fields is too large."})"));
            return;
        }
        // Only a body that was read in full and stayed within every part limit reaches the
        // exchange.
        send(response, exchange_.upload(*upload));
    });
    http.Post(R"(/delete\.php)", [this](const httplib::Request& request, httplib::Response& response) {
        send(response, exchange_.remove(formValue(request, "code"), formValue(request, "deletePassword")));
    });
    http.Post(R"(/postexam\.php)", [this](const httplib::Request& request, httplib::Response& response) {
        send(response, exchange_.postExam(request.body));
    });
    http.Get(R"(/(tos|privacy)\.txt)", [this](const httplib::Request& request, httplib::Response& response) {
        send(response, exchange_.legalText(request.matches[1].str() + ".txt"));
    });
    http.Get("/", [](const httplib::Request&, httplib::Response& response) {
        send(response, HttpAnswer::text(200, "Wordwell lesson server\n"));
    });

    // Only a share may be large; every other request is a small JSON or form body, so a large
    // one is refused before it is read into memory.
    http.set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
        // GET and any other method go to routing unchecked.
        if (request.method != "POST")
            return httplib::Server::HandlerResponse::Unhandled;
        // The size limits are decided from Content-Length before the body is read; a body sent
        // in chunks has none, so it is refused rather than read without a limit.
        if (request.has_header("Transfer-Encoding")) {
            const char* reason = "A request body must be sent with its length (Content-Length).";
            send(response, isUploadPath(request)
                               ? HttpAnswer::json(411, nlohmann::json{{"success", false}, {"message", reason}}.dump())
                               : HttpAnswer::text(411, std::string(reason) + "\n"));
            return httplib::Server::HandlerResponse::Handled;
        }
        // Uploads skip the 1 MiB check; their only size limit is the payload maximum.
        if (isUploadPath(request))
            return httplib::Server::HandlerResponse::Unhandled;
        const std::string length = request.get_header_value("Content-Length");
        // The digit count is compared before parsing. For example, "99999999999999999999" has more
        // digits than "1048576" and is refused unparsed, while "2000000" parses to more than the
        // limit and also gets 413. A missing header is an empty string, which parses to 0 and
        // passes.
        if (length.size() <= std::to_string(kMaxSmallBodyBytes).size()
            && std::strtoull(length.c_str(), nullptr, 10) <= kMaxSmallBodyBytes)
            return httplib::Server::HandlerResponse::Unhandled;
        send(response, HttpAnswer::text(413, "The request is larger than 1 MiB.\n"));
        return httplib::Server::HandlerResponse::Handled;
    });

    // Answers the server gives by itself (a path it does not know, a request over the size
    // limit) get a text that says why; uploads get it in the JSON form the application reads.
    http.set_error_handler([maxUploadBytes](const httplib::Request& request, httplib::Response& response) {
        // A body is already present when a route or the pre-routing handler wrote its own answer,
        // and that answer is kept.
        if (!response.body.empty())
            return;
        const std::string message = describeStatus(response, maxUploadBytes);
        if (isUploadPath(request))
            response.set_content(nlohmann::json{{"success", false}, {"message", message}}.dump(),
                                 "application/json; charset=utf-8");
        else
            response.set_content(message + "\n", "text/plain; charset=utf-8");
    });
    http.set_exception_handler([](const httplib::Request& request, httplib::Response& response, std::exception_ptr error) {
        std::string what = "unknown error";
        try {
            // Rethrowing is the only way to read the message of a stored exception. Anything that
            // is not a std::exception keeps "unknown error".
            std::rethrow_exception(error);
        } catch (const std::exception& exception) {
            what = exception.what();
        } catch (...) {
        }
        // The full error goes only to the log; the client gets a fixed text with status 500.
        ServerLog::error(request.method + " " + request.path + " failed: " + what);
        response.status = 500;
        if (isUploadPath(request))
            response.set_content(R"({"success":false,"message":"The server could not store the lesson."})",
                                 "application/json; charset=utf-8");
        else
            response.set_content("The server failed to answer the request.\n", "text/plain; charset=utf-8");
    });
}

int LessonServer::bind()
{
    // With port 0, bind_to_any_port picks a free port and returns it, or a value of 0 or less on
    // failure. That result is stored in port_.
    const bool bound = options_.port == 0
        ? (port_ = http_->bind_to_any_port(options_.host)) > 0
        : http_->bind_to_port(options_.host, options_.port);
    if (!bound)
        throw std::runtime_error("Cannot listen on " + options_.host + ":" + std::to_string(options_.port)
                                 + " (in use, or not an address of this machine)");
    if (options_.port != 0)
        port_ = options_.port;
    return port_;
}

bool LessonServer::run()
{
    // Blocks while serving and returns false when listening fails.
    return http_->listen_after_bind();
}

void LessonServer::stop()
{
    http_->stop();
}

std::string LessonServer::baseUrl() const
{
    const bool ipv6 = options_.host.find(':') != std::string::npos;
    const std::string host = ipv6 ? "[" + options_.host + "]" : options_.host;
    return (options_.usesTls() ? "https://" : "http://") + host + ":" + std::to_string(port_) + "/";
}
