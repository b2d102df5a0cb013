// The server as a web service: HTTPS with a certificate, the legal texts, unknown paths.
#include "server_test_fixture.h"

#include <QDir>
#include <QProcess>
#include <QTcpSocket>
#include <QUrl>

namespace {

using TransportTest = LessonServerTest;

// The status line the server answers to a POST that announces a body of the given length and
// sends none of it: the size limit must be decided from the headers alone. A client that sent
// the body would race the server closing the connection.
std::string statusLineForHeaders(const QString& baseUrl, const char* path, const QByteArray& bodyHeader)
{
    // Only host and port are taken from the base URL; the raw socket speaks plain HTTP, so this
    // helper suits a server without TLS.
    const QUrl url(baseUrl);
    QTcpSocket socket;
    socket.connectToHost(url.host(), static_cast<quint16>(url.port()));
    // After five seconds without a connection it returns a text no status line can equal, so the
    // test fails with a readable value.
    if (!socket.waitForConnected(5000))
        return "not connected";
    // Only the headers are written, ended by the empty line, so the server must answer before any
    // body arrives.
    socket.write(QByteArray("POST ") + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                 + "Content-Type: application/json\r\n" + bodyHeader + "\r\n\r\n");
    // Waits until a whole line is in, or until five seconds pass without data; the loop body is
    // empty because the waiting happens in the condition.
    while (!socket.canReadLine() && socket.waitForReadyRead(5000)) {
    }
    // Only the first line, the status line, is kept, without its line ending; if nothing came it
    // is empty.
    return socket.readLine().trimmed().toStdString();
}

std::string statusLineForAnnouncedBody(const QString& baseUrl, const char* path, long long length)
{
    // Announces the length with Content-Length, for example 1048577 for one byte over a mebibyte.
    return statusLineForHeaders(baseUrl, path, "Content-Length: " + QByteArray::number(length));
}

TEST_F(TransportTest, TheLegalTextsAreTheDefaultsUntilTheOperatorPutsItsOwn)
{
    const Answer terms = get("/tos.txt");
    EXPECT_EQ(terms.status, 200);
    EXPECT_TRUE(terms.body.starts_with("Terms of Service")) << terms.body;
    const Answer privacy = get("/privacy.txt");
    EXPECT_EQ(privacy.status, 200);
    EXPECT_TRUE(privacy.body.starts_with("Privacy Policy"));

    // The operator's own tos.txt, written into the data folder, is served on the next request
    // without a restart, and the privacy text stays at its default.
    FolderTree::write(server->dataFolder(), {{QStringLiteral("tos.txt"), "Our school's own terms.\n"}});
    EXPECT_EQ(get("/tos.txt").body, "Our school's own terms.\n");
    EXPECT_TRUE(get("/privacy.txt").body.starts_with("Privacy Policy"));
}

TEST_F(TransportTest, UnknownPathsAndMethodsAreNotFound)
{
    // The paths include the database file's name, directly and with a climbing prefix, and paths
    // into archive folders; none may be served.
    for (const char* path : {"/nothing.php", "/getlessonsXphp", "/lessonsets/", "/archives/x.lessonsets.zip",
                                    "/wordwell-server.sqlite3", "/../wordwell-server.sqlite3"})
        EXPECT_EQ(get(path).status, 404) << path;
    // A POST to a path that is fetched with GET is not found either.
    EXPECT_EQ(postJson("/tos.txt", "{}").status, 404);
}

TEST_F(TransportTest, OnlyASharePostsMoreThanOneMebibyte)
{
    // 1024 * 1024 + 1 = 1048577 bytes, one byte more than a mebibyte.
    const long long justOverOneMebibyte = 1024 * 1024 + 1;
    for (const char* path : {"/getlessons.php", "/postexam.php", "/delete.php"})
        EXPECT_EQ(statusLineForAnnouncedBody(server->baseUrl(), path, justOverOneMebibyte),
                  "HTTP/1.1 413 Payload Too Large")
            << path;
    // After those refusals the server still answers a normal small request: an unknown code gives
    // 404.
    EXPECT_EQ(postJson("/getlessons.php", R"({"code":"zzzzzzzzzz"})").status, 404);
}

// Each of the four POST endpoints, the share upload included, must answer 411 to a chunked body
// from the headers alone.
TEST_F(TransportTest, ABodyWithoutALengthIsRefusedBeforeItIsRead)
{
    // Chunks would pass the size limits unchecked, shares included.
    for (const char* path : {"/getlessons.php", "/postexam.php", "/delete.php", "/upload.php"})
        EXPECT_EQ(statusLineForHeaders(server->baseUrl(), path, "Transfer-Encoding: chunked"),
                  "HTTP/1.1 411 Length Required")
            << path;
}

// A certificate for 127.0.0.1 made by the openssl command, trusted by the test's client alone.
class TlsTest : public LessonServerTest {
protected:
    // Makes a fresh self-signed certificate and key in the scratch folder with the openssl
    // command, then hands both paths to the server.
    QStringList serveArguments() const override
    {
        QProcess openssl;
        openssl.setProcessChannelMode(QProcess::MergedChannels);
        // -nodes leaves the key unencrypted so it loads without a passphrase, and the IP
        // subjectAltName lets a verifying client accept the certificate for 127.0.0.1.
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                       QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                       QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
                       QStringLiteral("-keyout"), keyPath(), QStringLiteral("-out"), certificatePath()});
        // Waits up to a minute, since both files must exist when their paths are handed to the
        // server.
        openssl.waitForFinished(60000);
        // A failing openssl is reported with its merged output, but the arguments are still
        // returned.
        EXPECT_EQ(openssl.exitCode(), 0) << openssl.readAll().toStdString();
        return {QStringLiteral("--cert"), certificatePath(), QStringLiteral("--key"), keyPath()};
    }
    QString certificatePath() const { return scratch.filePath(QStringLiteral("server.pem")); }
    QString keyPath() const { return scratch.filePath(QStringLiteral("server.key")); }
};

TEST_F(TlsTest, ServesHttpsThatAVerifyingClientAccepts)
{
    EXPECT_TRUE(server->baseUrl().startsWith(QStringLiteral("https://127.0.0.1:")));
    // This client trusts only the freshly made certificate, so a successful request shows the
    // server presents it.
    httplib::SSLClient verifying("127.0.0.1", server->port());
    verifying.set_ca_cert_path(certificatePath().toStdString().c_str());
    verifying.enable_server_certificate_verification(true);
    const httplib::Result terms = verifying.Get("/tos.txt");
    ASSERT_TRUE(terms) << httplib::to_string(terms.error());
    EXPECT_EQ(terms->status, 200);

    // The lesson list is served over the same verified connection.
    const httplib::Result list = verifying.Get("/getlessons.php");
    ASSERT_TRUE(list);
    EXPECT_EQ(nlohmann::json::parse(list->body)["success"], true);

    // A client that trusts only the system's authorities refuses the self-made certificate.
    httplib::SSLClient strict("127.0.0.1", server->port());
    strict.enable_server_certificate_verification(true);
    EXPECT_FALSE(strict.Get("/tos.txt"));
}

TEST(ServerStartTest, AMissingCertificateStopsTheStartWithAClearError)
{
    QTemporaryDir folder;
    LessonServerProcess server({QStringLiteral("--cert"), folder.filePath(QStringLiteral("missing.pem")),
                                QStringLiteral("--key"), folder.filePath(QStringLiteral("missing.key"))},
                               folder.filePath(QStringLiteral("data")), false);
    // Certificate paths that do not exist must make the start throw, and the server's output must
    // name the problem.
    EXPECT_THROW(server.start(), std::runtime_error);
    EXPECT_TRUE(server.output().contains(QStringLiteral("Cannot load the TLS certificate"))) << server.output().toStdString();
}

}  // namespace
