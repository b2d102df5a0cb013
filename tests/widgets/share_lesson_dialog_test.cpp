// The share dialog on its own, opened as the lesson set editor opens it, against a real HTTP
// server on 127.0.0.1 that records what arrives: the form's checks, the exact upload, the
// server's answers, the photo and the legal texts.
#include "io/lesson_set_archive.h"
#include "screens/editor/share_code_dialog.h"
#include "screens/editor/share_lesson_dialog.h"
#include "screens/editor/url_content_dialog.h"
#include "services/http_transfer.h"
#include "services/localization_service.h"
#include "services/my_http_overrides.h"
#include "services/storage_service.h"
#include "support/folder_tree.h"
#include "support/lesson_set_builder.h"
#include "support/local_http_server.h"
#include "support/multipart_form.h"
#include "support/test_environment.h"
#include "widgets/busy_dialog.h"
#include "widgets/form_field.h"
#include "widgets/message_bar.h"
#include "widgets/switch_row.h"
#include "widgets/toggle_switch.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Kept as a constant because the lock test compares the file on disk to these exact bytes after an
// upload.
const QByteArray kRussianStrings = R"({"app_title":"Русский курс","teaching":"es-ES"})";

class ShareLessonDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        environment.initServices();
        MyHttpOverrides::install();
        // The dialog reads the lesson server address from this variable, so uploads and legal
        // texts reach the local server; TearDown removes it again.
        qputenv("QUILLPAD_LESSON_SERVER_URL", server.url().toString().toUtf8());
        // Default answer is a successful share with code x7k2m9; tests that need refusals or
        // failures replace it.
        server.setResponse(200, R"({"success":true,"code":"x7k2m9","message":"Shared."})", "application/json");
        // The ru locale also gets a file in a subfolder, so the upload test can check that nested
        // files are packed with paths relative to the locale folder.
        LessonSetBuilder(root())
            .uiJson(QStringLiteral("en"), R"({"app_title":"Course"})")
            .lesson(QStringLiteral("en"), QStringLiteral("e1"), 1)
            .uiJson(QStringLiteral("ru"), kRussianStrings)
            .lesson(QStringLiteral("ru"), QStringLiteral("r1"), 1)
            .file(QStringLiteral("ru/audio/hola.mp3"), QByteArray(400, 'm'));
        StorageService::instance().setCustomLessonSetPath(root());
        LocalizationService::instance().load(root());
        // The dialog is parented to this plain widget, and its height bounds the dialog's height,
        // which the scrolling test varies.
        screen.resize(800, 700);
        screen.show();
    }
    void TearDown() override { qunsetenv("QUILLPAD_LESSON_SERVER_URL"); }

    QString root() const { return QDir(environment.documents()).filePath(QStringLiteral("lessonsets")); }

    // Defaults to ru; other codes let tests open the dialog for a missing locale or one that is a
    // path.
    ShareLessonDialog* open(const QString& language = QStringLiteral("ru"))
    {
        auto* dialog = new ShareLessonDialog(language, &screen);
        dialog->open();
        return dialog;
    }
    // The form as a user fills it for a share that passes every check.
    static void fill(ShareLessonDialog* dialog)
    {
        dialog->authorNameField()->setText(QStringLiteral("Анна"));
        dialog->emailField()->setText(QStringLiteral("anna@example.org"));
        dialog->termsSwitch()->setChecked(true);
    }
    // Presses "Share" and waits until the upload has ended.
    void share(ShareLessonDialog* dialog)
    {
        QTest::mouseClick(dialog->shareButton(), Qt::LeftButton);
        // Waits on isSharing rather than on the server, so a refusal that never starts an upload
        // returns at once; the extra 20 ms lets queued UI updates such as the message bar land.
        EXPECT_TRUE(QTest::qWaitFor([dialog] { return !dialog->isSharing(); }, 10000));
        QTest::qWait(20);
    }
    QString message() const
    {
        const MessageBar* bar = MessageBar::current(&screen);
        return bar ? bar->text() : QString();
    }
    // Counts only visible BusyDialogs under the screen, so one that is hidden but not yet deleted
    // does not count as progress shown.
    bool progressShown() const
    {
        for (BusyDialog* busy : screen.findChildren<BusyDialog*>()) {
            if (busy->isVisible())
                return true;
        }
        return false;
    }
    // Parses the last request's body with the boundary from its own Content-Type header; empty
    // when nothing reached the server.
    QList<MultipartForm::Part> uploaded() const
    {
        if (server.requests().isEmpty())
            return {};
        const LocalHttpServer::Request& request = server.requests().last();
        return MultipartForm::parse(request.header("Content-Type"), request.body);
    }
    // The files of the uploaded archive.
    FolderTree::Files uploadedArchive()
    {
        const QList<MultipartForm::Part> parts = uploaded();
        if (parts.isEmpty())
            return {};
        QTemporaryDir folder;
        LessonSetArchive::extract(parts.last().body, folder.path());
        return FolderTree::read(folder.path());
    }
    // Export folders left in the temporary directory, matched by the lesson_export_ prefix and
    // including hidden entries; tests expect none after a success, a refusal or a failure.
    QStringList leftoverExports() const
    {
        return QDir(environment.temporary()).entryList({QStringLiteral("lesson_export_*")}, QDir::AllEntries | QDir::Hidden);
    }

    TestEnvironment environment;
    LocalHttpServer server;
    // Last member, so by C++ member order it is destroyed first, taking its child dialogs with it
    // before the server and environment go.
    QWidget screen;
};

// The empty email is caught at the field itself, before the terms check, so no message bar appears
// and after 50 ms still no request has arrived.
TEST_F(ShareLessonDialogTest, AnEmptyEmailIsShownUnderTheFieldAndNothingElseHappens)
{
    ShareLessonDialog* dialog = open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Share Lesson"));
    QTest::mouseClick(dialog->shareButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->emailField()->error(), QStringLiteral("Please enter your email"));
    EXPECT_EQ(message(), QString()) << "not even the terms are mentioned";
    EXPECT_FALSE(progressShown());
    QTest::qWait(50);
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(ShareLessonDialogTest, TheFormScrollsInASmallWindowSoThatItsButtonsStayInSight)
{
    // At 900 px the whole form fits; at 600 px its content is taller than its viewport and
    // scrolls. In both the dialog stays at least 48 px shorter than the window, e.g. at most 552
    // px, with Share inside it.
    for (const QSize window : {QSize(1280, 900), QSize(800, 600)}) {
        screen.resize(window);
        ShareLessonDialog* dialog = open();
        QTest::qWait(20);
        EXPECT_LE(dialog->height(), window.height() - 48) << window.height();
        // Maps the button's origin into dialog coordinates so its rectangle can be compared with
        // dialog->rect().
        const QRect share(dialog->shareButton()->mapTo(dialog, QPoint(0, 0)), dialog->shareButton()->size());
        EXPECT_TRUE(dialog->rect().contains(share)) << window.height();
        auto* form = dialog->findChild<QWidget*>(QStringLiteral("shareFormContent"));
        // The form content is taller than its parent viewport only when the form scrolls.
        const bool scrolls = form->height() > form->parentWidget()->height();
        EXPECT_EQ(scrolls, window.height() == 600) << "the whole form shows when the window has room";
        dialog->reject();
    }
}

// Each case starts from a form that passes every field check, then breaks one thing; each refusal
// is a message bar, not a field error, and the form keeps what was typed.
TEST_F(ShareLessonDialogTest, RefusalsBeforeSendingAreMessagesAndSendNothing)
{
    struct Case {
        const char* name;
        std::function<void(ShareLessonDialog*)> prepare;
        QString language;
        QString message;
    };
    // root/../lessonsets names the root folder itself, which exists, yet the dialog still reports
    // it as not found, quoting the joined path unresolved.
    const QList<Case> cases = {
        {"terms not accepted", [](ShareLessonDialog* d) { d->termsSwitch()->setChecked(false); }, QStringLiteral("ru"),
         QStringLiteral("You must accept the Policy and Terms of Service.")},
        {"lock without a delete password", [](ShareLessonDialog* d) { d->lockRow()->setChecked(true); }, QStringLiteral("ru"),
         QStringLiteral("You can't lock a lesson without setting a delete password.")},
        {"no such locale folder", [](ShareLessonDialog*) {}, QStringLiteral("fr"),
         QStringLiteral("Lesson directory not found: ") + QDir(root()).filePath(QStringLiteral("fr"))},
        {"a locale that is a path", [](ShareLessonDialog*) {}, QStringLiteral("../lessonsets"),
         QStringLiteral("Lesson directory not found: ") + QDir(root()).filePath(QStringLiteral("../lessonsets"))},
    };
    for (const Case& c : cases) {
        ShareLessonDialog* dialog = open(c.language);
        fill(dialog);
        c.prepare(dialog);
        QTest::mouseClick(dialog->shareButton(), Qt::LeftButton);
        QTest::qWait(20);
        EXPECT_EQ(message(), c.message) << c.name;
        EXPECT_FALSE(progressShown()) << c.name;
        EXPECT_TRUE(dialog->isVisible()) << c.name;
        EXPECT_EQ(dialog->authorNameField()->text(), QStringLiteral("Анна")) << c.name << ": the form keeps its contents";
        dialog->reject();
    }
    // Waits so that a late request from any case would have reached the server before it is
    // checked.
    QTest::qWait(50);
    EXPECT_TRUE(server.requests().isEmpty());
    // No refused share leaves an export folder behind.
    EXPECT_TRUE(leftoverExports().isEmpty());
}

TEST_F(ShareLessonDialogTest, TheBuiltInSetCannotBeShared)
{
    // load(std::nullopt) switches to the built-in set; the dialog refuses it after Share without
    // contacting the server or showing progress.
    LocalizationService::instance().load(std::nullopt);
    ShareLessonDialog* dialog = open(QStringLiteral("en"));
    fill(dialog);
    share(dialog);
    EXPECT_EQ(message(), QStringLiteral("Sharing of bundled lessons is not supported."));
    EXPECT_FALSE(progressShown());
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(ShareLessonDialogTest, UploadsTheLocalesFilesWithTheExactFieldsAndShowsTheCode)
{
    ShareLessonDialog* dialog = open();
    fill(dialog);
    // The surrounding spaces are checked later: the field is sent as typed, without trimming.
    dialog->websiteField()->setText(QStringLiteral(" https://anna.example.org "));
    dialog->shortDescriptionField()->setText(QStringLiteral("Two\nlines"));
    dialog->deletePasswordField()->setText(QStringLiteral("del pw"));
    QSignalSpy shared(dialog, &ShareLessonDialog::shared);
    // The QPointer becomes null once the dialog is deleted, which the end of the test waits for.
    QPointer<ShareLessonDialog> watched(dialog);
    share(dialog);

    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().last().path, "/upload.php");
    const QList<MultipartForm::Part> parts = uploaded();
    // Exact field names in order; with no photo picked there is no photoBase64 part and lessonZip
    // is the eighth.
    ASSERT_EQ(MultipartForm::names(parts),
              (QList<QByteArray>{"language", "authorName", "email", "website", "shortDescription", "deletePassword",
                                 "isPublic", "lessonZip"}))
        << "no photo, no photoBase64 field";
    EXPECT_EQ(parts[0].body, "ru");
    EXPECT_EQ(parts[1].body, QStringLiteral("Анна").toUtf8());
    EXPECT_EQ(parts[3].body, " https://anna.example.org ") << "sent as typed";
    EXPECT_EQ(parts[4].body, "Two\nlines");
    EXPECT_EQ(parts[5].body, "del pw");
    // isPublic is false because the make-public row was left unchecked.
    EXPECT_EQ(parts[6].body, "false");
    EXPECT_EQ(parts[7].fileName, QByteArray("lesson.zip"));
    EXPECT_EQ(parts[7].contentType, "application/octet-stream");
    const FolderTree::Files archive = uploadedArchive();
    // The archive holds the ru folder's contents with paths relative to it, so there is no ru/
    // prefix.
    EXPECT_EQ(archive.keys(), (QStringList{QStringLiteral("audio/hola.mp3"), QStringLiteral("r1.json"), QStringLiteral("ui.json")}));
    // Without a lock the uploaded ui.json is byte-for-byte the file on disk.
    EXPECT_EQ(archive.value(QStringLiteral("ui.json")), FolderTree::readBytes(QDir(root()).filePath(QStringLiteral("ru/ui.json"))));
    EXPECT_TRUE(leftoverExports().isEmpty()) << "the temporary folder is deleted";

    ASSERT_EQ(shared.size(), 1);
    EXPECT_EQ(shared.first().first().toString(), QStringLiteral("x7k2m9"));
    auto* codeDialog = dialog->findChild<ShareCodeDialog*>();
    ASSERT_NE(codeDialog, nullptr);
    EXPECT_EQ(codeDialog->windowTitle(), QStringLiteral("Lesson Shared Successfully"));
    EXPECT_EQ(codeDialog->codeLabel()->text(), QStringLiteral("x7k2m9"));
    // The code label is selectable with the mouse so the code can be copied.
    EXPECT_TRUE(codeDialog->codeLabel()->textInteractionFlags() & Qt::TextSelectableByMouse);
    QTest::mouseClick(codeDialog->findChild<QPushButton*>(QStringLiteral("closeButton")), Qt::LeftButton);
    // Closing the code dialog also closes and deletes the share dialog, which nulls the QPointer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return watched.isNull(); }, 2000)) << "closing the code closes the share dialog";
}

// Locking adds hide_export true to the uploaded ui.json only; the file on disk keeps
// kRussianStrings, so the change is made to the exported copy. isPublic becomes true from the
// make-public row.
TEST_F(ShareLessonDialogTest, ALockedPublicShareCarriesTheLockWhileTheAuthorsStringsStayUnlocked)
{
    ShareLessonDialog* dialog = open();
    fill(dialog);
    dialog->deletePasswordField()->setText(QStringLiteral("pw"));
    dialog->lockRow()->setChecked(true);
    dialog->makePublicRow()->setChecked(true);
    share(dialog);
    const QList<MultipartForm::Part> parts = uploaded();
    ASSERT_EQ(parts.size(), 8);
    EXPECT_EQ(parts[6].body, "true");
    EXPECT_EQ(uploadedArchive().value(QStringLiteral("ui.json")),
              QByteArray(R"({"app_title":"Русский курс","teaching":"es-ES","hide_export":true})"));
    EXPECT_EQ(FolderTree::readBytes(QDir(root()).filePath(QStringLiteral("ru/ui.json"))), kRussianStrings);
}

TEST_F(ShareLessonDialogTest, TheServersRefusalsAndFailuresAreShownAndTheDialogStaysOpen)
{
    struct Case {
        const char* name;
        int status;
        QByteArray body;
        QString message;
    };
    // Server refusals and HTTP error statuses get the Error: prefix, using the message or the
    // status's reason phrase; unreadable answers get An error occurred: . A trailing * means only
    // the text before it is compared.
    const QList<Case> cases = {
        {"refused", 200, R"({"success":false,"message":"The field \"email\" is longer than 254 characters."})",
         QStringLiteral("Error: The field \"email\" is longer than 254 characters.")},
        {"status 500", 500, "{}", QStringLiteral("Error: Internal Server Error")},
        {"unavailable", 503, "", QStringLiteral("Error: Service Unavailable")},
        {"not JSON", 200, "<html>", QStringLiteral("An error occurred: Invalid JSON*")},
        {"success of the wrong type", 200, R"({"success":"yes","code":"a"})",
         QStringLiteral("An error occurred: The lesson server's answer has no \"success\" true or false")},
        {"50 MB", 200, QByteArray(50 * 1024 * 1024, ' '), QStringLiteral("An error occurred: The answer is larger than*")},
    };
    ShareLessonDialog* dialog = open();
    fill(dialog);
    // One dialog serves every case, since it stays open with its fields after each failure.
    for (const Case& c : cases) {
        server.setResponse(c.status, c.body, "application/json");
        share(dialog);
        if (c.message.endsWith(QLatin1Char('*')))
            EXPECT_TRUE(message().startsWith(c.message.chopped(1))) << c.name << ": " << message().toStdString();
        else
            EXPECT_EQ(message(), c.message) << c.name;
        EXPECT_TRUE(dialog->isVisible()) << c.name;
        EXPECT_FALSE(progressShown()) << c.name;
        EXPECT_EQ(dialog->findChild<ShareCodeDialog*>(), nullptr) << c.name;
        EXPECT_EQ(dialog->emailField()->text(), QStringLiteral("anna@example.org")) << c.name;
    }
    // A connection closed without any answer also ends as An error occurred: with some reason.
    server.setMode(LocalHttpServer::Mode::CloseWithoutAnswer);
    share(dialog);
    EXPECT_TRUE(message().startsWith(QStringLiteral("An error occurred: "))) << message().toStdString();

    // A server that never answers ends the wait at the transfer timeout.
    server.setMode(LocalHttpServer::Mode::NeverAnswer);
    // Shortens the transfer timeout to 300 ms so the never-answering server ends the wait quickly;
    // it is reset right after so later tests keep the default.
    HttpTransfer::setTimeoutForTests(300);
    share(dialog);
    HttpTransfer::setTimeoutForTests(std::nullopt);
    EXPECT_EQ(message(), QStringLiteral("An error occurred: The request timed out"));
    EXPECT_FALSE(progressShown());
    EXPECT_TRUE(dialog->isVisible());
    // Even a timed-out upload leaves no export folder behind.
    EXPECT_TRUE(leftoverExports().isEmpty());
}

TEST_F(ShareLessonDialogTest, APickedPictureBecomesAnEightyPixelPngAndAnythingElseChangesNothing)
{
    const QString picture = QDir(environment.root()).filePath(QStringLiteral("me.jpg"));
    QImage image(640, 200, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(picture, "JPG"));
    const QString text = QDir(environment.root()).filePath(QStringLiteral("notes.png"));
    // Named .png so it passes the picker's extension filter but fails to load as an image.
    FolderTree::write(environment.root(), {{QStringLiteral("notes.png"), "not a picture"}});

    ShareLessonDialog* dialog = open();
    auto* check = dialog->findChild<QLabel*>(QStringLiteral("photoCheck"));
    EXPECT_FALSE(check->isVisible());
    // The environment's file picker returns this path on its next use.
    environment.files().nextAnswer = picture;
    QTest::mouseClick(dialog->pickImageButton(), Qt::LeftButton);
    EXPECT_TRUE(environment.files().lastExtensions.contains(QStringLiteral("png")));
    ASSERT_TRUE(dialog->photo().has_value());
    EXPECT_TRUE(check->isVisible());
    // The stored photo is Base64 text, so it is decoded and read back to check the format and
    // size.
    QByteArray png = QByteArray::fromBase64(dialog->photo()->toLatin1());
    QBuffer buffer(&png);
    QImageReader reader(&buffer);
    EXPECT_EQ(reader.format(), "png");
    EXPECT_EQ(reader.read().size(), QSize(80, 80)) << "squeezed to 80 by 80, not cropped";

    const std::optional<QString> kept = dialog->photo();
    // An unreadable file and an empty optional, the latter standing for a cancelled picker.
    for (const std::optional<QString>& answer : {std::optional<QString>(text), std::optional<QString>()}) {
        environment.files().nextAnswer = answer;
        QTest::mouseClick(dialog->pickImageButton(), Qt::LeftButton);
        EXPECT_EQ(dialog->photo(), kept);
        EXPECT_EQ(message(), QString());
    }

    fill(dialog);
    share(dialog);
    const QList<MultipartForm::Part> parts = uploaded();
    // A picked photo adds a ninth part, photoBase64, placed before lessonZip, which moves to the
    // end.
    ASSERT_EQ(parts.size(), 9);
    EXPECT_EQ(parts[7].name, "photoBase64");
    EXPECT_EQ(parts[7].body, kept->toLatin1());
}

TEST_F(ShareLessonDialogTest, TheLegalLinksShowTheServersTexts)
{
    // Only /tos.txt succeeds; every other path, the privacy text among them, gets a 404 whose body
    // is still shown.
    server.setHandler([](const LocalHttpServer::Request& request) -> LocalHttpServer::Response {
        if (request.path == "/tos.txt")
            return {200, "Be kind.\nShare only your own work.", "text/plain; charset=utf-8"};
        return {404, "No privacy text here.", "text/plain"};
    });
    ShareLessonDialog* dialog = open();
    EXPECT_TRUE(dialog->legalText()->text().contains(QStringLiteral(">Policy</a>")));
    EXPECT_EQ(dialog->termsSwitch()->accessibleName(), QStringLiteral("I accept the Policy and Terms of Service"));

    const QList<std::pair<QString, std::pair<QString, QString>>> cases = {
        {QStringLiteral("terms"), {QStringLiteral("Terms of Service"), QStringLiteral("Be kind.\nShare only your own work.")}},
        {QStringLiteral("privacy"), {QStringLiteral("Privacy Policy"), QStringLiteral("No privacy text here.")}},
    };
    for (const auto& [link, expected] : cases) {
        // The legal label's links carry terms or privacy as targets; activating one opens a
        // UrlContentDialog titled for that text.
        Q_EMIT dialog->legalText()->linkActivated(link);
        // The newest dialog is the last child found, since each earlier one was only accepted, not
        // necessarily deleted.
        auto* shown = dialog->findChildren<UrlContentDialog*>().last();
        EXPECT_EQ(shown->windowTitle(), expected.first);
        EXPECT_TRUE(QTest::qWaitFor([shown] { return !shown->isLoading(); }, 5000));
        EXPECT_EQ(shown->textView()->toPlainText(), expected.second) << "shown whatever the status";
        shown->accept();
    }

    // With the connection closed and no answer, loading ends in the failure label instead of text.
    server.setMode(LocalHttpServer::Mode::CloseWithoutAnswer);
    auto* failing = new UrlContentDialog(QUrl(server.url().toString() + QStringLiteral("tos.txt")), &screen);
    failing->open();
    EXPECT_TRUE(failing->isLoading());
    EXPECT_TRUE(QTest::qWaitFor([failing] { return !failing->isLoading(); }, 5000));
    EXPECT_TRUE(failing->failureLabel()->isVisible());
    EXPECT_EQ(failing->failureLabel()->text(), QStringLiteral("Failed to load content."));
}

}  // namespace
