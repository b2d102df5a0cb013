/*
 * Runs an HTTP server for tests that reads one request per connection. acceptConnections gives
 * each new socket an empty buffer in buffers_. readFrom appends arriving bytes and asks
 * takeRequest for a complete request, which is then recorded, announced through requestReceived
 * and passed to answer. answer acts by mode_ and uses handler_ when one is set, the fixed
 * response_ otherwise. buffers_ also serves as the set of open connections, since entries leave it
 * only when the client disconnects.
 */
#include "local_http_server.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <stdexcept>

namespace {
// Codes not listed get the generic phrase "Status", so any status number still produces a
// well-formed status line.
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}
}  // namespace

QByteArray LocalHttpServer::Request::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

LocalHttpServer::LocalHttpServer(QObject* parent) : QObject(parent)
{
    // Port 0 lets the system pick a free port. A failure to listen throws, so no test runs against
    // a server that is not listening.
    if (!server_.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("LocalHttpServer cannot listen: " + server_.errorString().toStdString());
    connect(&server_, &QTcpServer::newConnection, this, &LocalHttpServer::acceptConnections);
}

LocalHttpServer::~LocalHttpServer()
{
    // The sockets are children of the QTcpServer; stop reacting to them before they go.
    for (QTcpSocket* socket : buffers_.keys())
        socket->disconnect(this);
}

QUrl LocalHttpServer::url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port())); }

void LocalHttpServer::setResponse(int status, const QByteArray& body, const QByteArray& contentType)
{
    response_ = Response{status, body, contentType};
}

void LocalHttpServer::acceptConnections()
{
    // Drains every pending connection, because one newConnection signal can stand for several.
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        buffers_.insert(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // Removing the entry here keeps openConnectionCount equal to the connections the
            // client still holds. deleteLater avoids deleting the socket while it is emitting its
            // own signal.
            buffers_.remove(socket);
            socket->deleteLater();
        });
        // Bytes may already be waiting when the connection is handed over.
        if (socket->bytesAvailable() > 0)
            readFrom(socket);
    }
}

void LocalHttpServer::readFrom(QTcpSocket* socket)
{
    // A socket missing from buffers_ has already disconnected, so its late data is ignored.
    auto buffer = buffers_.find(socket);
    if (buffer == buffers_.end())
        return;
    buffer->append(socket->readAll());
    // One request per connection: every answer closes it, and a silent one ignores the rest.
    const std::optional<Request> request = takeRequest(*buffer);
    if (!request)
        return;
    requests_.append(*request);
    Q_EMIT requestReceived();
    answer(socket, *request);
}

std::optional<LocalHttpServer::Request> LocalHttpServer::takeRequest(QByteArray& buffer)
{
    // Headers end at the first blank line, and without one the request is still arriving. For
    // example, "GET /a?x=1 HTTP/1.1\r\nHost: h\r\n\r\n" gives method GET and path "/a?x=1".
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return std::nullopt;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    Request request;
    request.method = requestLine.value(0);
    request.path = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        // colon > 0 skips lines that have no header name before the colon.
        if (colon > 0)
            request.headers.append({lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
    }
    const qsizetype bodyStart = headerEnd + 4;
    // A missing or unparsable Content-Length reads as 0, which gives an empty body. With
    // Content-Length 5 and only 3 body bytes buffered, nothing is returned until more bytes
    // arrive.
    const qsizetype length = request.header("Content-Length").toLongLong();
    if (buffer.size() - bodyStart < length)
        return std::nullopt;
    request.body = buffer.mid(bodyStart, length);
    buffer.remove(0, bodyStart + length);
    return request;
}

void LocalHttpServer::answer(QTcpSocket* socket, const Request& request)
{
    switch (mode_) {
    case Mode::NeverAnswer:
        return;
    case Mode::CloseWithoutAnswer:
        socket->abort();
        return;
    case Mode::Respond:
        break;
    }
    const Response response = handler_ ? handler_(request) : response_;
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
    out += "Content-Type: " + response.contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    out += response.body;
    socket->write(out);
    socket->disconnectFromHost();
}
