// The Get Lessons screen against a real HTTP server on 127.0.0.1: the language filter, the
// private card, the item cards, installing (which replaces every screen with a new home screen)
// and what bad answers and failed installs leave behind. Also its entry in the home menu and its
// opening at a first start.
#include "home_lesson_list.h"
#include "screens/get_lessons_screen.h"
#include "screens/lesson_list_drawer.h"
#include "screens/lesson_list_screen.h"
#include "services/http_transfer.h"
#include "services/installed_lesson_set.h"
#include "services/localization_service.h"
#include "services/my_http_overrides.h"
#include "services/storage_service.h"
#include "support/folder_tree.h"
#include "support/lesson_set_builder.h"
#include "support/local_http_server.h"
#include "support/test_environment.h"
#include "widgets/form_field.h"
#include "widgets/message_bar.h"
#include "widgets/navigator.h"
#include "widgets/remote_lesson_card.h"
#include "widgets/remote_lesson_list_model.h"
#include "widgets/remote_lesson_list_view.h"
#include "widgets/text_input_dialog.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Builds one list item as JSON bytes. extra is inserted inside the object, so it must start with a
// comma. item("a1", "de") gives author "Author a1" and description "About a1", which tests later
// read back from the card.
QByteArray item(const QString& code, const QString& language, const QString& extra = QString())
{
    return QStringLiteral(R"({"code":"%1","authorName":"Author %1","email":"%1@example.org",)"
                          R"("website":"https://%1.example.org","language":"%2","shortDescription":"About %1"%3})")
        .arg(code, language, extra)
        .toUtf8();
}

// Joins items with commas inside a successful answer; list({}) gives an empty lessons array.
QByteArray list(const QList<QByteArray>& items)
{
    QByteArray joined;
    for (const QByteArray& one : items)
        joined += (joined.isEmpty() ? "" : ",") + one;
    return R"({"success":true,"lessons":[)" + joined + "]}";
}

// Returns a real PNG of the given size, base64-encoded for the photoBase64 field.
QString pngBase64(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(png.toBase64());
}

// Runs the screen against a real local HTTP server. An environment variable points the app's
// lesson server address at it, and a handler answers from the lists, privateAnswer and archives
// fields, which tests change.
class GetLessonsScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Services come first; the old set is then built, made the custom set and given a score of
        // 2 on "old" exercise 0. Tests can check whether installing replaced those.
        environment.initServices();
        MyHttpOverrides::install();
        qputenv("QUILLPAD_LESSON_SERVER_URL", server.url().toString().toUtf8());
        server.setHandler([this](const LocalHttpServer::Request& request) { return answer(request); });
        // The learner has a set of their own, so the home screen does not open Get Lessons by itself.
        LessonSetBuilder(installed())
            .uiJson(QStringLiteral("en"), R"({"app_title":"Old set"})")
            .lesson(QStringLiteral("en"), QStringLiteral("old"), 1);
        StorageService::instance().setCustomLessonSetPath(installed());
        StorageService::instance().setExerciseScore(QStringLiteral("old"), 0, 2);
        LocalizationService::instance().load(installed());
        // Snapshot of the installed folder, compared later to show a failed install changed
        // nothing.
        installedBefore = FolderTree::read(installed());
        navigator.resize(900, 800);
        // The home screen is the only screen, depth 1, before any test pushes Get Lessons.
        navigator.push(new LessonListScreen);
        navigator.show();
    }
    void TearDown() override
    {
        // Clears the server address and the shortened timeout, so a case with a 300 ms timeout
        // does not carry over.
        qunsetenv("QUILLPAD_LESSON_SERVER_URL");
        HttpTransfer::setTimeoutForTests(std::nullopt);
    }

    // What the test server answers: the list per language, the private item, archives by path.
    LocalHttpServer::Response answer(const LocalHttpServer::Request& request)
    {
        // GETs to getlessons.php are list requests. Any other method on the exact path is a
        // private-code request. Archives are matched by exact path; anything else gets 404.
        if (request.path.startsWith("/getlessons.php") && request.method == "GET")
            return publicAnswer(request);
        if (request.path == "/getlessons.php")
            return {200, privateAnswer, "application/json"};
        if (request.path.startsWith("/lessonsets/") && archives.contains(request.path))
            return {200, archives.value(request.path), "application/zip"};
        return {404, "not found"};
    }

    QString installed() const { return InstalledLessonSet::folder(); }
    QString scratch() const { return QDir(environment.root()).filePath(QStringLiteral("scratch")); }

    GetLessonsScreen* open()
    {
        auto* screen = new GetLessonsScreen;
        navigator.push(screen);
        // Waits for the fetch that opening starts.
        waitUntilIdle(screen);
        return screen;
    }
    static void waitUntilIdle(GetLessonsScreen* screen)
    {
        // Bounded at ten seconds. The extra 10 ms lets the widgets update after the busy flag
        // clears.
        EXPECT_TRUE(QTest::qWaitFor([screen] { return !screen->isBusy(); }, 10000));
        QTest::qWait(10);
    }
    QList<QByteArray> paths() const
    {
        QList<QByteArray> result;
        for (const LocalHttpServer::Request& request : server.requests())
            result.append(request.path);
        return result;
    }
    void choose(GetLessonsScreen* screen, const QString& code)
    {
        QComboBox* filter = screen->languageFilter();
        const int row = filter->findData(code);
        ASSERT_GE(row, 0) << code.toStdString();
        // Qt emits activated only on user choice, not on setCurrentIndex, so the signal is emitted
        // by hand.
        filter->setCurrentIndex(row);
        Q_EMIT filter->activated(row);
    }
    TextInputDialog* otherDialog(GetLessonsScreen* screen)
    {
        // Returns the first visible dialog with that object name, or nullptr when none shows.
        const QList<TextInputDialog*> dialogs = screen->findChildren<TextInputDialog*>(QStringLiteral("otherLanguageDialog"));
        for (TextInputDialog* dialog : dialogs) {
            if (dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }
    QString message(QWidget* screen) const
    {
        const MessageBar* bar = MessageBar::current(screen);
        // Empty when no message bar is shown on that screen.
        return bar ? bar->text() : QString();
    }
    QByteArray archiveOf(const FolderTree::Files& files)
    {
        // Packs the files into an archive under the scratch folder and returns its bytes as the
        // server will serve them.
        return FolderTree::readBytes(FolderTree::pack(scratch(), QStringLiteral("served"), files));
    }
    void fetchPrivate(GetLessonsScreen* screen, const QString& code)
    {
        screen->codeField()->setText(code);
        QTest::mouseClick(screen->fetchButton(), Qt::LeftButton);
        waitUntilIdle(screen);
    }

    LocalHttpServer::Response publicAnswer(const LocalHttpServer::Request& request)
    {
        // Takes everything after "lang=" (5 characters) as the language, e.g.
        // "/getlessons.php?lang=pt" gives "pt"; without it, "all". A language with no entry gets
        // an empty list.
        const QByteArray language = request.path.contains("lang=") ? request.path.mid(request.path.indexOf("lang=") + 5) : "all";
        return {200, lists.value(language, list({})), "application/json"};
    }

    TestEnvironment environment;
    LocalHttpServer server;
    Navigator navigator;
    QHash<QByteArray, QByteArray> lists;
    // By default the private lookup answers with success false, which the screen treats as not
    // found.
    QByteArray privateAnswer = R"({"success":false})";
    QHash<QByteArray, QByteArray> archives;
    // Filled in SetUp from the installed folder before the screen opens.
    FolderTree::Files installedBefore;
};

TEST_F(GetLessonsScreenTest, FirstShownItListsAllLanguagesWithACardPerItem)
{
    // Three photo cases: a real 300×200 PNG, valid base64 that is no picture, and text that is not
    // base64. Only the first shows a photo.
    lists.insert("all", list({item(QStringLiteral("a1"), QStringLiteral("de"), QStringLiteral(R"(,"photoBase64":"%1")").arg(pngBase64(300, 200))),
                              item(QStringLiteral("b2"), QStringLiteral("el"), QStringLiteral(R"(,"photoBase64":"bm90IGEgcGljdHVyZQ==")")),
                              item(QStringLiteral("c3"), QStringLiteral("en"), QStringLiteral(R"(,"photoBase64":"%%%")"))}));
    GetLessonsScreen* screen = open();
    // The first fetch asks for all languages, without a lang parameter.
    EXPECT_EQ(paths(), QList<QByteArray>{"/getlessons.php"});
    EXPECT_EQ(screen->selectedLanguage(), QStringLiteral("all"));
    EXPECT_EQ(screen->languageFilter()->currentText(), QStringLiteral("All"));
    ASSERT_EQ(screen->publicItems().size(), 3);
    EXPECT_FALSE(screen->publicListNote()->isVisible());

    RemoteLessonCard* first = screen->publicList()->cardAt(0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->findChild<QLabel*>(QStringLiteral("itemDescription"))->text(), QStringLiteral("About a1"));
    EXPECT_EQ(first->findChild<QLabel*>(QStringLiteral("itemLanguage"))->text(), QStringLiteral("German"));
    EXPECT_EQ(first->findChild<QLabel*>(QStringLiteral("itemAuthor"))->text(), QStringLiteral("Author: Author a1"));
    EXPECT_EQ(first->emailLink()->text(), QStringLiteral("a1@example.org"));
    EXPECT_EQ(first->websiteLink()->text(), QStringLiteral("https://a1.example.org"));
    EXPECT_EQ(first->installButton()->text(), QStringLiteral("Install"));
    EXPECT_TRUE(first->showsPhoto());

    // A language outside the filter table shows its code; a photo that is no picture, the person icon.
    RemoteLessonCard* second = screen->publicList()->cardAt(1);
    ASSERT_NE(second, nullptr);
    // "el" has no name in the filter table, so its code is shown as is.
    EXPECT_EQ(second->findChild<QLabel*>(QStringLiteral("itemLanguage"))->text(), QStringLiteral("el"));
    EXPECT_FALSE(second->showsPhoto());
    ASSERT_NE(screen->publicList()->cardAt(2), nullptr);
    EXPECT_FALSE(screen->publicList()->cardAt(2)->showsPhoto());
}

TEST_F(GetLessonsScreenTest, TheFilterAsksForTheChosenLanguageAndOtherAddsATypedOneOnce)
{
    lists.insert("en", list({item(QStringLiteral("e1"), QStringLiteral("en"))}));
    lists.insert("pt", list({item(QStringLiteral("p1"), QStringLiteral("pt"))}));
    GetLessonsScreen* screen = open();
    // The fixed order of the filter, from "All" first to "Other" last, 17 entries.
    const QStringList initial = {QStringLiteral("All"), QStringLiteral("English"), QStringLiteral("Russian"),
                                 QStringLiteral("Ukrainian"), QStringLiteral("Polish"), QStringLiteral("Czech"),
                                 QStringLiteral("Slovak"), QStringLiteral("Bulgarian"), QStringLiteral("Serbian"),
                                 QStringLiteral("Spanish"), QStringLiteral("Italian"), QStringLiteral("French"),
                                 QStringLiteral("German"), QStringLiteral("Japanese"), QStringLiteral("Chinese"),
                                 QStringLiteral("Arabic"), QStringLiteral("Other")};
    QStringList shown;
    for (int row = 0; row < screen->languageFilter()->count(); ++row)
        shown.append(screen->languageFilter()->itemText(row));
    EXPECT_EQ(shown, initial);

    choose(screen, QStringLiteral("en"));
    waitUntilIdle(screen);
    EXPECT_EQ(paths().last(), "/getlessons.php?lang=en");
    ASSERT_EQ(screen->publicItems().size(), 1);
    EXPECT_EQ(screen->publicItems().first().code, QStringLiteral("e1"));

    // Typing "pt" twice adds it to the filter only once: the count is 18 in both rounds, with "pt"
    // at row 17.
    for (int round = 0; round < 2; ++round) {
        choose(screen, QStringLiteral("other"));
        TextInputDialog* dialog = otherDialog(screen);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Enter Language"));
        EXPECT_EQ(dialog->field()->lineEdit()->placeholderText(), QStringLiteral("Language"));
        EXPECT_EQ(dialog->confirmButton()->text(), QStringLiteral("Search"));
        QTest::keyClicks(dialog->field()->lineEdit(), QStringLiteral("pt"));
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
        waitUntilIdle(screen);
        EXPECT_EQ(paths().last(), "/getlessons.php?lang=pt");
        EXPECT_EQ(screen->selectedLanguage(), QStringLiteral("pt"));
        EXPECT_EQ(screen->languageFilter()->currentText(), QStringLiteral("pt"));
        EXPECT_EQ(screen->languageFilter()->count(), initial.size() + 1) << "round " << round;
        EXPECT_EQ(screen->languageFilter()->itemData(initial.size()).toString(), QStringLiteral("pt"));
    }
    ASSERT_EQ(screen->publicItems().size(), 1);
    EXPECT_EQ(screen->publicList()->cardAt(0)->findChild<QLabel*>(QStringLiteral("itemLanguage"))->text(), QStringLiteral("pt"));

    // Cancelling leaves the filter on "Other" and fetches nothing.
    const qsizetype asked = server.requests().size();
    choose(screen, QStringLiteral("other"));
    ASSERT_NE(otherDialog(screen), nullptr);
    QTest::mouseClick(otherDialog(screen)->findChild<QPushButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_EQ(server.requests().size(), asked);
    EXPECT_EQ(screen->languageFilter()->currentText(), QStringLiteral("Other"));
    EXPECT_FALSE(screen->isBusy());
}

TEST_F(GetLessonsScreenTest, APrivateItemIsFetchedByItsTrimmedCodeAndABlankCodeDoesNothing)
{
    GetLessonsScreen* screen = open();
    const qsizetype asked = server.requests().size();
    // A code of spaces trims to empty, so no request is made and no note appears.
    fetchPrivate(screen, QStringLiteral("   "));
    EXPECT_EQ(server.requests().size(), asked);
    EXPECT_FALSE(screen->privateItem().has_value());
    EXPECT_FALSE(screen->privateItemNotFound());

    fetchPrivate(screen, QStringLiteral("  nope "));
    // The code is trimmed before it is sent in the request body.
    EXPECT_EQ(server.requests().last().body, R"({"code":"nope"})");
    EXPECT_TRUE(screen->privateItemNotFound());
    auto* note = screen->findChild<QLabel*>(QStringLiteral("privateLessonNote"));
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), QStringLiteral("Lesson not found for the provided code."));

    // A successful answer shows the private card. Its language "ru" is named through the filter
    // table.
    privateAnswer = R"({"success":true,"lesson":)" + item(QStringLiteral("k9"), QStringLiteral("ru")) + R"(,"directoryType":"private"})";
    fetchPrivate(screen, QStringLiteral("k9"));
    EXPECT_FALSE(note->isVisible());
    ASSERT_TRUE(screen->privateItem().has_value());
    EXPECT_EQ(screen->privateItem()->directoryType, QStringLiteral("private"));
    EXPECT_TRUE(screen->privateCard()->isVisible());
    EXPECT_EQ(screen->privateCard()->findChild<QLabel*>(QStringLiteral("itemLanguage"))->text(), QStringLiteral("Russian"));

    // An answer that is no JSON says so instead of "not found", and nothing stays busy.
    privateAnswer = "<html>502 Bad Gateway</html>";
    fetchPrivate(screen, QStringLiteral("k9"));
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().startsWith(QStringLiteral("The lesson server's answer could not be read"))) << note->text().toStdString();
    EXPECT_FALSE(screen->privateCard()->isVisible());
}

TEST_F(GetLessonsScreenTest, InstallingAPrivateItemLeavesOnlyANewHomeScreenWithTheNewSet)
{
    // directoryType "private" and code "k9" pick the archive path
    // /lessonsets/private/k9.lessonsets.zip.
    privateAnswer = R"({"success":true,"lesson":)" + item(QStringLiteral("k9"), QStringLiteral("ru")) + R"(,"directoryType":"private"})";
    archives.insert("/lessonsets/private/k9.lessonsets.zip",
                    archiveOf({{QStringLiteral("en/ui.json"), R"({"app_title":"Shared set"})"},
                               {QStringLiteral("en/n1.json"), LessonSetBuilder::minimalLessonJson(QStringLiteral("n1"), 1, QStringLiteral("New lesson"))}}));
    GetLessonsScreen* screen = open();
    fetchPrivate(screen, QStringLiteral("k9"));
    QPointer<GetLessonsScreen> watched(screen);
    QTest::mouseClick(screen->privateCard()->installButton(), Qt::LeftButton);
    // Installing deletes the Get Lessons screen; the QPointer turns null when it goes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return watched.isNull(); }, 10000));

    EXPECT_EQ(paths().last(), "/lessonsets/private/k9.lessonsets.zip");
    // Every earlier screen is replaced by one new home screen, which shows the success message.
    ASSERT_EQ(navigator.depth(), 1);
    auto* home = qobject_cast<LessonListScreen*>(navigator.top());
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(message(home), QStringLiteral("Lesson set loaded successfully!"));
    EXPECT_TRUE(QTest::qWaitFor([home] { return !HomeLessonList::names(home).isEmpty(); }, 5000));
    EXPECT_EQ(HomeLessonList::names(home), QStringList{QStringLiteral("New lesson")});
    EXPECT_EQ(StorageService::instance().getCustomLessonSetPath(), installed());
    // The old set's score is gone after the new set is installed.
    EXPECT_EQ(StorageService::instance().getExerciseScore(QStringLiteral("old"), 0), 0);
}

TEST_F(GetLessonsScreenTest, AFailedInstallKeepsTheScreenTheSetAndTheProgress)
{
    lists.insert("all", list({item(QStringLiteral("r1"), QStringLiteral("ru"))}));
    // The archive has only ru/ files, so the en/ui.json check fails.
    archives.insert("/lessonsets/public/ru/r1.lessonsets.zip",
                    archiveOf({{QStringLiteral("ru/ui.json"), "{}"}, {QStringLiteral("ru/a.json"), LessonSetBuilder::minimalLessonJson(QStringLiteral("a"), 1, {})}}));
    GetLessonsScreen* screen = open();
    ASSERT_NE(screen->publicList()->cardAt(0), nullptr);
    QTest::mouseClick(screen->publicList()->cardAt(0)->installButton(), Qt::LeftButton);
    waitUntilIdle(screen);
    // Public items use the path /lessonsets/public/<language>/<code>.lessonsets.zip.
    EXPECT_EQ(paths().last(), "/lessonsets/public/ru/r1.lessonsets.zip");
    EXPECT_EQ(message(screen), QStringLiteral("Failed to load lesson set: Exception: Invalid lesson set: Missing en/ui.json"));
    // On failure the screen stays on top at depth 2 and the list returns.
    EXPECT_EQ(navigator.depth(), 2);
    EXPECT_EQ(navigator.top(), screen);
    EXPECT_TRUE(screen->publicList()->isVisible()) << "the list comes back";
    // The old set's files, score and title all survive the failed install.
    EXPECT_EQ(FolderTree::read(installed()), installedBefore);
    EXPECT_EQ(StorageService::instance().getExerciseScore(QStringLiteral("old"), 0), 2);
    EXPECT_EQ(LocalizationService::instance().appTitle(), QStringLiteral("Old set"));

    // A download the server refuses.
    archives.clear();
    QTest::mouseClick(screen->publicList()->cardAt(0)->installButton(), Qt::LeftButton);
    waitUntilIdle(screen);
    EXPECT_EQ(message(screen), QStringLiteral("Failed to load lesson set: Exception: Failed to download lesson set."));
    EXPECT_EQ(FolderTree::read(installed()), installedBefore);
}

TEST_F(GetLessonsScreenTest, ADownloadShowsItsProgressAndCanBeCancelled)
{
    lists.insert("all", list({item(QStringLiteral("r1"), QStringLiteral("ru"))}));
    GetLessonsScreen* screen = open();
    // From here the server never answers, so the download stays in flight for the checks.
    server.setMode(LocalHttpServer::Mode::NeverAnswer);
    QTest::mouseClick(screen->publicList()->cardAt(0)->installButton(), Qt::LeftButton);
    EXPECT_TRUE(screen->isInstalling());
    EXPECT_TRUE(screen->cancelDownloadButton()->isVisible());
    EXPECT_FALSE(screen->publicList()->isVisible());
    EXPECT_TRUE(screen->languageFilter()->isEnabled()) << "the filter stays usable";
    // The private card's install button is disabled while a download runs.
    EXPECT_FALSE(screen->privateCard()->installButton()->isEnabled()) << "one installation at a time";
    EXPECT_TRUE(screen->findChild<QLabel*>(QStringLiteral("downloadTitle"))->text().contains(QStringLiteral("About r1")));

    QTest::mouseClick(screen->cancelDownloadButton(), Qt::LeftButton);
    waitUntilIdle(screen);
    // Cancelling shows a message, returns the list and leaves the installed folder as it was.
    EXPECT_EQ(message(screen), QStringLiteral("Download cancelled."));
    EXPECT_TRUE(screen->publicList()->isVisible());
    EXPECT_EQ(FolderTree::read(installed()), installedBefore);
}

TEST_F(GetLessonsScreenTest, UnusableListAnswersEndInAnEmptyListThatSaysWhy)
{
    struct Case {
        const char* name;
        std::function<void()> prepare;
        // The note is compared by prefix because some notes go on with error details.
        QString note;  // start of the note under the filter
    };
    // Each case prepares the answer to the next "all" request. The last one also makes the server
    // silent and cuts the timeout to 300 ms.
    const QList<Case> cases = {
        {"empty", [&] { lists.insert("all", list({})); }, QStringLiteral("No lessons found.")},
        {"refused", [&] { lists.insert("all", R"({"success":false})"); }, QStringLiteral("No lessons found.")},
        {"not JSON", [&] { lists.insert("all", "<html>oops</html>"); }, QStringLiteral("The lesson server's answer could not be read")},
        {"50 MB", [&] { lists.insert("all", QByteArray(50 * 1024 * 1024, '[')); }, QStringLiteral("The lesson server's answer could not be read")},
        {"never answers", [&] {
             server.setMode(LocalHttpServer::Mode::NeverAnswer);
             HttpTransfer::setTimeoutForTests(300);
         }, QStringLiteral("The lesson server could not be reached: The request timed out")},
    };
    GetLessonsScreen* screen = open();
    for (const Case& c : cases) {
        // Reset to answering first, so the never-answer mode only affects its own case.
        server.setMode(LocalHttpServer::Mode::Respond);
        c.prepare();
        // Refetches the current "all" list directly instead of through the filter.
        screen->fetchLessons();
        waitUntilIdle(screen);
        EXPECT_TRUE(screen->publicItems().isEmpty()) << c.name;
        EXPECT_TRUE(screen->publicListNote()->isVisible()) << c.name;
        EXPECT_TRUE(screen->publicListNote()->text().startsWith(c.note)) << c.name << ": " << screen->publicListNote()->text().toStdString();
    }
}

TEST_F(GetLessonsScreenTest, LinksOpenMailAndWebsitesButNoOtherKindOfAddress)
{
    // The second item has a mail address with a query and a javascript: website.
    lists.insert("all", list({item(QStringLiteral("a1"), QStringLiteral("en")),
                              QByteArray(R"({"code":"x","authorName":"X","email":"x@example.org?attach=/etc/passwd",)"
                                         R"x("website":"javascript:alert(1)","language":"en","shortDescription":"X"})x")}));
    GetLessonsScreen* screen = open();
    RemoteLessonCard* first = screen->publicList()->cardAt(0);
    RemoteLessonCard* second = screen->publicList()->cardAt(1);
    ASSERT_TRUE(first && second);
    QTest::mouseClick(first->emailLink(), Qt::LeftButton);
    QTest::mouseClick(first->websiteLink(), Qt::LeftButton);
    // Clicks are recorded by the environment's URL double instead of being opened.
    ASSERT_EQ(environment.urls().launched.size(), 2);
    EXPECT_EQ(environment.urls().launched[0].toString(), QStringLiteral("mailto:a1@example.org"));
    EXPECT_EQ(environment.urls().launched[1].toString(), QStringLiteral("https://a1.example.org"));

    // The javascript: website is shown as plain text, and its link widget stays hidden.
    EXPECT_FALSE(second->websiteLink()->isVisible()) << "javascript: is shown as text, not as a link";
    EXPECT_EQ(second->findChild<QLabel*>(QStringLiteral("itemWebsiteText"))->text(), QStringLiteral("javascript:alert(1)"));
    QTest::mouseClick(second->emailLink(), Qt::LeftButton);
    ASSERT_EQ(environment.urls().launched.size(), 3);
    const QUrl mail = environment.urls().launched[2];
    EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
    // The query is dropped from the mailto address that is launched.
    EXPECT_FALSE(mail.hasQuery()) << mail.toString().toStdString();

    EXPECT_EQ(RemoteLessonCard::websiteAddress(QStringLiteral("example.org/kurs")), QUrl(QStringLiteral("https://example.org/kurs")));
    EXPECT_FALSE(RemoteLessonCard::websiteAddress(QStringLiteral("file:///etc/passwd")).has_value());
    EXPECT_FALSE(RemoteLessonCard::websiteAddress(QString()).has_value());
}

TEST_F(GetLessonsScreenTest, ALongListKeepsCardsOnlyForTheRowsInSight)
{
    QList<QByteArray> many;
    // 300 items, codes n0 to n299, to exercise the view's card reuse.
    for (int i = 0; i < 300; ++i)
        many.append(item(QStringLiteral("n%1").arg(i), QStringLiteral("en")));
    lists.insert("all", list(many));
    GetLessonsScreen* screen = open();
    RemoteLessonListView* view = screen->publicList();
    ASSERT_EQ(view->lessonModel()->rowCount(), 300);
    // At most eight rows have card widgets at a time.
    EXPECT_LE(view->rowsWithCards().size(), 8);
    EXPECT_EQ(view->rowsWithCards().first(), 0);

    // After scrolling to the end, cards exist only for the last rows, up to row 299.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    QTest::qWait(20);
    EXPECT_LE(view->rowsWithCards().size(), 8);
    EXPECT_EQ(view->rowsWithCards().last(), 299);
    RemoteLessonCard* last = view->cardAt(299);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->lesson().code, QStringLiteral("n299"));

    // Tab from a card's last control goes on to the next card, which scrolls into sight.
    view->verticalScrollBar()->setValue(0);
    QTest::qWait(20);
    const QList<int> inSight = view->rowsWithCards();
    // The last row that has a card while the view is at the top.
    const int beyond = inSight.last();
    // Focus goes on the install button of the card just before it. Tab from there goes to the
    // email link of the next card, and the view scrolls.
    view->cardAt(beyond - 1)->installButton()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::qWait(20);
    EXPECT_EQ(QApplication::focusWidget(), view->cardAt(beyond) ? view->cardAt(beyond)->emailLink() : nullptr);
    EXPECT_GT(view->verticalScrollBar()->value(), 0);
}

TEST_F(GetLessonsScreenTest, TheHomeMenuOpensGetLessons)
{
    auto* home = qobject_cast<LessonListScreen*>(navigator.top());
    ASSERT_NE(home, nullptr);
    // Lets the home screen finish showing before the drawer opens.
    QTest::qWait(20);
    home->drawer()->openDrawer();
    auto* entry = home->drawer()->findChild<QPushButton*>(QStringLiteral("getLessonsEntry"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), QStringLiteral("Get Lessons"));
    // Right after the dictionary, before the editor and the settings.
    QList<int> order;
    // Entries are ordered by their y position in the drawer, so sorted positions prove the order
    // shown.
    for (const char* name : {"dictionaryEntry", "getLessonsEntry", "lessonEditorEntry", "settingsEntry"}) {
        auto* found = home->drawer()->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(found, nullptr) << name;
        order.append(found->mapTo(home->drawer(), QPoint(0, 0)).y());
    }
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << order[0] << " " << order[1] << " " << order[2];
    QTest::mouseClick(entry, Qt::LeftButton);
    EXPECT_NE(qobject_cast<GetLessonsScreen*>(navigator.top()), nullptr);
    // Choosing an entry closes the drawer as well as opening the screen.
    EXPECT_FALSE(home->drawer()->isOpen());
    // Waits for the new screen's first fetch to finish before the test ends.
    waitUntilIdle(qobject_cast<GetLessonsScreen*>(navigator.top()));
}

TEST(GetLessonsAtFirstStartTest, OpensHalfASecondAfterTheFirstFrameOnlyWithoutAnInstalledSetOrAChoice)
{
    TestEnvironment environment;
    environment.initServices();
    MyHttpOverrides::install();
    LocalHttpServer server;
    // A fixed empty list answers every request.
    server.setResponse(200, R"({"success":true,"lessons":[]})", "application/json");
    qputenv("QUILLPAD_LESSON_SERVER_URL", server.url().toString().toUtf8());

    // Runs once without and once with a custom set installed.
    for (const bool customSet : {false, true}) {
        const QString root = QDir(environment.documents()).filePath(QStringLiteral("set"));
        if (customSet)
            LessonSetBuilder(root).uiJson(QStringLiteral("en"), "{}").lesson(QStringLiteral("en"), QStringLiteral("a"), 1);
        // nullopt loads no custom set, which is the first-start case.
        LocalizationService::instance().load(customSet ? std::optional<QString>(root) : std::nullopt);
        Navigator navigator;
        navigator.push(new LessonListScreen);
        navigator.show();
        // At 250 ms nothing has opened; by 850 ms Get Lessons is on top, but only without a custom
        // set.
        QTest::qWait(250);
        EXPECT_EQ(navigator.depth(), 1) << "not before half a second";
        QTest::qWait(600);
        EXPECT_EQ(navigator.depth(), customSet ? 1 : 2) << customSet;
        if (!customSet) {
            auto* screen = qobject_cast<GetLessonsScreen*>(navigator.top());
            ASSERT_NE(screen, nullptr);
            // Waits for the opened screen's fetch before the navigator goes out of scope.
            EXPECT_TRUE(QTest::qWaitFor([screen] { return !screen->isBusy(); }, 5000));
        }
    }

    // A learner who opens something at once and comes back has chosen; nothing opens over them.
    LocalizationService::instance().load(std::nullopt);
    Navigator navigator;
    navigator.push(new LessonListScreen);
    navigator.show();
    QTest::qWait(20);
    // Pushing and popping a plain widget before half a second counts as a choice, so nothing opens
    // afterwards.
    navigator.push(new QWidget);
    QTest::qWait(100);
    navigator.pop();
    QTest::qWait(800);
    EXPECT_EQ(navigator.depth(), 1);
    // Cleared by hand because this test has no fixture teardown.
    qunsetenv("QUILLPAD_LESSON_SERVER_URL");
}

}  // namespace
