#include "local_https_server.h"

#include <QFile>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <stdexcept>

LocalHttpsServer::LocalHttpsServer()
{
    const QString certificatePath = folder_.filePath(QStringLiteral("server.pem"));
    const QString keyPath = folder_.filePath(QStringLiteral("server.key"));
    QProcess openssl;
    // Merging the output channels lets the exception text carry openssl's error output.
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                   QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
                   QStringLiteral("-keyout"), keyPath, QStringLiteral("-out"), certificatePath});
    // Waits at most 60 seconds, and either a timeout or a non-zero exit code throws.
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
        throw std::runtime_error("openssl could not make a certificate: " + openssl.readAll().toStdString());

    QFile certificateFile(certificatePath);
    QFile keyFile(keyPath);
    if (!certificateFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the certificate made by openssl");
    certificate_ = QSslCertificate(&certificateFile, QSsl::Pem);
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificate_);
    configuration.setPrivateKey(QSslKey(&keyFile, QSsl::Rsa, QSsl::Pem));
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);  // clients show no certificate
    server_.setSslConfiguration(configuration);
    // QSslServer offers a connection as pending only after its TLS handshake, so every socket
    // taken here is already encrypted.
    connect(&server_, &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (auto* socket = qobject_cast<QSslSocket*>(server_.nextPendingConnection())) {
            connect(socket, &QSslSocket::readyRead, this, [this, socket] { answer(socket); });
            connect(socket, &QSslSocket::disconnected, this, [this, socket] {
                buffers_.remove(socket);
                socket->deleteLater();
            });
        }
    });
    if (!server_.listen(QHostAddress::LocalHost))
        throw std::runtime_error("the HTTPS test server cannot listen: " + server_.errorString().toStdString());
}

QUrl LocalHttpsServer::url() const
{
    return QUrl(QStringLiteral("https://127.0.0.1:%1/").arg(server_.serverPort()));
}

void LocalHttpsServer::setResponse(int status, const QByteArray& body, const QList<QPair<QByteArray, QByteArray>>& headers)
{
    status_ = status;
    body_ = body;
    headers_ = headers;
}

// Requests are GETs without a body: a request is complete at its empty line.
void LocalHttpsServer::answer(QSslSocket* socket)
{
    QByteArray& buffer = buffers_[socket];
    buffer.append(socket->readAll());
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    // The path is the second space-separated word of the first line, so "GET /x?a=1 HTTP/1.1"
    // records "/x?a=1".
    paths_.append(buffer.left(buffer.indexOf("\r\n")).split(' ').value(1));
    // The buffer is dropped once the request is answered, and any bytes after the blank line are
    // discarded with it.
    buffers_.remove(socket);
    // Every status gets the phrase "Status". headers_ are written as given, before the
    // Content-Length and Connection lines.
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status_) + " Status\r\n";
    for (const auto& [name, value] : headers_)
        out += name + ": " + value + "\r\n";
    out += "Content-Length: " + QByteArray::number(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_;
    socket->write(out);
    socket->disconnectFromHost();
}
