#include "services/single_instance_channel.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTimer>

#include <algorithm>

#include <sys/socket.h>
#include <unistd.h>

namespace {
const QString kSocketName = QStringLiteral("wordwell-quillpad.socket");
const QByteArray kAnswer = QByteArrayLiteral("OK\n");

// The runtime folder is the user's own: owned by them and closed to group and others, as the
// freedesktop base directory rules require. Anything else could let another user listen in.
bool isPrivateFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir() || info.isSymLink() || info.ownerId() != ::geteuid())
        return false;
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    return (info.permissions() & others) == 0;
}

// The user id of the program at the other end; on systems without peer credentials the socket's
// own permissions are the only check.
bool peerIsThisUser(const QLocalSocket& socket)
{
#ifdef SO_PEERCRED
    struct ucred credentials {};
    socklen_t length = sizeof(credentials);
    const auto descriptor = static_cast<int>(socket.socketDescriptor());
    if (::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    return credentials.uid == ::geteuid();
#else
    Q_UNUSED(socket);
    return true;
#endif
}

// The path a message carries, or nothing when the message is not exactly one acceptable path
// in valid UTF-8 followed by a newline.
std::optional<QString> pathFromMessage(const QByteArray& message)
{
    if (!message.endsWith('\n') || message.count('\n') != 1)
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString path = decoder(message.chopped(1));
    if (decoder.hasError() || !SingleInstanceChannel::isAcceptablePath(path))
        return std::nullopt;
    return path;
}
}  // namespace

std::optional<QString> SingleInstanceChannel::defaultSocketPath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!isPrivateFolder(folder))
        return std::nullopt;
    return QDir(folder).filePath(kSocketName);
}

SingleInstanceChannel::SingleInstanceChannel(QString socketPath, QObject* parent)
    : QObject(parent), socketPath_(std::move(socketPath)), server_(new QLocalServer(this))
{
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstanceChannel::acceptConnections);
}

SingleInstanceChannel::~SingleInstanceChannel() = default;

bool SingleInstanceChannel::isAcceptablePath(const QString& path)
{
    if (path.isEmpty() || path.size() >= kMaxMessageBytes || !QDir::isAbsolutePath(path) || QDir::cleanPath(path) != path)
        return false;
    return std::none_of(path.cbegin(), path.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

bool SingleInstanceChannel::handOver(const QString& filePath, int timeoutMilliseconds) const
{
    if (!isAcceptablePath(filePath))
        return false;
    const QByteArray message = filePath.toUtf8() + '\n';
    if (message.size() > kMaxMessageBytes)
        return false;
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(timeoutMilliseconds))
        return false;
    socket.write(message);
    if (!socket.waitForBytesWritten(timeoutMilliseconds))
        return false;
    QByteArray answer;
    while (answer.size() < kAnswer.size() && socket.waitForReadyRead(timeoutMilliseconds))
        answer += socket.readAll();
    return answer == kAnswer;
}

bool SingleInstanceChannel::listen()
{
    // Qt binds the socket beside its place and renames it over whatever is there, so listening
    // would silently take the name from a running copy: ask first.
    if (anotherCopyAnswers())
        return false;
    // Nobody answers: a socket file still there was left by a copy that crashed.
    QLocalServer::removeServer(socketPath_);
    if (server_->listen(socketPath_))
        return true;
    qWarning().noquote() << "Cannot offer the socket for opening files in this window:" << server_->errorString();
    return false;
}

bool SingleInstanceChannel::isListening() const { return server_->isListening(); }

bool SingleInstanceChannel::anotherCopyAnswers() const
{
    QLocalSocket probe;
    probe.connectToServer(socketPath_);
    const bool answers = probe.waitForConnected(kTimeoutMilliseconds);
    probe.abort();
    return answers;
}

void SingleInstanceChannel::acceptConnections()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsThisUser(*socket)) {
            qWarning().noquote() << "Refused a connection from another user on" << socketPath_;
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // A connection that sends nothing must not stay open for ever.
        QTimer::singleShot(kTimeoutMilliseconds, socket, [socket] { socket->abort(); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readMessage(socket); });
        if (socket->bytesAvailable() > 0)
            readMessage(socket);
    }
}

void SingleInstanceChannel::readMessage(QLocalSocket* socket)
{
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() >= kMaxMessageBytes)
            socket->abort();
        return;
    }
    const QByteArray message = socket->readAll();
    const std::optional<QString> path = message.size() <= kMaxMessageBytes ? pathFromMessage(message) : std::nullopt;
    if (!path) {
        qWarning().noquote() << "Ignored a message on" << socketPath_ << "that is not one file path";
        socket->abort();
        return;
    }
    socket->write(kAnswer);
    socket->flush();
    socket->disconnectFromServer();
    Q_EMIT fileReceived(*path);
}
