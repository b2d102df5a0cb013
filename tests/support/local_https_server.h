#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSslCertificate>
#include <QSslServer>
#include <QTemporaryDir>
#include <QUrl>

// A real HTTPS server on 127.0.0.1 with a free port the system picks and a certificate for
// 127.0.0.1 made by the openssl command, which nobody trusts unless a test adds it. It answers
// every GET with the one response set, headers included, so a test can send redirects.
//
//     LocalHttpsServer server;                        // listening once constructed
//     server.setResponse(302, "", {{"Location", "http://127.0.0.1:8080/x"}});
//     QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
//     trusting.addCaCertificate(server.certificate());  // trust it for this test only
//     ... server.paths() lists what was asked for ...
class LocalHttpsServer : public QObject {
    Q_OBJECT

public:
    LocalHttpsServer();

    // "https://127.0.0.1:<port>/".
    QUrl url() const;
    QSslCertificate certificate() const { return certificate_; }
    void setResponse(int status, const QByteArray& body, const QList<QPair<QByteArray, QByteArray>>& headers = {});
    const QList<QByteArray>& paths() const { return paths_; }

private:
    void answer(QSslSocket* socket);

    QTemporaryDir folder_;
    QSslCertificate certificate_;
    QSslServer server_;
    int status_ = 200;
    QByteArray body_;
    QList<QPair<QByteArray, QByteArray>> headers_;
    QList<QByteArray> paths_;
    QHash<QSslSocket*, QByteArray> buffers_;
};
