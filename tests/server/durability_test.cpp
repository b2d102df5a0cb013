// What survives a restart and a crash: everything stored stays, and a run killed half-way
// leaves no listed item without its archive and no archive that nobody lists.
#include "server_test_fixture.h"

#include <QDir>
#include <QFile>
#include <QDeadlineTimer>
#include <QThread>

#include <algorithm>
#include <thread>

namespace {

using DurabilityTest = LessonServerTest;

TEST_F(DurabilityTest, ARestartKeepsItemsResultsAndThePort)
{
    const std::string publicCode = shareTypical("ru");
    const std::string privateCode = shareTypical("de", false);
    ASSERT_EQ(postJson("/postexam.php", R"({"studentName":"Olga","lessonName":"L","score":1,"totalScore":2,)"
                                        R"("timeTaken":3,"mistakes":[],"examEmail":"t@example.org"})")
                  .status,
              200);
    const quint16 port = server->port();

    server->restart();
    EXPECT_EQ(server->port(), port);
    EXPECT_EQ(listedCodes("ru"), std::vector<std::string>{publicCode});
    EXPECT_EQ(postJson("/getlessons.php", nlohmann::json{{"code", privateCode}}.dump()).json["directoryType"], "private");
    EXPECT_EQ(get(downloadPath("private", "", privateCode)).status, 200);
    EXPECT_EQ(withdraw(publicCode, "wrong").json["success"], false);
    EXPECT_EQ(withdraw(publicCode, "secret").json["success"], true);
    EXPECT_TRUE(server->runCommand({QStringLiteral("results")}).output.contains(QStringLiteral("Student: Olga")));
}

TEST_F(DurabilityTest, AfterACrashLeftoversAreTidiedUpAtTheNextStart)
{
    const std::string kept = shareTypical("ru");
    const std::string lost = shareTypical("ru");
    server->kill();

    // What a crash can leave: an archive renamed in but never listed, a half-written archive,
    // an upload's scratch folder, and (from a disk mishap) an item whose archive is gone.
    const QDir archives(QDir(server->dataFolder()).filePath(QStringLiteral("archives")));
    ASSERT_TRUE(QFile::copy(archives.filePath(QString::fromStdString(kept) + QStringLiteral(".lessonsets.zip")),
                            archives.filePath(QStringLiteral("abcdefghjk.lessonsets.zip"))));
    FolderTree::write(archives.path(), {{QStringLiteral("mnpqrstvwx.lessonsets.zip.Ab12Cd"), "half"}});
    FolderTree::write(QDir(server->dataFolder()).filePath(QStringLiteral("tmp/upload-x1y2z3/unpacked/ru")),
                      {{QStringLiteral("ui.json"), "{}"}});
    ASSERT_TRUE(QFile::remove(archives.filePath(QString::fromStdString(lost) + QStringLiteral(".lessonsets.zip"))));

    server->start();
    EXPECT_EQ(storedArchives(), QStringList{QString::fromStdString(kept) + QStringLiteral(".lessonsets.zip")});
    EXPECT_TRUE(scratchLeftovers().isEmpty());
    EXPECT_EQ(listedCodes("ru"), std::vector<std::string>{kept});
    EXPECT_EQ(postJson("/getlessons.php", nlohmann::json{{"code", lost}}.dump()).status, 404);
    EXPECT_EQ(get(downloadPath("public", "ru", kept)).status, 200);
    EXPECT_TRUE(server->output().contains(QStringLiteral("2 unlisted archive(s) and 1 item(s) without an archive removed")))
        << server->output().toStdString();
}

TEST_F(DurabilityTest, AServerKilledWhileStoringAnUploadKeepsNothingOfIt)
{
    const std::string kept = shareTypical("ru");
    // An upload big enough to take a while to unpack and pack; the server dies once it is at it.
    FolderTree::Files files = sampleLocale();
    for (int clip = 0; clip < 40; ++clip)
        files.insert(QStringLiteral("audio/clip%1.mp3").arg(clip), QByteArray(200 * 1024, static_cast<char>(clip)));
    ShareRequest request = ShareRequest::typical(scratch.path());
    request.lessonZip = packLocale(scratch.path(), files);
    std::thread upload([&] { client()->Post("/upload.php", request.items()); });
    const QDir work(QDir(server->dataFolder()).filePath(QStringLiteral("tmp")));
    QDeadlineTimer deadline(20000);
    while (work.entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty() && !deadline.hasExpired())
        QThread::usleep(200);
    server->kill();
    upload.join();

    server->start();
    EXPECT_TRUE(scratchLeftovers().isEmpty());
    // Whatever point the upload had reached, only whole, listed items remain.
    const std::vector<std::string> listed = listedCodes("");
    QStringList expectedArchives;
    for (const std::string& code : listed) {
        expectedArchives.append(QString::fromStdString(code) + QStringLiteral(".lessonsets.zip"));
        EXPECT_EQ(get(downloadPath("public", "ru", code)).status, 200);
    }
    expectedArchives.sort();
    QStringList archives = storedArchives();
    archives.sort();
    EXPECT_EQ(archives, expectedArchives);
    EXPECT_NE(std::find(listed.begin(), listed.end(), kept), listed.end());
}

TEST_F(DurabilityTest, ASecondServerOnTheSameDataFolderIsRefused)
{
    LessonServerProcess second({}, server->dataFolder(), false);
    EXPECT_THROW(second.start(), std::runtime_error);
    EXPECT_TRUE(second.output().contains(QStringLiteral("Another wordwell-server is serving the data folder")))
        << second.output().toStdString();
    EXPECT_TRUE(server->isRunning());
}

}  // namespace
