/*
 * Tests DictionaryScreen against a LocalHttpServer standing in for the dictionary API and a
 * temporary folder for offline dictd files, both handed over through environment variables in
 * SetUp. show() writes a lesson set whose interface strings carry the API key (or none), loads it
 * and pushes the screen onto the navigator. lookUp types a word, presses Enter and polls isBusy
 * until the answer is in. Checks read the visible labels by object name. The tests cover how a
 * full answer becomes one card per definition, speaker buttons and focus order, the request URL,
 * empty input, the busy state, each kind of bad answer, logging, the offline fallback and the
 * drawer entry.
 */
#include "screens/dictionary_screen.h"
#include "screens/lesson_list_drawer.h"
#include "screens/lesson_list_screen.h"
#include "services/dictionary_service.h"
#include "services/localization_service.h"
#include "services/my_http_overrides.h"
#include "services/storage_service.h"
#include "support/dictd_writer.h"
#include "support/lesson_set_builder.h"
#include "support/local_http_server.h"
#include "support/test_environment.h"
#include "widgets/clamped_label.h"
#include "widgets/navigator.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// There are two definitions. The first has two translations, and only its first carries a
// transcription, synonyms and meanings. The second has a part of speech but no gender and only one
// translation.
const QByteArray kFullAnswer = R"({"head":{},"def":[
  {"text":"perro","pos":"noun","gen":"m","tr":[
    {"text":"dog","pos":"noun","fr":10,"ts":"dɒɡ","syn":[{"text":"hound"},{"text":"pooch"}],
     "mean":[{"text":"can"},{"text":"chucho"}]},
    {"text":"cur","fr":1}]},
  {"text":"perra","pos":"noun","tr":[{"text":"bitch"}]}]})";

QByteArray uiJson(const QString& key)
{
    // "teaching" is es-ES, which the screen shows as the querying language Spanish and uses as the
    // first half of the language pair.
    QByteArray json = R"({"app_title":"Test Set","teaching":"es-ES","take_lessons_button":"Lessons",
      "dictionary_title":"Dictionary","dictionary_title_drawer":"Dictionary drawer","look_up_button":"Look up",
      "no_definitions_found":"No definitions found.","dictionary_part_of_speech":"Part of speech",
      "dictionary_gender":"Gender","dictionary_translation":"Translation","dictionary_synonyms":"Synonyms",
      "dictionary_meanings":"Meanings")";
    // A null key leaves out the dictionary_api object entirely, as the no-key tests need. Any
    // other key is spliced into the JSON as bytes.
    if (!key.isNull())
        json += R"(,"dictionary_api":{"key":")" + key.toUtf8() + R"("})";
    return json + '}';
}

// Collects the console lines written while it lives.
class ConsoleCapture {
public:
    // Installs the recording handler for the capture's lifetime and puts back the previous handler
    // on destruction.
    ConsoleCapture() { previous_ = qInstallMessageHandler(&ConsoleCapture::record); }
    ~ConsoleCapture() { qInstallMessageHandler(previous_); }
    static QStringList& lines()
    {
        // The list is static, so it outlives each capture and keeps lines between tests unless
        // cleared.
        static QStringList recorded;
        return recorded;
    }

private:
    // The message type and context are ignored; only the text is kept.
    static void record(QtMsgType, const QMessageLogContext&, const QString& message) { lines().append(message); }
    QtMessageHandler previous_;
};

class DictionaryScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        environment.initServices();
        MyHttpOverrides::install();
        StorageService::instance().setLocaleOverride(QStringLiteral("en"));
        qputenv("QUILLPAD_DICTIONARY_URL", server.url().toString().toUtf8());
        qputenv("QUILLPAD_DICTD_DIR", dictionaries.path().toUtf8());
        // The default locale decides the second half of the language pair, so it is saved here and
        // restored in TearDown.
        previousLocale = QLocale();
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        // Every test starts with the full answer unless it sets another response.
        server.setResponse(200, kFullAnswer, "application/json");
    }
    void TearDown() override
    {
        QLocale::setDefault(previousLocale);
        qunsetenv("QUILLPAD_DICTIONARY_URL");
        qunsetenv("QUILLPAD_DICTD_DIR");
    }

    DictionaryScreen* show(const QString& key = QStringLiteral("dict.1.1.secret"))
    {
        // The lesson set lives under documents/lessonsets. It is set as the custom path and loaded
        // before the screen is built, so the screen reads the key from it.
        const QString root = QDir(environment.documents()).filePath(QStringLiteral("lessonsets"));
        LessonSetBuilder(root).uiJson(QStringLiteral("en"), uiJson(key)).lesson(QStringLiteral("en"), QStringLiteral("l1"), 1);
        StorageService::instance().setCustomLessonSetPath(root);
        LocalizationService::instance().load(root);
        navigator.resize(700, 800);
        auto* screen = new DictionaryScreen;
        navigator.push(screen);
        navigator.show();
        // The short wait lets the navigator show and lay out the screen.
        QTest::qWait(10);
        return screen;
    }

    // Types the word and presses Enter in the field, then waits until the screen is no longer busy.
    void lookUp(DictionaryScreen* screen, const QString& word)
    {
        // Focus is set first so that the Return key reaches the field.
        screen->wordField()->setFocus();
        screen->wordField()->setText(word);
        QTest::keyClick(screen->wordField(), Qt::Key_Return);
        waitUntilIdle(screen);
    }

    static void waitUntilIdle(DictionaryScreen* screen)
    {
        QElapsedTimer clock;
        clock.start();
        // Polls every 10 ms for at most 10 s. The assertion after the loop fails the test if the
        // screen is still busy.
        while (screen->isBusy() && clock.elapsed() < 10000)
            QTest::qWait(10);
        ASSERT_FALSE(screen->isBusy());
        // One more short wait lets the result widgets appear before they are read.
        QTest::qWait(10);
    }

    static QStringList texts(const QWidget* screen, const QString& objectName)
    {
        QStringList found;
        for (const QLabel* label : screen->findChildren<QLabel*>(objectName)) {
            // Only labels visible within the screen are counted, so hidden leftovers from an
            // earlier answer are skipped.
            if (label->isVisibleTo(screen))
                found.append(label->text());
        }
        return found;
    }

    // value(0) gives an empty string when no error line is shown.
    static QString errorText(const QWidget* screen) { return texts(screen, QStringLiteral("errorText")).value(0); }

    void writeOfflineDictionary()
    {
        // Writes the freedict-spa-eng index and data files into the folder passed through
        // QUILLPAD_DICTD_DIR. The casa entry has two numbered senses; the test below expects
        // "house" and "home" as translations and "dwelling" as a synonym.
        DictdWriter()
            .setShortName(QStringLiteral("Spanish-English FreeDict Dictionary"))
            .add(QStringLiteral("perro"), "perro /pˈero/\ndog\n")
            .add(QStringLiteral("casa"), "casa /kˈasa/ <n, f>\n1. house\n2. home, dwelling\n")
            .write(QDir(dictionaries.path()).filePath(QStringLiteral("freedict-spa-eng")));
    }

    TestEnvironment environment;
    LocalHttpServer server;
    QTemporaryDir dictionaries;
    Navigator navigator;
    QLocale previousLocale;
};

TEST_F(DictionaryScreenTest, AFullAnswerShowsOneCardPerDefinition)
{
    DictionaryScreen* screen = show();
    // es-ES from the interface strings is shown as the language name Spanish.
    EXPECT_EQ(texts(screen, QStringLiteral("queryingLanguage")), QStringList{QStringLiteral("Querying Language: Spanish")});
    lookUp(screen, QStringLiteral("perro"));
    ASSERT_TRUE(screen->answer().has_value()) << errorText(screen).toStdString();

    // One definitionText label per definition in the answer, in order.
    const QList<ClampedLabel*> words = screen->findChildren<ClampedLabel*>(QStringLiteral("definitionText"));
    ASSERT_EQ(words.size(), 2);
    EXPECT_EQ(words[0]->text(), QStringLiteral("perro"));
    EXPECT_EQ(words[1]->text(), QStringLiteral("perra"));
    QStringList tags;
    // All part-of-speech labels are gathered first and then the gender labels, which gives the
    // order noun, noun, gender.
    for (const char* name : {"partOfSpeech", "gender"}) {
        for (const ClampedLabel* tag : screen->findChildren<ClampedLabel*>(QString::fromUtf8(name)))
            tags.append(tag->text());
    }
    EXPECT_EQ(tags, (QStringList{QStringLiteral("[Part of speech: noun]"), QStringLiteral("[Part of speech: noun]"),
                                 QStringLiteral("[Gender: m]")}))
        << "the second definition has a part of speech but no gender";
    EXPECT_EQ(texts(screen, QStringLiteral("translation")),
              (QStringList{QStringLiteral("Translation: dog"), QStringLiteral("Translation: cur"),
                           QStringLiteral("Translation: bitch")}));
    // Only "dog" has a transcription, shown between slashes inside brackets.
    EXPECT_EQ(texts(screen, QStringLiteral("transcription")), QStringList{QStringLiteral("[/dɒɡ/]")});
    EXPECT_EQ(texts(screen, QStringLiteral("synonyms")), QStringList{QStringLiteral("Synonyms: hound, pooch")});
    EXPECT_EQ(texts(screen, QStringLiteral("meanings")), QStringList{QStringLiteral("Meanings: can, chucho")});
    EXPECT_TRUE(texts(screen, QStringLiteral("offlineSource")).isEmpty());
}

TEST_F(DictionaryScreenTest, SpeakerButtonsSpeakTheWordAndTheMeaningsInTheCurrentLanguage)
{
    DictionaryScreen* screen = show();
    lookUp(screen, QStringLiteral("perro"));
    const QList<QToolButton*> wordButtons = screen->findChildren<QToolButton*>(QStringLiteral("speakWordButton"));
    const QList<QToolButton*> meaningButtons = screen->findChildren<QToolButton*>(QStringLiteral("speakMeaningsButton"));
    // There is one word button per definition but only one meanings button, because only "dog" has
    // meanings.
    ASSERT_EQ(wordButtons.size(), 2);
    ASSERT_EQ(meaningButtons.size(), 1);
    EXPECT_EQ(wordButtons[0]->accessibleName(), QStringLiteral("Speak perro"));
    // The recorded calls are cleared so that only the two clicks are compared.
    environment.speech().calls.clear();
    QTest::mouseClick(wordButtons[0], Qt::LeftButton);
    QTest::mouseClick(meaningButtons[0], Qt::LeftButton);
    EXPECT_EQ(environment.speech().calls, (QStringList{QStringLiteral("speak:perro"), QStringLiteral("speak:can, chucho")}));
}

TEST_F(DictionaryScreenTest, TabReachesTheSpeakerButtons)
{
    DictionaryScreen* screen = show();
    lookUp(screen, QStringLiteral("perro"));
    // Activating the window lets keyboard focus move as the Tab presses ask.
    navigator.activateWindow();
    screen->wordField()->setFocus();
    QStringList reached;
    // Twelve Tab presses starting from the word field; the name of each widget reached is
    // collected.
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QWidget* focused = QApplication::focusWidget())
            reached.append(focused->objectName());
    }
    EXPECT_TRUE(reached.contains(QStringLiteral("lookUpButton"))) << reached.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(reached.contains(QStringLiteral("speakWordButton"))) << reached.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(reached.contains(QStringLiteral("speakMeaningsButton"))) << reached.join(QLatin1Char(' ')).toStdString();
}

TEST_F(DictionaryScreenTest, TheRequestCarriesTheKeyThePairAndTheWordAsTyped)
{
    // With the de_DE default, the pair becomes es-de: the taught language first, the interface
    // locale second.
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    DictionaryScreen* screen = show(QStringLiteral("k&1"));
    lookUp(screen, QStringLiteral("  "));
    ASSERT_EQ(server.requests().size(), 1) << "a word of only spaces is sent";
    // The & in the key is percent-encoded, and the two spaces are sent as %20%20 without trimming.
    EXPECT_EQ(server.requests()[0].path, "/api/v1/dicservice.json/lookup?key=k%261&lang=es-de&text=%20%20");
}

TEST_F(DictionaryScreenTest, AnEmptyWordDoesNothingAndThePreviousAnswerStays)
{
    DictionaryScreen* screen = show();
    lookUp(screen, QStringLiteral("perro"));
    ASSERT_EQ(server.requests().size(), 1);
    // With the field cleared, neither the search icon nor the button sends a request, and the
    // earlier answer stays on screen.
    screen->wordField()->clear();
    QToolButton* search = screen->wordField()->findChild<QToolButton*>(QStringLiteral("searchButton"));
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->accessibleName(), QStringLiteral("Search"));
    QTest::mouseClick(search, Qt::LeftButton);
    QTest::mouseClick(screen->findChild<QPushButton*>(QStringLiteral("lookUpButton")), Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_FALSE(screen->isBusy());
    EXPECT_EQ(texts(screen, QStringLiteral("translation")).value(0), QStringLiteral("Translation: dog"));
}

TEST_F(DictionaryScreenTest, TheSearchIconAndTheButtonLookUpToo)
{
    DictionaryScreen* screen = show();
    screen->wordField()->setText(QStringLiteral("perro"));
    QTest::mouseClick(screen->wordField()->findChild<QToolButton*>(QStringLiteral("searchButton")), Qt::LeftButton);
    waitUntilIdle(screen);
    QTest::mouseClick(screen->findChild<QPushButton*>(QStringLiteral("lookUpButton")), Qt::LeftButton);
    waitUntilIdle(screen);
    EXPECT_EQ(server.requests().size(), 2);
}

TEST_F(DictionaryScreenTest, ShowsAProgressBarWhileTheAnswerIsOnItsWay)
{
    // The server takes the request but never answers, so the screen stays busy.
    server.setMode(LocalHttpServer::Mode::NeverAnswer);
    DictionaryScreen* screen = show();
    QSignalSpy received(&server, &LocalHttpServer::requestReceived);
    screen->wordField()->setText(QStringLiteral("perro"));
    QTest::keyClick(screen->wordField(), Qt::Key_Return);
    // The spy waits until the server has received the request before the busy state is checked.
    ASSERT_TRUE(received.wait(5000));
    EXPECT_TRUE(screen->isBusy());
    QWidget* busy = screen->findChild<QWidget*>(QStringLiteral("busyIndicator"));
    ASSERT_NE(busy, nullptr);
    EXPECT_TRUE(busy->isVisible());
    // Leaving while the request is under way drops it quietly.
    navigator.goBack();
    QTest::qWait(50);
}

// The body is made by the test that uses it, not in every process of the test program when the
// cases are registered (one of them is 50 MB).
struct AnswerCase {
    const char* name;
    int status;
    // Called only inside the test, so the 50 MB body exists just while that case runs.
    QByteArray (*body)();
    const char* shown;  // the error text, or the "no definitions" text
};
// Makes gtest print the case's name instead of a byte dump of its fields.
void PrintTo(const AnswerCase& row, std::ostream* out) { *out << row.name; }

class DictionaryScreenAnswer : public DictionaryScreenTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(DictionaryScreenAnswer, EndsInOneClearState)
{
    const AnswerCase& c = GetParam();
    server.setResponse(c.status, c.body(), "application/json");
    DictionaryScreen* screen = show();
    lookUp(screen, QStringLiteral("perro"));
    // Errors and the "no definitions" line are read together. Exactly one must show, and it must
    // start with the expected text, with no definition cards.
    QStringList shown = texts(screen, QStringLiteral("errorText")) + texts(screen, QStringLiteral("noDefinitions"));
    ASSERT_EQ(shown.size(), 1) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(shown[0].startsWith(QString::fromUtf8(c.shown))) << shown[0].toStdString();
    EXPECT_TRUE(screen->findChildren<ClampedLabel*>(QStringLiteral("definitionText")).isEmpty());
}

// The last argument names each instance after its case, for example
// DictionaryScreen/DictionaryScreenAnswer.EndsInOneClearState/Huge.
INSTANTIATE_TEST_SUITE_P(
    DictionaryScreen, DictionaryScreenAnswer,
    ::testing::Values(AnswerCase{"DefEmpty", 200, [] { return QByteArray(R"({"head":{},"def":[]})"); },
                                 "No definitions found."},
                      AnswerCase{"DefAbsent", 200, [] { return QByteArray(R"({"head":{}})"); }, "No definitions found."},
                      AnswerCase{"FrIsText", 200,
                                 [] { return QByteArray(R"({"def":[{"text":"perro","tr":[{"text":"dog","fr":"10"}]}]})"); },
                                 "Error: Type mismatch in field \"def[0].tr[0].fr\""},
                      AnswerCase{"BadKey", 403, [] { return QByteArray(R"({"code":401})"); },
                                 "Error: Exception: Failed to lookup word"},
                      AnswerCase{"ServerError", 500, [] { return QByteArray(); }, "Error: Exception: Failed to lookup word"},
                      AnswerCase{"NotJson", 200, [] { return QByteArray("<html>"); }, "Error: Invalid JSON"},
                      AnswerCase{"Huge", 200,
                                 [] { return R"({"def":[],"x":")" + QByteArray(50 * 1024 * 1024, 'x') + R"("})"; },
                                 "Error: Exception: The dictionary's answer is larger than"},
                      AnswerCase{"DeeplyNested", 200,
                                 [] { return R"({"def":)" + QByteArray(10000, '[') + QByteArray(10000, ']') + "}"; },
                                 "Error: JSON nested deeper than"}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST_F(DictionaryScreenTest, TheConsoleShowsTheAnswerButNeverTheKey)
{
    DictionaryScreen* screen = show();
    // The capture starts after show(), and the static list is cleared so that only these two
    // lookups are read.
    ConsoleCapture console;
    ConsoleCapture::lines().clear();
    lookUp(screen, QStringLiteral("perro"));
    // The second lookup gets a 403, so the error path logs too. No logged line may contain
    // "secret", which is part of the default key.
    server.setResponse(403, "{}");
    lookUp(screen, QStringLiteral("gato"));
    const QStringList lines = ConsoleCapture::lines();
    // The successful answer is logged once, starting with its definitions.
    EXPECT_EQ(lines.filter(QStringLiteral("API Response: {\"head\":{},\"def\":[{\"text\":\"perro\"")).size(), 1)
        << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines.filter(QStringLiteral("secret")).isEmpty()) << lines.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DictionaryScreenTest, WithoutKeyOrOfflineDictionaryItSaysSoAndSendsNothing)
{
    // A null key and no offline files: the screen shows the missing-key error and sends nothing.
    DictionaryScreen* screen = show(QString());
    lookUp(screen, QStringLiteral("perro"));
    EXPECT_EQ(errorText(screen), QStringLiteral("Error: Dictionary API key not configured."));
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(DictionaryScreenTest, WithoutKeyTheInstalledOfflineDictionaryAnswers)
{
    writeOfflineDictionary();
    DictionaryScreen* screen = show(QString());
    // "Perro" finds the entry written as "perro", and the card is marked with its offline source.
    lookUp(screen, QStringLiteral("Perro"));
    ASSERT_TRUE(screen->answer().has_value()) << errorText(screen).toStdString();
    EXPECT_TRUE(screen->isOfflineAnswer());
    EXPECT_EQ(texts(screen, QStringLiteral("offlineSource")), QStringList{QStringLiteral("Offline dictionary")});
    const QList<ClampedLabel*> words = screen->findChildren<ClampedLabel*>(QStringLiteral("definitionText"));
    ASSERT_EQ(words.size(), 1);
    EXPECT_EQ(words[0]->text(), QStringLiteral("perro"));
    EXPECT_EQ(texts(screen, QStringLiteral("translation")), QStringList{QStringLiteral("Translation: dog")});

    lookUp(screen, QStringLiteral("casa"));
    EXPECT_EQ(texts(screen, QStringLiteral("translation")),
              (QStringList{QStringLiteral("Translation: house"), QStringLiteral("Translation: home")}));
    EXPECT_EQ(texts(screen, QStringLiteral("synonyms")), QStringList{QStringLiteral("Synonyms: dwelling")});

    // hola is not in the offline dictionary, so only the "no definitions" line shows.
    lookUp(screen, QStringLiteral("hola"));
    EXPECT_EQ(texts(screen, QStringLiteral("noDefinitions")), QStringList{QStringLiteral("No definitions found.")});
    // The line is drawn right under the button, where the cards would start.
    auto* none = screen->findChild<QLabel*>(QStringLiteral("noDefinitions"));
    auto* button = screen->findChild<QPushButton*>(QStringLiteral("lookUpButton"));
    ASSERT_TRUE(none && button);
    // The label is grabbed as an image, and the first row with a pixel differing from the top-left
    // pixel is taken as the first ink.
    const QImage drawn = none->grab().toImage();
    int firstInkRow = -1;
    for (int y = 0; y < drawn.height() && firstInkRow < 0; ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (drawn.pixelColor(x, y) != drawn.pixelColor(0, 0)) {
                firstInkRow = y;
                break;
            }
        }
    }
    ASSERT_GE(firstInkRow, 0) << "the line is drawn";
    // Both points are mapped to screen coordinates. The distance from the button's bottom edge to
    // the first ink must stay under 48 pixels.
    const int gap = none->mapTo(screen, QPoint(0, firstInkRow)).y() - button->mapTo(screen, QPoint(0, button->height())).y();
    EXPECT_LT(gap, 48) << "pixels between the button and the line";
    EXPECT_TRUE(texts(screen, QStringLiteral("offlineSource")).isEmpty());
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(DictionaryScreenTest, ADamagedOfflineDictionaryShowsTheErrorLine)
{
    writeOfflineDictionary();
    const QString data = QDir(dictionaries.path()).filePath(QStringLiteral("freedict-spa-eng.dict.dz"));
    QFile file(data);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Cutting the compressed data file in half makes reading the entry fail with the "damaged"
    // error naming the file.
    file.resize(file.size() / 2);
    file.close();
    DictionaryScreen* screen = show(QString());
    lookUp(screen, QStringLiteral("perro"));
    EXPECT_TRUE(errorText(screen).startsWith(QStringLiteral("Error: Exception: The dictionary freedict-spa-eng.dict.dz is damaged")))
        << errorText(screen).toStdString();
}

TEST_F(DictionaryScreenTest, ATeachingStringThatIsNoTextGivesTheErrorLine)
{
    const QString root = QDir(environment.documents()).filePath(QStringLiteral("lessonsets"));
    QByteArray strings = uiJson(QStringLiteral("k"));
    // "teaching" becomes the number 5. The lookup stops with an error and sends nothing.
    strings.replace(R"("teaching":"es-ES")", R"("teaching":5)");
    LessonSetBuilder(root).uiJson(QStringLiteral("en"), strings).lesson(QStringLiteral("en"), QStringLiteral("l1"), 1);
    StorageService::instance().setCustomLessonSetPath(root);
    LocalizationService::instance().load(root);
    auto* screen = new DictionaryScreen;
    navigator.push(screen);
    navigator.show();
    lookUp(screen, QStringLiteral("perro"));
    EXPECT_EQ(errorText(screen), QStringLiteral("Error: Exception: The interface string \"teaching\" is not a text"));
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(DictionaryScreenTest, TheHomeMenuOpensTheDictionary)
{
    const QString root = QDir(environment.documents()).filePath(QStringLiteral("lessonsets"));
    // A null key is enough here; only navigation is checked.
    LessonSetBuilder(root).uiJson(QStringLiteral("en"), uiJson(QString())).lesson(QStringLiteral("en"), QStringLiteral("l1"), 1);
    StorageService::instance().setCustomLessonSetPath(root);
    LocalizationService::instance().load(root);
    auto* home = new LessonListScreen;
    navigator.push(home);
    navigator.show();
    QTest::qWait(20);
    home->drawer()->openDrawer();
    auto* entry = home->drawer()->findChild<QPushButton*>(QStringLiteral("dictionaryEntry"));
    ASSERT_NE(entry, nullptr);
    // The drawer entry uses dictionary_title_drawer, not dictionary_title.
    EXPECT_EQ(entry->text(), QStringLiteral("Dictionary drawer"));
    entry->click();
    QTest::qWait(20);
    // Clicking the entry closes the drawer and pushes a DictionaryScreen on top.
    EXPECT_FALSE(home->drawer()->isOpen());
    EXPECT_NE(qobject_cast<DictionaryScreen*>(navigator.top()), nullptr);
}

}  // namespace
