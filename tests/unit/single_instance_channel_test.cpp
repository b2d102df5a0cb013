// The hand-over of a file from a new start to the running copy, over a real local socket.
#include "services/single_instance_channel.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
class SingleInstanceChannelTest : public ::testing::Test {
protected:
    // Lives in the fixture's temporary folder, so each test starts with no socket file at this
    // path.
    QString socketPath() const { return folder.filePath(QStringLiteral("quillpad.socket")); }

    // A new start's hand-over, run on a thread of its own while this thread serves the socket.
    bool handOverFromAnotherStart(const QString& path)
    {
        bool taken = false;
        const QString socket = socketPath();
        std::unique_ptr<QThread> start(QThread::create([&taken, socket, path] {
            // The client channel is built and used on the other thread, so its socket belongs to
            // that thread.
            taken = SingleInstanceChannel(socket).handOver(path);
        }));
        start->start();
        // taken is captured by reference, so it may only be read after the thread ends. qWait
        // keeps this thread's event loop turning so the listening channel can accept and answer
        // meanwhile.
        while (!start->wait(QDeadlineTimer(0)))
            QTest::qWait(5);
        return taken;
    }

    // Sends raw bytes as a broken or hostile client would; returns what came back before the
    // running copy hung up.
    QByteArray sendRaw(const QByteArray& bytes)
    {
        QLocalSocket socket;
        socket.connectToServer(socketPath());
        if (!socket.waitForConnected(1000)) {
            ADD_FAILURE() << "no connection";
            return {};
        }
        socket.write(bytes);
        socket.flush();
        QByteArray answer;
        QElapsedTimer clock;
        clock.start();
        // Reads until the running copy closes the connection or two seconds pass, with qWait
        // letting the socket process events between reads.
        while (socket.state() != QLocalSocket::UnconnectedState && clock.elapsed() < 2000) {
            QTest::qWait(5);
            answer += socket.readAll();
        }
        EXPECT_EQ(socket.state(), QLocalSocket::UnconnectedState) << "the running copy hangs up";
        // Bytes that arrived together with the disconnect are picked up by the final read.
        return answer + socket.readAll();
    }

    // Holds the socket file; QTemporaryDir removes the folder and its contents when the fixture is
    // destroyed.
    QTemporaryDir folder;
};

TEST_F(SingleInstanceChannelTest, HandsAPathToTheRunningCopy)
{
    SingleInstanceChannel running(socketPath());
    ASSERT_TRUE(running.listen());
    QSignalSpy received(&running, &SingleInstanceChannel::fileReceived);

    // Spaces and non-ASCII letters must pass through the hand-over unchanged.
    const QString path = QStringLiteral("/home/learner/Downloads/Cours de français ü.lessonsets.zip");
    EXPECT_TRUE(handOverFromAnotherStart(path));

    // Exactly one fileReceived, whose first argument is the path as sent.
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.first().first().toString(), path);
}

TEST_F(SingleInstanceChannelTest, TakesNothingButOneCleanAbsolutePath)
{
    SingleInstanceChannel running(socketPath());
    ASSERT_TRUE(running.listen());
    QSignalSpy received(&running, &SingleInstanceChannel::fileReceived);

    const struct {
        const char* what;
        QByteArray message;
    } refused[] = {
        {"a relative path", "course.lessonsets.zip\n"},
        {"a path that climbs", "/home/learner/../other/course.lessonsets.zip\n"},
        {"a control character", "/tmp/course\x1b[2J.lessonsets.zip\n"},
        {"two paths", "/tmp/a.lessonsets.zip\n/tmp/b.lessonsets.zip\n"},
        {"a command after the path", "/tmp/a.lessonsets.zip\nquit\n"},
        {"invalid UTF-8", "/tmp/\xff\xfe.lessonsets.zip\n"},
        {"an empty line", "\n"},
        {"more than the limit without a newline", QByteArray(SingleInstanceChannel::kMaxMessageBytes + 10, 'a')},
        {"a path beyond the limit", '/' + QByteArray(SingleInstanceChannel::kMaxMessageBytes, 'a') + '\n'},
    };
    // Each refused message must get no answer at all and a hang-up. The check after the loop shows
    // the refusals leave the channel still accepting a valid path, answered with OK and a newline.
    for (const auto& c : refused)
        EXPECT_EQ(sendRaw(c.message), QByteArray()) << c.what;
    EXPECT_EQ(received.size(), 0);

    EXPECT_EQ(sendRaw("/tmp/a.lessonsets.zip\n"), QByteArray("OK\n")) << "still taking files";
    EXPECT_EQ(received.size(), 1);
}

TEST_F(SingleInstanceChannelTest, WithoutARunningCopyTheHandOverFails)
{
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(SingleInstanceChannel(socketPath()).handOver(QStringLiteral("/tmp/a.lessonsets.zip")));
    EXPECT_FALSE(SingleInstanceChannel(socketPath()).handOver(QStringLiteral("relative.lessonsets.zip")));
    // The time limit is one kTimeoutMilliseconds, so a hand-over with nothing listening must fail
    // without waiting out the timeout.
    EXPECT_LT(clock.elapsed(), SingleInstanceChannel::kTimeoutMilliseconds) << "no waiting for nobody";
}

TEST_F(SingleInstanceChannelTest, OneCopyListensAndASocketLeftByACrashIsReplaced)
{
    {
        SingleInstanceChannel first(socketPath());
        // Within this block a second channel on the same path is refused while the first keeps
        // listening. The socket file must also grant no group or other read or write access.
        ASSERT_TRUE(first.listen());
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
            | QFileDevice::ReadOther | QFileDevice::WriteOther;
        EXPECT_EQ(QFileInfo(socketPath()).permissions() & others, QFileDevice::Permissions())
            << "only the owner may connect";
        SingleInstanceChannel second(socketPath());
        EXPECT_FALSE(second.listen());
        EXPECT_TRUE(first.isListening());
    }

    // What a crash leaves: a socket file that nobody listens on.
    const int leftOver = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Binding without listening leaves a socket file nobody answers on. The name must fit sun_path
    // with room for the terminating zero, which the value-initialised address supplies.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(socketPath());
    ASSERT_LT(name.size(), static_cast<qsizetype>(sizeof(address.sun_path)));
    std::copy(name.cbegin(), name.cend(), address.sun_path);
    ASSERT_EQ(::bind(leftOver, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(leftOver);
    ASSERT_TRUE(QFileInfo::exists(socketPath()));

    SingleInstanceChannel restarted(socketPath());
    // listen must replace the stale file and then take hand-overs as usual.
    ASSERT_TRUE(restarted.listen());
    QSignalSpy received(&restarted, &SingleInstanceChannel::fileReceived);
    EXPECT_TRUE(handOverFromAnotherStart(QStringLiteral("/tmp/after-crash.lessonsets.zip")));
    EXPECT_EQ(received.size(), 1);
}

TEST_F(SingleInstanceChannelTest, TheSocketLivesOnlyInAPrivateRuntimeFolder)
{
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    const QString runtime = folder.filePath(QStringLiteral("runtime"));
    ASSERT_TRUE(QDir().mkpath(runtime));

    // An owner-only (0700) folder in XDG_RUNTIME_DIR is used directly as the socket's folder.
    ASSERT_TRUE(QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    const std::optional<QString> path = SingleInstanceChannel::defaultSocketPath();
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(QFileInfo(*path).absolutePath(), QFileInfo(runtime).absoluteFilePath());

    const QString open = folder.filePath(QStringLiteral("open"));
    ASSERT_TRUE(QDir().mkpath(open));
    // A folder open to others for read, write and search must never hold the socket.
    ASSERT_TRUE(QFile::setPermissions(open, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(open));
    const std::optional<QString> refused = SingleInstanceChannel::defaultSocketPath();
    // Qt may fall back to a private folder of its own; the open one is never used.
    if (refused) {
        EXPECT_FALSE(refused->startsWith(open)) << refused->toStdString();
    }

    // Restores the variable, or removes it if it was unset, so later tests see the original
    // environment.
    if (saved.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", saved);
}
}  // namespace
