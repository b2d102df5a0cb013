// What sharing sends: the locale's archive, the exact upload form as a server receives it, the
// delete request, and how the answers are read.
#include "io/lesson_set_archive.h"
#include "services/http_transfer.h"
#include "services/lesson_sharing_service.h"
#include "services/my_http_overrides.h"
#include "support/folder_tree.h"
#include "support/local_http_server.h"
#include "support/multipart_form.h"

#include <QDir>
#include <QFile>
#include <QHttpMultiPart>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace {

// The locale's interface strings. The Cyrillic title checks that non-ASCII text comes through as
// the same UTF-8 bytes, and the salt and hash keys let the locked-copy test show that the password
// data travels unchanged.
const QByteArray kUiStrings = R"({"app_title":"Курс","unlock_password_salt":"c2FsdHNhbHRzYWx0c2FsdA==","unlock_password_hash":"h"})";

// Each test gets its own temporary folder holding a locale folder set/ru, with ui.json and a
// 500-byte audio file, plus an empty scratch folder where buildArchive writes lesson.zip.
class LessonShareArchiveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ASSERT_NO_FATAL_FAILURE stops SetUp if writing the tree failed, so no test runs on a
        // half-built locale.
        ASSERT_NO_FATAL_FAILURE(FolderTree::write(locale(), {{QStringLiteral("ui.json"), kUiStrings},
                                                             {QStringLiteral("audio/hola.mp3"), QByteArray(500, 'm')}}));
        ASSERT_TRUE(QDir().mkpath(scratch()));
    }
    QString locale() const { return folder.filePath(QStringLiteral("set/ru")); }
    QString scratch() const { return folder.filePath(QStringLiteral("scratch")); }
    // Clears the target folder before extracting, so files from an earlier call in the same test
    // cannot mix with this archive's contents; the result maps relative paths to bytes.
    FolderTree::Files unpacked(const QString& archive)
    {
        const QString target = folder.filePath(QStringLiteral("unpacked"));
        QDir(target).removeRecursively();
        QDir().mkpath(target);
        LessonSetArchive::extractFile(archive, target);
        return FolderTree::read(target);
    }

    QTemporaryDir folder;
};

TEST_F(LessonShareArchiveTest, HoldsEveryFileOfTheLocaleUnderItsPathInTheLocale)
{
    // A link inside the locale folder leads outside the set; it must not carry anything along.
    ASSERT_TRUE(QFile::link(folder.path(), QDir(locale()).filePath(QStringLiteral("elsewhere"))));
    // false asks for an unlocked copy, and the archive always lands in the scratch folder as
    // lesson.zip.
    const QString archive = LessonSharingService::buildArchive(locale(), false, scratch());
    EXPECT_EQ(archive, QDir(scratch()).filePath(QStringLiteral("lesson.zip")));
    const FolderTree::Files files = unpacked(archive);
    // Only the two real files appear: neither the symlink nor anything it points to is packed.
    EXPECT_EQ(files.keys(), (QStringList{QStringLiteral("audio/hola.mp3"), QStringLiteral("ui.json")}));
    EXPECT_EQ(files.value(QStringLiteral("ui.json")), kUiStrings);
}

TEST_F(LessonShareArchiveTest, ALockedCopyHidesExportWhileTheAuthorsFileStaysAsItWas)
{
    // true asks for a locked copy, which adds hide_export to the copy's ui.json.
    const QString archive = LessonSharingService::buildArchive(locale(), true, scratch());
    const QByteArray shared = unpacked(archive).value(QStringLiteral("ui.json"));
    EXPECT_EQ(shared, QByteArray(R"({"app_title":"Курс","unlock_password_salt":"c2FsdHNhbHRzYWx0c2FsdA==",)"
                                 R"("unlock_password_hash":"h","hide_export":true})"))
        << "keys keep their order, the password travels with the copy";
    // The author's own ui.json is still byte-equal to kUiStrings, so the lock is applied only to
    // the copy in the archive.
    EXPECT_EQ(FolderTree::readBytes(QDir(locale()).filePath(QStringLiteral("ui.json"))), kUiStrings);

    // An already locked or unlocked set ends up locked all the same.
    QFile::remove(QDir(locale()).filePath(QStringLiteral("ui.json")));
    // An existing hide_export key is overwritten where it stands (still first) and not appended a
    // second time.
    ASSERT_NO_FATAL_FAILURE(FolderTree::write(locale(), {{QStringLiteral("ui.json"), R"({"hide_export":false,"a":1})"}}));
    // The scratch folder is emptied so that an old lesson.zip cannot satisfy the next check.
    QDir(scratch()).removeRecursively();
    QDir().mkpath(scratch());
    EXPECT_EQ(unpacked(LessonSharingService::buildArchive(locale(), true, scratch())).value(QStringLiteral("ui.json")),
              QByteArray(R"({"hide_export":true,"a":1})"));
}

TEST_F(LessonShareArchiveTest, ALockWithoutInterfaceStringsLocksNothingAndABrokenOneIsAnError)
{
    QFile::remove(QDir(locale()).filePath(QStringLiteral("ui.json")));
    const QString archive = LessonSharingService::buildArchive(locale(), true, scratch());
    // Without ui.json there is nothing to lock, and the archive holds only the audio file.
    EXPECT_EQ(unpacked(archive).keys(), QStringList{QStringLiteral("audio/hola.mp3")});

    // "[1,2" is not valid JSON, so the lock cannot be written into it.
    ASSERT_NO_FATAL_FAILURE(FolderTree::write(locale(), {{QStringLiteral("ui.json"), "[1,2"}}));
    QDir(scratch()).removeRecursively();
    QDir().mkpath(scratch());
    // A locked share of unreadable strings must throw, not produce an archive.
    EXPECT_ANY_THROW(LessonSharingService::buildArchive(locale(), true, scratch()));
}

class UploadFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // MyHttpOverrides::install() runs before any transfer is made in the test.
        MyHttpOverrides::install();
        archive = folder.filePath(QStringLiteral("lesson.zip"));
        QFile file(archive);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(archiveBytes);
    }

    // Sends the form to the test server and returns its parts as the server reads them.
    QList<MultipartForm::Part> send(const LessonSharingService::ShareForm& form)
    {
        // The canned success answer lets the transfer finish; only the request that the server
        // recorded is examined.
        server.setResponse(200, R"({"success":true,"code":"c0de"})", "application/json");
        HttpTransfer transfer;
        QSignalSpy finished(&transfer, &HttpTransfer::finished);
        transfer.postMultipart(QUrl(server.url().toString() + QStringLiteral("upload.php")),
                               LessonSharingService::uploadForm(form, archive));
        // Waits at most 10 s for the transfer to finish.
        EXPECT_TRUE(finished.wait(10000));
        // With no request recorded it returns an empty list, so the caller's checks fail on the
        // names instead of reading past the end of the request list.
        if (server.requests().isEmpty())
            return {};
        const LocalHttpServer::Request& request = server.requests().last();
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, "/upload.php");
        // The body is split with the boundary taken from the Content-Type header, exactly as a
        // receiving server would split it.
        return MultipartForm::parse(request.header("Content-Type"), request.body);
    }

    QTemporaryDir folder;
    QString archive;
    // The bytes contain a CRLF followed by a line that looks like a boundary, an embedded NUL and
    // a 0xff byte, so the file part must be carried byte for byte.
    static constexpr char kArchive[] = "PK\x03\x04 and more\r\n--not a boundary\x00\xff";
    // sizeof minus one drops only the literal's terminating NUL and keeps the embedded one.
    const QByteArray archiveBytes = QByteArray(kArchive, sizeof(kArchive) - 1);
    LocalHttpServer server;
};

// Leading and trailing spaces, quotes, a newline and an ampersand are all sent exactly as typed,
// with no trimming or escaping, and an empty website is still sent as an empty field.
TEST_F(UploadFormTest, SendsTheFieldsInOrderAsTypedAndTheArchiveAsAFile)
{
    LessonSharingService::ShareForm form;
    form.language = QStringLiteral("ru");
    form.authorName = QStringLiteral(" Анна \"A\" ");
    form.email = QStringLiteral("anna@example.org ");
    form.website = QString();
    form.shortDescription = QStringLiteral("Line one\nline two");
    form.deletePassword = QStringLiteral("s3cret & more");
    form.isPublic = true;
    form.photoBase64 = QStringLiteral("iVBORw0KGgo=");
    const QList<MultipartForm::Part> parts = send(form);
    ASSERT_EQ(MultipartForm::names(parts),
              (QList<QByteArray>{"language", "authorName", "email", "website", "shortDescription", "deletePassword",
                                 "isPublic", "photoBase64", "lessonZip"}));
    // The expected values follow the same order as the names; the loop checks only these eight
    // text fields, none of which may carry a file name.
    const QList<QByteArray> values = {"ru", QStringLiteral(" Анна \"A\" ").toUtf8(), "anna@example.org ", "",
                                      "Line one\nline two", "s3cret & more", "true", "iVBORw0KGgo="};
    for (int i = 0; i < values.size(); ++i) {
        EXPECT_EQ(parts[i].body, values[i]) << parts[i].name.toStdString();
        EXPECT_FALSE(parts[i].fileName.has_value()) << parts[i].name.toStdString();
    }
    // The archive is the last part, sent as a file named lesson.zip with a generic binary content
    // type.
    EXPECT_EQ(parts.last().fileName, QByteArray("lesson.zip"));
    EXPECT_EQ(parts.last().contentType, "application/octet-stream");
    EXPECT_EQ(parts.last().body, archiveBytes);
}

// A default form has isPublic false and no photo, so the photo field is left out entirely, not
// sent empty.
TEST_F(UploadFormTest, APrivateShareWithoutAPhotoSendsFalseAndNoPhotoField)
{
    LessonSharingService::ShareForm form;
    form.language = QStringLiteral("en");
    form.email = QStringLiteral("a@b.c");
    const QList<MultipartForm::Part> parts = send(form);
    EXPECT_EQ(MultipartForm::names(parts),
              (QList<QByteArray>{"language", "authorName", "email", "website", "shortDescription", "deletePassword",
                                 "isPublic", "lessonZip"}));
    ASSERT_EQ(parts.size(), 8);
    // Index 6 is isPublic in the field order above.
    EXPECT_EQ(parts[6].body, "false");
}

TEST(LessonSharingRequestTest, DeleteIsFormEncodedAndAddressesLieUnderTheBaseUrl)
{
    // Each value is percent-encoded as UTF-8. For example, space becomes %20, & becomes %26, =
    // becomes %3D, ä (bytes C3 A4) becomes %C3%A4, + becomes %2B and / becomes %2F; the two fields
    // are joined with &.
    EXPECT_EQ(LessonSharingService::deleteRequest(QStringLiteral("ab 12&x=1"), QStringLiteral("pä+ss/word")),
              QByteArray("code=ab%2012%26x%3D1&deletePassword=p%C3%A4%2Bss%2Fword"));
    // The base URL comes from the environment; each address appends its file name after a slash,
    // even though the base ends without one.
    qputenv("QUILLPAD_LESSON_SERVER_URL", "https://lessons.example.org/x");
    EXPECT_EQ(LessonSharingService::uploadAddress().toString(), QStringLiteral("https://lessons.example.org/x/upload.php"));
    EXPECT_EQ(LessonSharingService::deleteAddress().toString(), QStringLiteral("https://lessons.example.org/x/delete.php"));
    EXPECT_EQ(LessonSharingService::termsAddress().toString(), QStringLiteral("https://lessons.example.org/x/tos.txt"));
    EXPECT_EQ(LessonSharingService::privacyAddress().toString(), QStringLiteral("https://lessons.example.org/x/privacy.txt"));
    // Unsetting the variable keeps the override from reaching later tests.
    qunsetenv("QUILLPAD_LESSON_SERVER_URL");
}

TEST(LessonSharingAnswerTest, UploadAndDeleteAnswersAreReadStrictly)
{
    const LessonSharingService::Answer shared = LessonSharingService::readUploadAnswer(R"({"success":true,"code":"k3y","message":"Shared."})");
    EXPECT_TRUE(shared.success);
    EXPECT_EQ(shared.code, QStringLiteral("k3y"));
    const LessonSharingService::Answer refused =
        LessonSharingService::readUploadAnswer(R"({"success":false,"message":"The field \"email\" is empty."})");
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(refused.message, QStringLiteral("The field \"email\" is empty."));
    const LessonSharingService::Answer deleted = LessonSharingService::readDeleteAnswer(R"({"success":true,"message":"Lesson deleted."})");
    EXPECT_TRUE(deleted.success);
    EXPECT_EQ(deleted.message, QStringLiteral("Lesson deleted."));

    // The readers must reject all of these: text that is not JSON, an array, success given as a
    // string, a missing success, and success given as the number 1.
    for (const QByteArray& broken : {QByteArray("<html>"), QByteArray("[]"), QByteArray(R"({"success":"true","code":"a"})"),
                                     QByteArray(R"({"code":"a"})"), QByteArray(R"({"success":1})")}) {
        EXPECT_ANY_THROW(LessonSharingService::readUploadAnswer(broken)) << broken.toStdString();
        EXPECT_ANY_THROW(LessonSharingService::readDeleteAnswer(broken)) << broken.toStdString();
    }
    // Only the upload reader requires a code when success is true.
    EXPECT_ANY_THROW(LessonSharingService::readUploadAnswer(R"({"success":true})")) << "a share needs its code";
    // The code must be a JSON string; a number is refused.
    EXPECT_ANY_THROW(LessonSharingService::readUploadAnswer(R"({"success":true,"code":7})"));
}

}  // namespace
