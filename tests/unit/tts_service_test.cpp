/*
 * Tests how TtsService drives the speech engine of the test environment, which records each
 * request as "language:tag" or "speak:text". Parameterised cases set languages, clear the record,
 * speak one utterance and compare the calls. Other tests cover the console report of setLanguage,
 * keeping the start-up language across a locale switch, and the unavailable state that the service
 * signals and logs.
 */
#include "services/tts_service.h"

#include "services/localization_service.h"
#include "services/storage_service.h"
#include "support/console_capture.h"
#include "support/lesson_set_builder.h"
#include "support/test_environment.h"

#include <QDir>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <optional>

namespace {
struct SpeakCase {
    const char* name;
    QStringList setLanguages;  // set one after another before speaking
    QString text;
    std::optional<QString> language;
    QStringList engineCallsWhileSpeaking;
};

void PrintTo(const SpeakCase& row, std::ostream* out) { *out << row.name; }

// A language given for one utterance is set, the text is spoken, and then the newest set language
// comes back (en-US if none was set). Without a language only speak is called, and the text
// reaches the engine unchanged.
const SpeakCase kSpeakCases[] = {
    {"OtherLanguageForOneUtteranceOnly", {"en-GB"}, "hola", QString("es-ES"),
     {"language:es-ES", "speak:hola", "language:en-GB"}},
    {"WithoutLanguageSpeaksOnly", {"en-GB"}, "hello", std::nullopt, {"speak:hello"}},
    {"BeforeAnySetLanguageReturnsToUsEnglish", {}, "hola", QString("es-ES"),
     {"language:es-ES", "speak:hola", "language:en-US"}},
    {"NewestSetLanguageIsTheDefault", {"de-DE", "fr-FR"}, "hola", QString("es-ES"),
     {"language:es-ES", "speak:hola", "language:fr-FR"}},
    {"TextIsHandedOverUnchanged", {"en-GB"}, "  <b>¿Qué tal?</b>\n", std::nullopt,
     {"speak:  <b>¿Qué tal?</b>\n"}},
};

class TtsServiceTest : public ::testing::Test {
protected:
    // The fake engine's record of requests. Tests clear it before the part they check.
    QStringList& calls() { return environment.speech().calls; }

    TestEnvironment environment;
    TtsService& tts = TtsService::instance();
};

class TtsSpeakTest : public TtsServiceTest, public ::testing::WithParamInterface<SpeakCase> {};

TEST_P(TtsSpeakTest, EngineCallsOfOneUtterance)
{
    const SpeakCase& row = GetParam();
    for (const QString& tag : row.setLanguages)
        tts.setLanguage(tag);
    // Drops the calls made by setLanguage so only the utterance is compared.
    calls().clear();

    tts.speak(row.text, row.language);
    EXPECT_EQ(calls(), row.engineCallsWhileSpeaking);
}

INSTANTIATE_TEST_SUITE_P(TtsUtterances, TtsSpeakTest, ::testing::ValuesIn(kSpeakCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TtsServiceTest, SetLanguageAsksTheEngineAndReportsOnTheConsole)
{
    ConsoleCapture console({QStringLiteral("TTS")});
    tts.setLanguage(QStringLiteral("es-ES"));
    EXPECT_EQ(calls(), QStringList{QStringLiteral("language:es-ES")});
    // The last line reports how many languages the engine offers, not the list itself.
    EXPECT_EQ(console.lines(), (QStringList{QStringLiteral("Attempting to set TTS language to: es-ES"),
                                                   QStringLiteral("TTS language set to: es-ES"),
                                                   QStringLiteral("Available TTS languages: 5")}))
        << "the number of languages, not each one";
}

// es-ES comes from the English lesson set, which is active at start. After switching to German,
// plain speech uses no language call. Speaking in the new teaching language fr-FR is followed by a
// return to es-ES, not to fr-FR.
TEST_F(TtsServiceTest, LocaleSwitchKeepsTheStartUpLanguage)
{
    environment.initServices();
    StorageService::instance().setLocaleOverride(QStringLiteral("en"));
    const QString root = QDir(environment.documents()).filePath(QStringLiteral("lessonsets"));
    LessonSetBuilder(root)
        .uiJson(QStringLiteral("en"), R"({"teaching":"es-ES"})")
        .lesson(QStringLiteral("en"), QStringLiteral("e1"), 1)
        .uiJson(QStringLiteral("de"), R"({"teaching":"fr-FR"})")
        .lesson(QStringLiteral("de"), QStringLiteral("d1"), 1);
    LocalizationService& store = LocalizationService::instance();
    store.load(root);
    tts.setLanguage(store.teachingLanguage());

    store.switchLocale(QStringLiteral("de"));
    calls().clear();
    tts.speak(QStringLiteral("hola"));
    tts.speak(QStringLiteral("bonjour"), store.teachingLanguage());

    EXPECT_EQ(calls(), (QStringList{QStringLiteral("speak:hola"), QStringLiteral("language:fr-FR"),
                                    QStringLiteral("speak:bonjour"), QStringLiteral("language:es-ES")}));
}

// Speech that cannot be used is said once on the console and once when it becomes known, and again
// at every request to speak; nothing reaches the engine meanwhile.
class TtsUnavailableTest : public TtsServiceTest {
protected:
    QStringList unavailableLines() const { return console.lines().filter(QStringLiteral("Speech is not available")); }
    QStringList spoken() { return calls().filter(QStringLiteral("speak:")); }

    ConsoleCapture console{{QStringLiteral("TTS"), QStringLiteral("Speech")}};
    // Counts emissions of unavailable. The first argument of each emission is the reason text.
    QSignalSpy reports{&tts, &TtsService::unavailable};
};

// While the engine is Starting, speech waits in its queue and nothing is reported. fail emits one
// report and sets unavailableReason. After that, each speak emits again (three reports in all) and
// reaches no engine, yet the console line appears only once.
TEST_F(TtsUnavailableTest, AnEngineThatFailsIsReportedOnceAndEveryRequestSaysSoAgain)
{
    environment.speech().currentStatus = TextToSpeechEngine::Status::Starting;
    tts.setLanguage(QStringLiteral("es-ES"));
    tts.speak(QStringLiteral("hola"), QStringLiteral("es-ES"));
    EXPECT_EQ(reports.count(), 0) << "while the engine opens, requests wait in its queue";
    EXPECT_EQ(spoken(), QStringList{QStringLiteral("speak:hola")});

    environment.speech().fail(QStringLiteral("speech-dispatcher does not answer"));
    ASSERT_EQ(reports.count(), 1);
    EXPECT_EQ(reports.at(0).at(0).toString(), QStringLiteral("speech-dispatcher does not answer"));
    EXPECT_EQ(tts.unavailableReason(), QStringLiteral("speech-dispatcher does not answer"));

    calls().clear();
    tts.speak(QStringLiteral("hola"), QStringLiteral("es-ES"));
    tts.speak(QStringLiteral("adiós"));
    EXPECT_EQ(reports.count(), 3);
    EXPECT_TRUE(spoken().isEmpty());
    EXPECT_EQ(unavailableLines(), QStringList{QStringLiteral("Speech is not available: speech-dispatcher does not answer")});
}

// The engine offers only en-US and fr-FR, so setLanguage for es-ES reports at once. Speaking es-ES
// reports again without speaking.
TEST_F(TtsUnavailableTest, AnEngineWithoutAVoiceForTheTaughtLanguageIsReportedAtOnce)
{
    environment.speech().offered = {QStringLiteral("en-US"), QStringLiteral("fr-FR")};
    tts.setLanguage(QStringLiteral("es-ES"));
    ASSERT_EQ(reports.count(), 1);
    EXPECT_EQ(reports.at(0).at(0).toString(), QStringLiteral("the speech engine has no voice for es-ES"));

    calls().clear();
    tts.speak(QStringLiteral("hola"), QStringLiteral("es-ES"));
    EXPECT_EQ(reports.count(), 2);
    EXPECT_TRUE(spoken().isEmpty());
    // Another language the engine does have still speaks.
    tts.speak(QStringLiteral("bonjour"), QStringLiteral("fr-FR"));
    EXPECT_EQ(spoken(), QStringList{QStringLiteral("speak:bonjour")});
    EXPECT_EQ(unavailableLines().size(), 1);
}

// Opening the engine after setLanguage, with a voice present, emits nothing and leaves no reason.
TEST_F(TtsUnavailableTest, AnEngineThatOpensWithTheVoiceSaysNothingButItsLanguageCount)
{
    environment.speech().currentStatus = TextToSpeechEngine::Status::Starting;
    tts.setLanguage(QStringLiteral("es-ES"));
    environment.speech().open();
    EXPECT_EQ(reports.count(), 0);
    EXPECT_EQ(tts.unavailableReason(), std::nullopt);
    EXPECT_TRUE(console.lines().contains(QStringLiteral("Available TTS languages: 5")));
    EXPECT_TRUE(unavailableLines().isEmpty());
}
}  // namespace
