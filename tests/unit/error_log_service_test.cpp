/*
 * Tests ErrorLogService, a single process-wide instance that appends error lines to the file given
 * by setLogPath, reads them back and clears them. Its Capture collects the entries logged on the
 * thread that created it. The instance outlives each test, so the fixture resets it before and
 * after each one. A temporary folder gives every test a new file path that does not exist yet.
 */
#include "services/error_log_service.h"

#include <QFile>
#include <QTemporaryDir>
#include <thread>
#include <gtest/gtest.h>

namespace {
class ErrorLogServiceTest : public ::testing::Test {
protected:
    void SetUp() override { ErrorLogService::instance().resetForTests(); }
    void TearDown() override { ErrorLogService::instance().resetForTests(); }

    // The path lies inside the temporary folder, which is removed together with the fixture.
    QString logPath() const { return folder.filePath(QStringLiteral("errors.txt")); }
    QByteArray fileContent() const
    {
        QFile file(logPath());
        // A missing or unreadable file reads as empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    ErrorLogService& log = ErrorLogService::instance();
};

TEST_F(ErrorLogServiceTest, DoesNothingBeforeThePathIsSet)
{
    // Before a path is set, logging and clearing both do nothing and no file is created.
    log.logError(QStringLiteral("lost"));
    log.clearErrors();
    EXPECT_TRUE(log.getErrors().isEmpty());
    EXPECT_FALSE(QFile::exists(logPath()));
}

TEST_F(ErrorLogServiceTest, AppendsEntriesInCallOrderAndCreatesTheFile)
{
    log.setLogPath(logPath());
    log.logError(QStringLiteral("first"));
    log.logError(QStringLiteral("second ü"));
    // Each entry is written as UTF-8 and ends in a newline, so "ü" becomes the two bytes C3 BC.
    EXPECT_EQ(fileContent(), QByteArray("first\nsecond \xC3\xBC\n"));
    EXPECT_EQ(log.getErrors(), (QStringList{QStringLiteral("first"), QStringLiteral("second ü")}));
}

TEST_F(ErrorLogServiceTest, ReadingDropsEmptyLinesAndSplitsMultiLineEntries)
{
    log.setLogPath(logPath());
    QFile file(logPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Writing the file directly shows that getErrors reads the file itself: the blank line is
    // dropped, and the two-line entry comes back as two entries.
    file.write("one\n\ntwo\n");
    file.close();
    log.logError(QStringLiteral("three\nfour"));
    EXPECT_EQ(log.getErrors(), (QStringList{QStringLiteral("one"), QStringLiteral("two"),
                                            QStringLiteral("three"), QStringLiteral("four")}));
}

TEST_F(ErrorLogServiceTest, ClearEmptiesAnExistingFileAndCreatesNoMissingOne)
{
    log.setLogPath(logPath());
    // Clearing without a file creates none; once a file exists, clearing leaves it in place but
    // empty.
    log.clearErrors();
    EXPECT_FALSE(QFile::exists(logPath()));
    log.logError(QStringLiteral("entry"));
    log.clearErrors();
    EXPECT_TRUE(QFile::exists(logPath()));
    EXPECT_TRUE(fileContent().isEmpty());
    EXPECT_TRUE(log.getErrors().isEmpty());
}
}  // namespace

namespace {
// A Capture belongs to its thread and can nest. The inner one holds only its own entry, and the
// outer one misses the entry logged while the inner one existed. Captured entries never reach the
// file, while the main thread's entry, logged after the join, does.
TEST_F(ErrorLogServiceTest, ACaptureHoldsItsThreadsEntriesAndNoOtherThreads)
{
    log.setLogPath(logPath());
    QStringList captured;
    std::thread worker([&] {
        ErrorLogService::Capture capture;
        ErrorLogService::instance().logError(QStringLiteral("from the worker"));
        {
            ErrorLogService::Capture inner;
            ErrorLogService::instance().logError(QStringLiteral("inner"));
            EXPECT_EQ(inner.entries(), QStringList{QStringLiteral("inner")});
        }
        ErrorLogService::instance().logError(QStringLiteral("after the inner one"));
        captured = capture.takeEntries();
    });
    worker.join();
    log.logError(QStringLiteral("from the main thread"));
    EXPECT_EQ(captured, (QStringList{QStringLiteral("from the worker"), QStringLiteral("after the inner one")}));
    EXPECT_EQ(fileContent(), QByteArray("from the main thread\n"));
}
}  // namespace
