#pragma once

#include <QObject>
#include <QString>
#include <optional>

class QLocalServer;
class QLocalSocket;

// Lets a new start of the program hand a file to the copy that is already running, so that
// opening lesson set archives from the desktop brings them to the one open window instead of a
// second window on the same lesson set and preferences. The running copy listens on a local
// socket in the user's runtime folder; a new start connects, sends the file's absolute path and
// quits once the running copy has taken it.
//
// Only the user who runs the program can reach it: the runtime folder must belong to that user
// and be closed to everyone else (otherwise no socket is offered at all), the socket itself is
// open to its owner only, and on Linux the peer's user id is checked as well. A connection
// carries one absolute file path, UTF-8, ended by a newline, and nothing else; anything else is
// dropped unanswered. The running copy answers "OK" and reports the path with fileReceived().
class SingleInstanceChannel : public QObject {
    Q_OBJECT

public:
    // The longest message accepted, newline included.
    static constexpr int kMaxMessageBytes = 4096;
    // How long a new start waits for the running copy, and how long the running copy waits for
    // a connection to send its path.
    static constexpr int kTimeoutMilliseconds = 3000;

    // "<runtime folder>/wordwell-quillpad.socket"; nothing when the runtime folder is missing,
    // belongs to someone else or is open to others.
    static std::optional<QString> defaultSocketPath();

    explicit SingleInstanceChannel(QString socketPath, QObject* parent = nullptr);
    ~SingleInstanceChannel() override;

    // New start: hands filePath (absolute) to the running copy. True when it was taken; false
    // when no copy runs or it did not answer within timeoutMilliseconds. Needs no event loop.
    bool handOver(const QString& filePath, int timeoutMilliseconds = kTimeoutMilliseconds) const;

    // Running copy: starts taking files. A socket left behind by a copy that crashed is
    // replaced. False when another running copy listens already or the socket cannot be made.
    bool listen();
    bool isListening() const;

    // What a connection may carry: an absolute, clean path without control characters.
    static bool isAcceptablePath(const QString& path);

Q_SIGNALS:
    // A file handed over by a new start; the path passed isAcceptablePath(), the file itself is
    // not checked.
    void fileReceived(const QString& path);

private:
    void acceptConnections();
    void readMessage(QLocalSocket* socket);
    bool anotherCopyAnswers() const;

    QString socketPath_;
    QLocalServer* server_;
};
