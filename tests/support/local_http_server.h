#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTcpServer>
#include <QUrl>
#include <functional>
#include <optional>

class QTcpSocket;

// A real HTTP/1.1 server on 127.0.0.1 with a free port the system picks, for tests of the
// application's HTTP clients. It needs only QtCore and QtNetwork.
//
//     LocalHttpServer server;                       // listening once constructed
//     server.setResponse(500, "oops");              // what every request gets (200 "ok" by default)
//     qputenv("QUILLPAD_LESSON_SERVER_URL", server.url().toString().toUtf8());
//     ... run the client; QSignalSpy(&server, &LocalHttpServer::requestReceived).wait() ...
//     server.requests()[0].path, .header("Content-Type"), .body
//
// Every complete request is recorded (method, path with query, headers as sent, body bytes read
// according to Content-Length, however the bytes arrive). What follows depends on the mode:
// Respond answers with the response set (or the handler's answer) and closes the connection;
// CloseWithoutAnswer closes the connection without a byte; NeverAnswer keeps it open, silent.
// Chunked request bodies are not supported.
class LocalHttpServer : public QObject {
    Q_OBJECT

public:
    enum class Mode { Respond, CloseWithoutAnswer, NeverAnswer };

    struct Request {
        QByteArray method;
        QByteArray path;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;

        // The value of the first header of that name (compared without case); null when absent.
        QByteArray header(const QByteArray& name) const;
    };

    struct Response {
        int status = 200;
        QByteArray body = "ok";
        QByteArray contentType = "text/plain; charset=utf-8";
    };

    // Answers a request in Respond mode in place of the fixed response (per path, for instance).
    using Handler = std::function<Response(const Request&)>;

    explicit LocalHttpServer(QObject* parent = nullptr);
    ~LocalHttpServer() override;

    // "http://127.0.0.1:<port>/".
    QUrl url() const;
    quint16 port() const { return server_.serverPort(); }

    void setMode(Mode mode) { mode_ = mode; }
    void setResponse(int status, const QByteArray& body,
                     const QByteArray& contentType = "text/plain; charset=utf-8");
    void setHandler(Handler handler) { handler_ = std::move(handler); }

    const QList<Request>& requests() const { return requests_; }
    // Connections the server still holds open (those the client has not closed yet).
    int openConnectionCount() const { return static_cast<int>(buffers_.size()); }

Q_SIGNALS:
    // A complete request has been read and recorded (before it is answered).
    void requestReceived();

private:
    void acceptConnections();
    void readFrom(QTcpSocket* socket);
    // Reads one request from the front of `buffer` when it is complete, removing its bytes.
    static std::optional<Request> takeRequest(QByteArray& buffer);
    void answer(QTcpSocket* socket, const Request& request);

    QTcpServer server_;
    Mode mode_ = Mode::Respond;
    Response response_;
    Handler handler_;
    QList<Request> requests_;
    QHash<QTcpSocket*, QByteArray> buffers_;
};
