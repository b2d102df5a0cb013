// The delete dialog on its own against a real HTTP server on 127.0.0.1 that records the request.
#include "screens/editor/delete_lesson_dialog.h"
#include "services/http_transfer.h"
#include "services/my_http_overrides.h"
#include "support/local_http_server.h"
#include "support/test_environment.h"
#include "widgets/busy_dialog.h"
#include "widgets/form_field.h"
#include "widgets/message_bar.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh environment, a local HTTP server and a visible bare widget that hosts the
// message bar. The dialog is opened over that widget. The environment variable points the dialog's
// requests at the local server, and TearDown removes it.
class DeleteLessonDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MyHttpOverrides::install();
        qputenv("QUILLPAD_LESSON_SERVER_URL", server.url().toString().toUtf8());
        screen.show();
        dialog = new DeleteLessonDialog(&screen);
        // A QPointer becomes null when the dialog is deleted. This lets the tests tell whether the
        // dialog closed, which the raw pointer cannot show once it dangles.
        watched = dialog;
        dialog->open();
    }
    void TearDown() override { qunsetenv("QUILLPAD_LESSON_SERVER_URL"); }

    void submit(const QString& code, const QString& password)
    {
        dialog->codeField()->setText(code);
        dialog->passwordField()->setText(password);
        QTest::mouseClick(dialog->deleteButton(), Qt::LeftButton);
        // Waits up to 10 s until the dialog is gone or no delete is in progress. The 20 ms wait
        // after that lets queued events, such as the message bar update, run before checks.
        EXPECT_TRUE(QTest::qWaitFor([this] { return watched.isNull() || !dialog->isDeleting(); }, 10000));
        QTest::qWait(20);
    }
    QString message() const
    {
        // The message bar shown over the screen, if any. An empty string means no message.
        const MessageBar* bar = MessageBar::current(&screen);
        return bar ? bar->text() : QString();
    }

    TestEnvironment environment;
    LocalHttpServer server;
    QWidget screen;
    DeleteLessonDialog* dialog = nullptr;
    QPointer<DeleteLessonDialog> watched;
};

TEST_F(DeleteLessonDialogTest, BothFieldsMustBeFilledBeforeAnythingIsSent)
{
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Delete Lesson"));
    EXPECT_EQ(dialog->passwordField()->lineEdit()->echoMode(), QLineEdit::Password);
    // Each case leaves at least one field empty. An error appears only under the empty fields, and
    // a filled field shows none.
    const QList<std::pair<QString, QString>> cases = {{QString(), QString()}, {QStringLiteral("c0de"), QString()},
                                                      {QString(), QStringLiteral("pw")}};
    for (const auto& [code, password] : cases) {
        submit(code, password);
        EXPECT_EQ(dialog->codeField()->error(), code.isEmpty() ? QStringLiteral("Please enter the lesson code") : QString());
        EXPECT_EQ(dialog->passwordField()->error(),
                  password.isEmpty() ? QStringLiteral("Please enter the delete password") : QString());
    }
    // The wait gives any request time to reach the server. None arrives, and no busy dialog is
    // created.
    QTest::qWait(50);
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(dialog->findChild<BusyDialog*>(), nullptr);
}

TEST_F(DeleteLessonDialogTest, SendsTheFormEncodedRequestAndClosesOnlyWhenTheLessonWasDeleted)
{
    server.setResponse(200, R"({"success":false,"message":"No lesson has this code."})", "application/json");
    // The space in the code and the & and = in the password are percent-encoded in the form body
    // checked below.
    submit(QStringLiteral("ab 12"), QStringLiteral("p&w=1"));
    ASSERT_EQ(server.requests().size(), 1);
    const LocalHttpServer::Request& request = server.requests().first();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/delete.php");
    EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(request.body, "code=ab%2012&deletePassword=p%26w%3D1");
    // An answer with success false shows the server's message after "Error: " and leaves the
    // dialog open.
    EXPECT_EQ(message(), QStringLiteral("Error: No lesson has this code."));
    ASSERT_FALSE(watched.isNull());

    // The failures are an HTTP 500 shown by its reason phrase, a body that is not JSON, JSON
    // without "success", and a 50 MB body over the transfer's size limit.
    const QList<std::tuple<int, QByteArray, QString>> failures = {
        {500, "oops", QStringLiteral("Error: Internal Server Error")},
        {200, "not json", QStringLiteral("An error occurred: ")},
        {200, R"({"message":"no success"})", QStringLiteral("An error occurred: ")},
        {200, QByteArray(50 * 1024 * 1024, ' '), QStringLiteral("An error occurred: The answer is larger than")},
    };
    for (const auto& [status, body, start] : failures) {
        server.setResponse(status, body, "application/json");
        submit(QStringLiteral("ab12"), QStringLiteral("pw"));
        EXPECT_TRUE(message().startsWith(start)) << message().toStdString();
        ASSERT_FALSE(watched.isNull());
        EXPECT_TRUE(dialog->isVisible());
        // After each failure the busy dialog is gone or hidden, and the form stays usable.
        EXPECT_FALSE(dialog->findChild<BusyDialog*>() && dialog->findChild<BusyDialog*>()->isVisible());
    }

    // A server that never answers ends the wait at the transfer timeout.
    server.setMode(LocalHttpServer::Mode::NeverAnswer);
    // A 300 ms timeout keeps the test short. It is reset straight after so later requests use the
    // normal timeout.
    HttpTransfer::setTimeoutForTests(300);
    submit(QStringLiteral("ab12"), QStringLiteral("pw"));
    HttpTransfer::setTimeoutForTests(std::nullopt);
    EXPECT_EQ(message(), QStringLiteral("An error occurred: The request timed out"));
    ASSERT_FALSE(watched.isNull());

    server.setMode(LocalHttpServer::Mode::Respond);
    server.setResponse(200, R"({"success":true,"message":"Lesson deleted."})", "application/json");
    submit(QStringLiteral("ab12"), QStringLiteral("pw"));
    EXPECT_EQ(message(), QStringLiteral("Lesson deleted."));
    // Only success true closes the dialog. It shows the server's message and is deleted within 2
    // s.
    EXPECT_TRUE(QTest::qWaitFor([this] { return watched.isNull(); }, 2000));
}

}  // namespace
