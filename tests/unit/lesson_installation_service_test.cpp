// Installing a lesson set archive from the lesson server, served by a real HTTP server on
// 127.0.0.1: what a good archive replaces, and what every bad download leaves alone.
#include "services/installed_lesson_set.h"
#include "services/lesson_installation_service.h"
#include "services/lesson_set_installation.h"
#include "services/localization_service.h"
#include "services/my_http_overrides.h"
#include "services/storage_service.h"
#include "support/folder_tree.h"
#include "support/local_http_server.h"
#include "support/local_https_server.h"
#include "support/test_environment.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// The failure messages checked below are built as this prefix plus a reason; "Download cancelled."
// is the one outcome expected without it.
const QString kFailed = LessonInstallationService::kFailurePrefix;

// Minimal lesson file text with no exercises; the id is used twice, so "old" gives lesson_id "old"
// and lesson_name "Lesson old".
QByteArray lessonJson(const char* id)
{
    return QStringLiteral(R"({"lesson_id":"%1","lesson_name":"Lesson %1","sort_order":1,"exercises":[]})")
        .arg(QString::fromLatin1(id))
        .toUtf8();
}

// The set every test starts with; expectOldSetKept looks for its title "Old set" after a refused
// install.
FolderTree::Files oldSet()
{
    return {{QStringLiteral("en/ui.json"), R"({"app_title":"Old set"})"},
            {QStringLiteral("en/old.json"), lessonJson("old")}};
}

// Lacks en/old.json and adds a Russian folder and a 3000-byte binary, so the success test can tell
// a full replacement from files merged over the old set.
FolderTree::Files newSet()
{
    return {{QStringLiteral("en/ui.json"), R"({"app_title":"New set"})"},
            {QStringLiteral("en/new.json"), lessonJson("new")},
            {QStringLiteral("ru/ui.json"), R"({"app_title":"Новый"})"},
            {QStringLiteral("ru/audio/a.mp3"), QByteArray(3000, 'a')}};
}

struct Outcome {
    bool installed = false;
    QString message;
};

class LessonInstallationTest : public ::testing::Test {
protected:
    // Order matters: the old set is on disk before the path, the score of 4 for exercise 0 of
    // lesson old and the en override are recorded, and localization loads last; a good install
    // must clear the score and override, and a bad one must keep all of it.
    void SetUp() override
    {
        environment.initServices();
        MyHttpOverrides::install();
        ASSERT_NO_FATAL_FAILURE(FolderTree::write(InstalledLessonSet::folder(), oldSet()));
        StorageService::instance().setCustomLessonSetPath(InstalledLessonSet::folder());
        StorageService::instance().setExerciseScore(QStringLiteral("old"), 0, 4);
        StorageService::instance().setLocaleOverride(QStringLiteral("en"));
        LocalizationService::instance().load(InstalledLessonSet::folder());
        // Loading adds the missing interface strings to "en/ui.json"; this is the set as installed.
        installedBefore = FolderTree::read(InstalledLessonSet::folder());
        // archiveOf and zipOf write into this folder, so it must exist before a test builds an
        // archive.
        ASSERT_TRUE(QDir().mkpath(scratch()));
    }

    QString scratch() const { return QDir(environment.root()).filePath(QStringLiteral("scratch")); }
    // The path is appended as text to the base URL, which must end in a slash: paths here have
    // none of their own, yet the server is expected to see "/lessonsets/...".
    QUrl address(const char* path) const { return QUrl(server.url().toString() + QString::fromLatin1(path)); }

    // Serves body for every request and installs from it.
    Outcome install(const QByteArray& body, int status = 200)
    {
        server.setResponse(status, body, "application/zip");
        return installFrom(address("lessonsets/public/en/x.lessonsets.zip"));
    }
    Outcome installFrom(const QUrl& url)
    {
        // The fixture's context is the owner; the event loop runs until the callback fires, up to
        // 30 seconds, and otherwise the expectation fails and a not-installed "(no answer)"
        // outcome is returned so the caller's checks still run.
        std::optional<Outcome> outcome;
        LessonInstallationService::installLessonSet(
            &context, url, [&](bool installed, const QString& message) { outcome = Outcome{installed, message}; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 30000));
        return outcome.value_or(Outcome{false, QStringLiteral("(no answer)")});
    }

public:
    // The archive a folder of files packs into.
    QByteArray archiveOf(const FolderTree::Files& files, const char* name = "set")
    {
        // Public, like zipOf, because the case lambdas of the bad-download test call it through a
        // fixture reference; name picks the packed file's name in scratch.
        return FolderTree::readBytes(FolderTree::pack(scratch(), QString::fromLatin1(name), files));
    }
    QByteArray zipOf(const QString& pythonBody)
    {
        // Each call overwrites python.zip, but its bytes are read at once, so earlier results stay
        // intact; the script builds what the packer is not used for here, an entry of 300 MiB and
        // names that leave the folder.
        const QString path = QDir(scratch()).filePath(QStringLiteral("python.zip"));
        FolderTree::zipWithPython(path, pythonBody);
        return FolderTree::readBytes(path);
    }

protected:
    void expectOldSetKept(const char* name)
    {
        // Compared with the snapshot from SetUp, not with oldSet, since loading changed
        // en/ui.json.
        EXPECT_EQ(FolderTree::read(InstalledLessonSet::folder()), installedBefore) << name;
        EXPECT_EQ(StorageService::instance().getExerciseScore(QStringLiteral("old"), 0), 4) << name;
        EXPECT_EQ(StorageService::instance().getLocaleOverride(), QStringLiteral("en")) << name;
        EXPECT_EQ(StorageService::instance().getCustomLessonSetPath(), InstalledLessonSet::folder()) << name;
        EXPECT_EQ(LocalizationService::instance().appTitle(), QStringLiteral("Old set")) << name;
        // Hidden entries are listed too, so anything a refused install left beside lessonsets,
        // even a dot-named folder, fails this check.
        EXPECT_EQ(QDir(environment.documents()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QStringLiteral("lessonsets")})
            << name;
        expectNoDownloadLeft(name);
    }
    void expectNoDownloadLeft(const char* name)
    {
        // Also run after success: every temporary lesson_download_* entry, hidden ones included,
        // must be gone.
        EXPECT_TRUE(QDir(environment.temporary())
                        .entryList({QStringLiteral("lesson_download_*")}, QDir::AllEntries | QDir::Hidden)
                        .isEmpty())
            << name;
    }

    TestEnvironment environment;
    LocalHttpServer server;
    // Owner handed to the service; the cancel test shows that destroying an owner mid-download
    // ends it with no callback.
    QObject context;
    FolderTree::Files installedBefore;
};

TEST_F(LessonInstallationTest, AGoodArchiveReplacesTheSetClearsProgressAndIsLoadedAndRecorded)
{
    const QByteArray archive = archiveOf(newSet());
    server.setResponse(200, archive, "application/zip");
    std::optional<Outcome> outcome;
    LessonSetInstallation* running = LessonInstallationService::installLessonSet(
        &context, address("lessonsets/private/k1.lessonsets.zip"),
        [&](bool installed, const QString& message) { outcome = Outcome{installed, message}; });
    // Attached only after the call returns, yet required to catch progress, so progress must come
    // later through the event loop that qWaitFor runs.
    QSignalSpy downloaded(running, &LessonSetInstallation::progress);
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 30000));

    EXPECT_TRUE(outcome->installed);
    EXPECT_EQ(outcome->message, QStringLiteral("Lesson set loaded successfully!"));
    EXPECT_EQ(server.requests().last().path, "/lessonsets/private/k1.lessonsets.zip");
    ASSERT_FALSE(downloaded.isEmpty());
    // The last report gives the archive size as both its first and second argument, so it covers
    // the whole body.
    EXPECT_EQ(downloaded.last().at(0).toLongLong(), archive.size());
    EXPECT_EQ(downloaded.last().at(1).toLongLong(), archive.size());

    FolderTree::Files installed = FolderTree::read(InstalledLessonSet::folder());
    // en/ui.json is checked only by its start because loading adds interface strings to it; the
    // other files must equal newSet exactly, which also shows en/old.json was removed.
    EXPECT_TRUE(installed.take(QStringLiteral("en/ui.json")).startsWith(R"({"app_title":"New set")"));
    FolderTree::Files expected = newSet();
    expected.remove(QStringLiteral("en/ui.json"));
    EXPECT_EQ(installed, expected);
    EXPECT_EQ(LocalizationService::instance().appTitle(), QStringLiteral("New set"));
    EXPECT_EQ(StorageService::instance().getExerciseScore(QStringLiteral("old"), 0), 0);
    EXPECT_FALSE(StorageService::instance().getLocaleOverride().has_value()) << "the override goes with the progress";
    EXPECT_EQ(StorageService::instance().getCustomLessonSetPath(), InstalledLessonSet::folder());
    EXPECT_EQ(LocalizationService::instance().customBasePath(), InstalledLessonSet::folder());
    expectNoDownloadLeft("after success");
}

// One refused download; body takes the fixture so cases needing a real archive can pack it when
// the case runs.
struct RefusedDownload {
    const char* name;
    std::function<QByteArray(LessonInstallationTest&)> body;
    int status;
    QString message;  // the whole message, or its start when it ends in "*"
};

TEST_F(LessonInstallationTest, ABadDownloadKeepsTheSetTheProgressAndThePath)
{
    // The 500 case sends a valid archive, so its status alone must refuse it; an empty body draws
    // the same message as HTML text.
    const QList<RefusedDownload> cases = {
        {"status 404", [](auto&) { return QByteArray("no such lesson"); }, 404,
         kFailed + QStringLiteral("Exception: Failed to download lesson set.")},
        {"status 500 with a ZIP", [](LessonInstallationTest& t) { return t.archiveOf(newSet()); }, 500,
         kFailed + QStringLiteral("Exception: Failed to download lesson set.")},
        {"not a ZIP", [](auto&) { return QByteArray("<html>maintenance</html>"); }, 200,
         kFailed + QStringLiteral("The data is not a ZIP archive")},
        {"empty", [](auto&) { return QByteArray(); }, 200, kFailed + QStringLiteral("The data is not a ZIP archive")},
        {"truncated", [](LessonInstallationTest& t) { return t.archiveOf(newSet()).chopped(200); }, 200,
         kFailed + QStringLiteral("The ZIP archive is truncated or damaged*")},
        {"without en/ui.json",
         [](LessonInstallationTest& t) {
             // Valid Russian files: the set is refused only because en/ui.json is missing.
             return t.archiveOf({{QStringLiteral("ru/ui.json"), "{}"}, {QStringLiteral("ru/a.json"), lessonJson("a")}},
                                "russian");
         },
         200, kFailed + QStringLiteral("Exception: Invalid lesson set: Missing en/ui.json")},
    };
    // The cases run in turn against one installed set, so each check also shows the earlier
    // refusals left nothing behind.
    for (const RefusedDownload& c : cases) {
        const Outcome outcome = install(c.body(*this), c.status);
        EXPECT_FALSE(outcome.installed) << c.name;
        // A trailing "*" is removed and the rest matched as a prefix, since only the start of the
        // truncated case's message is fixed here.
        if (c.message.endsWith(QLatin1Char('*')))
            EXPECT_TRUE(outcome.message.startsWith(c.message.chopped(1))) << c.name << ": " << outcome.message.toStdString();
        else
            EXPECT_EQ(outcome.message, c.message) << c.name;
        expectOldSetKept(c.name);
    }
}

// Apart from the others: unpacking up to the limit takes a few seconds.
TEST_F(LessonInstallationTest, ABombIsRefusedAtTheLimitAndChangesNothing)
{
    // 300 MiB of zeros, written in chunks and lightly compressed so that making it is quick.
    const Outcome outcome = install(zipOf(QStringLiteral(
        "add('en/ui.json', b'{}')\nz.compresslevel = 1\nchunk = bytes(1024 * 1024)\n"
        "with z.open('en/zeros.bin', 'w', force_zip64=True) as f:\n    for i in range(300):\n        f.write(chunk)")));
    EXPECT_FALSE(outcome.installed);
    // Only the start is checked; the text after "larger than" is not fixed here, and the entry
    // named is the 300 MiB one.
    EXPECT_TRUE(outcome.message.startsWith(kFailed + QStringLiteral("The entry \"en/zeros.bin\" of the ZIP archive is larger than")))
        << outcome.message.toStdString();
    expectOldSetKept("a bomb");
}

TEST_F(LessonInstallationTest, HostileNamesAreNotWrittenOutsideTheLessonSetsFolder)
{
    // Two valid files plus five entries aimed outside the folder: one and two levels up, an
    // absolute path, a symbolic-link entry (Unix mode 0o120777) and a backslash path; the install
    // must still succeed, so such entries are dropped rather than refusing the archive.
    const Outcome outcome = install(zipOf(QStringLiteral(
        "add('en/ui.json', b'{}')\n"
        "add('en/a.json', b'{\"lesson_id\":\"a\",\"lesson_name\":\"A\",\"sort_order\":1,\"exercises\":[]}')\n"
        "add('../escaped.txt', b'x')\nadd('../../escaped.txt', b'x')\nadd('/tmp/absolute-escape.txt', b'x')\n"
        "add('en/link', b'/etc/passwd', 0o120777)\nadd('en\\\\..\\\\..\\\\backslash.txt', b'x')")));
    EXPECT_TRUE(outcome.installed) << outcome.message.toStdString();
    EXPECT_EQ(QDir(environment.documents()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("lessonsets")});
    EXPECT_FALSE(QFileInfo::exists(QDir(environment.root()).filePath(QStringLiteral("escaped.txt"))));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/absolute-escape.txt")));
    // Folders are listed with a trailing slash; en/link and the backslash name must not be
    // installed.
    EXPECT_EQ(FolderTree::listEverything(InstalledLessonSet::folder()),
              (QStringList{QStringLiteral("en/"), QStringLiteral("en/a.json"), QStringLiteral("en/ui.json")}));
}

TEST_F(LessonInstallationTest, CancellingOrLeavingADownloadChangesNothing)
{
    // The server takes the request but never replies, so the download runs until cancelled or its
    // owner goes.
    server.setMode(LocalHttpServer::Mode::NeverAnswer);
    LessonSetInstallation* running = nullptr;
    std::optional<Outcome> outcome;
    running = LessonInstallationService::installLessonSet(
        &context, address("lessonsets/public/en/x.lessonsets.zip"),
        [&](bool installed, const QString& message) { outcome = Outcome{installed, message}; });
    QSignalSpy received(&server, &LocalHttpServer::requestReceived);
    // Cancelling only once the request has arrived makes cancel act on a running download.
    ASSERT_TRUE(received.wait(5000));
    EXPECT_TRUE(running->isRunning());
    running->cancel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 5000));
    EXPECT_FALSE(outcome->installed);
    EXPECT_EQ(outcome->message, QStringLiteral("Download cancelled."));
    expectOldSetKept("cancelled");

    // The screen goes while the download runs: nobody is told, nothing changes.
    outcome.reset();
    {
        // Destroyed at the end of this block while its request is still open.
        QObject screen;
        LessonInstallationService::installLessonSet(
            &screen, address("lessonsets/public/en/x.lessonsets.zip"),
            [&](bool installed, const QString& message) { outcome = Outcome{installed, message}; });
        ASSERT_TRUE(received.wait(5000));
    }
    // Every connection closing shows that losing the owner aborted the request; the short wait
    // gives any late callback time to arrive before checking none did.
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.openConnectionCount() == 0; }, 5000));
    QTest::qWait(50);
    EXPECT_FALSE(outcome.has_value());
    expectOldSetKept("screen gone");
}

TEST_F(LessonInstallationTest, NoServerAtAllIsReportedWithTheClientsError)
{
    // The probe takes a free local port and closes it, so nothing listens there and the connect is
    // refused at once instead of timing out.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 closedPort = probe.serverPort();
    probe.close();
    const Outcome outcome = installFrom(QUrl(QStringLiteral("http://127.0.0.1:%1/lessonsets/x.lessonsets.zip").arg(closedPort)));
    EXPECT_FALSE(outcome.installed);
    EXPECT_TRUE(outcome.message.startsWith(kFailed + QStringLiteral("Connection refused"))) << outcome.message.toStdString();
    expectOldSetKept("no server");
}

// Trusts one more certificate for the life of the guard, as if an authority had signed it.
class TrustedForTheTest {
public:
    // Saves the process-wide default, makes a copy with the certificate added to its CA list the
    // default, and the destructor restores the saved one; copying is deleted so the restore
    // happens only once.
    explicit TrustedForTheTest(const QSslCertificate& certificate) : original_(QSslConfiguration::defaultConfiguration())
    {
        QSslConfiguration trusting = original_;
        trusting.addCaCertificate(certificate);
        QSslConfiguration::setDefaultConfiguration(trusting);
    }
    ~TrustedForTheTest() { QSslConfiguration::setDefaultConfiguration(original_); }
    TrustedForTheTest(const TrustedForTheTest&) = delete;
    TrustedForTheTest& operator=(const TrustedForTheTest&) = delete;

private:
    QSslConfiguration original_;
};

TEST_F(LessonInstallationTest, HttpsKeepsItsCertificateChecksAndIsNeverLedToHttp)
{
    LocalHttpsServer secure;
    const QUrl address(secure.url().toString() + QStringLiteral("lessonsets/private/k1.lessonsets.zip"));
    const QByteArray archive = archiveOf(newSet());
    secure.setResponse(200, archive);

    // Before the guard the server's certificate is not trusted, so the install must fail with an
    // SSL error before any request is sent.
    const Outcome untrusted = installFrom(address);
    EXPECT_FALSE(untrusted.installed);
    EXPECT_TRUE(untrusted.message.contains(QStringLiteral("SSL"))) << untrusted.message.toStdString();
    EXPECT_TRUE(secure.paths().isEmpty()) << "nothing is asked over a connection that is not trusted";
    expectOldSetKept("untrusted certificate");

    // Lives to the end of the test, so every install below runs with the certificate trusted.
    const TrustedForTheTest trusted(secure.certificate());
    // The client keeps connections to a host together with the configuration they were made with.
    MyHttpOverrides::client().clearConnectionCache();
    server.setResponse(200, archive, "application/zip");
    // Redirects to the plain HTTP server, which holds a valid archive, so a refusal here is due to
    // the redirect and not to the body.
    secure.setResponse(302, QByteArray(), {{"Location", server.url().toString().toUtf8() + "k1.lessonsets.zip"}});
    const Outcome redirected = installFrom(address);
    EXPECT_FALSE(redirected.installed);
    EXPECT_EQ(secure.paths(), QList<QByteArray>{"/lessonsets/private/k1.lessonsets.zip"});
    EXPECT_TRUE(server.requests().isEmpty()) << "the redirect to http is not followed";
    expectOldSetKept("redirect to http");

    // The same server, trusted and answering itself, is installed from: the checks above were real.
    secure.setResponse(200, archive);
    EXPECT_TRUE(installFrom(address).installed);
    // No TLS connection may outlive the test in the shared client.
    MyHttpOverrides::client().clearConnectionCache();
}

}  // namespace
