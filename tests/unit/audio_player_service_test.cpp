/*
 * Tests how AudioPlayerService turns a sound reference into a play call on the fake audio player
 * plus one console line. SetUp starts the services and writes a custom lesson set under
 * documents/lessonsets. That set includes a decoy at the built-in asset path and a symbolic link
 * leading out of the set. Each table row activates either the built-in or the custom set and plays
 * its reference. It then compares the fake player's record and the collected console lines, after
 * folder placeholders are replaced with real paths.
 */
#include "services/audio_player_service.h"

#include "services/localization_service.h"
#include "support/lesson_set_builder.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <gtest/gtest.h>

namespace {
// Collects the console lines about playing sounds while it lives.
class SoundConsole {
public:
    // The previous message handler is saved here and restored on destruction. The collected list
    // is static and shared, so it is cleared here to let each console start empty.
    SoundConsole() : previous_(qInstallMessageHandler(&record)) { lines().clear(); }
    ~SoundConsole() { qInstallMessageHandler(previous_); }

    static QStringList& lines()
    {
        static QStringList collected;
        return collected;
    }

private:
    static void record(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        // Only messages starting with one of these three prefixes are kept, so other log output
        // does not disturb the comparison.
        for (const char* start : {"Playing from", "File not found:", "Error playing audio:"}) {
            if (message.startsWith(QLatin1String(start)))
                lines().append(message);
        }
    }

    QtMessageHandler previous_;
};

QByteArray assetFileBytes(const QString& relativePath)
{
    // A missing file gives empty bytes, which the caller's ASSERT_FALSE catches before the
    // comparison.
    QFile file(QStringLiteral(WORDWELL_ASSETS_DIR "/") + relativePath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

enum class ActiveSet { BuiltIn, Custom };

struct ReferenceCase {
    const char* name;
    ActiveSet set;
    const char* reference;
    // What the player was asked for; "{root}", "{documents}" and "{tmp}" stand for the custom
    // lesson set folder, the documents folder and the test's temporary folder.
    QStringList played;
    QString console;
};

// Lets googletest print a failing row by its name instead of its raw bytes.
void PrintTo(const ReferenceCase& row, std::ostream* out) { *out << row.name; }

const QString kWebAddress = QStringLiteral("https://example.com/sounds/hola.mp3");

// Each row holds a name, the active set, the reference, the expected played list and the single
// expected console line. Assets are expected as "data:" plus the key, local files as file URLs and
// web addresses as given. An empty played list means nothing reaches the player. For example,
// "../secret.mp3" from {root}, which is {documents}/lessonsets, resolves to
// {documents}/secret.mp3. That file exists but is still reported as not found.
const ReferenceCase kReferenceCases[] = {
    {"WebAddressIsStreamed", ActiveSet::BuiltIn, "https://example.com/sounds/hola.mp3",
     {kWebAddress}, "Playing from URL: https://example.com/sounds/hola.mp3"},
    {"PlainHttpWithCustomSet", ActiveSet::Custom, "http://example.com/a.mp3",
     {"http://example.com/a.mp3"}, "Playing from URL: http://example.com/a.mp3"},
    {"AssetKeyWithBuiltInSet", ActiveSet::BuiltIn, "assets/audio/hola.mp3",
     {"data:assets/audio/hola.mp3"}, "Playing from asset: assets/audio/hola.mp3"},
    // The custom set holds a decoy at the same relative path: the built-in asset still wins.
    {"AssetKeyWithCustomSet", ActiveSet::Custom, "assets/audio/hola.mp3",
     {"data:assets/audio/hola.mp3"}, "Playing from asset: assets/audio/hola.mp3"},
    {"RelativeWithBuiltInSetIsAnAsset", ActiveSet::BuiltIn, "audio/gracias.mp3",
     {"data:assets/audio/gracias.mp3"}, "Playing from asset (fallback): audio/gracias.mp3"},
    {"EditorFormWithBuiltInSetAsksForTheAsset", ActiveSet::BuiltIn, "de/audio/x.mp3", {},
     R"(Error playing audio: Unable to load asset: "assets/de/audio/x.mp3")"},
    {"EditorFormWithCustomSetPlaysTheFile", ActiveSet::Custom, "de/audio/x.mp3",
     {"file://{root}/de/audio/x.mp3"}, "Playing from file: {root}/de/audio/x.mp3"},
    {"MissingFileWithCustomSet", ActiveSet::Custom, "de/audio/missing.mp3", {},
     "File not found: {root}/de/audio/missing.mp3"},
    {"ClimbingToAnExistingFileOutsideTheSet", ActiveSet::Custom, "../secret.mp3", {},
     "File not found: {documents}/secret.mp3"},
    {"ClimbingToEtcPasswd", ActiveSet::Custom, "../../etc/passwd", {}, "File not found: {tmp}/etc/passwd"},
    {"AbsolutePath", ActiveSet::Custom, "/etc/passwd", {}, "File not found: /etc/passwd"},
    {"LinkInsideTheSetLeadingOut", ActiveSet::Custom, "de/audio/escape.mp3", {},
     "File not found: {root}/de/audio/escape.mp3"},
    {"FileSchemeWithCustomSetIsARelativePath", ActiveSet::Custom, "file:///etc/passwd", {},
     "File not found: {root}/file:/etc/passwd"},
    {"FtpSchemeIsNotStreamed", ActiveSet::Custom, "ftp://example.com/a.mp3", {},
     "File not found: {root}/ftp:/example.com/a.mp3"},
    {"FileSchemeWithBuiltInSet", ActiveSet::BuiltIn, "file:///etc/passwd", {},
     R"(Error playing audio: Unable to load asset: "assets/file:///etc/passwd")"},
    {"ClimbingOutOfTheAssets", ActiveSet::BuiltIn, "assets/../en/ui.json", {},
     R"(Error playing audio: Unable to load asset: "assets/../en/ui.json")"},
    // Leads back to a real asset, but any ".." is refused rather than resolved.
    {"ClimbingBackIntoTheAssets", ActiveSet::Custom, "assets/../assets/audio/hola.mp3", {},
     R"(Error playing audio: Unable to load asset: "assets/../assets/audio/hola.mp3")"},
    {"ClimbingFromTheFallbackKey", ActiveSet::BuiltIn, "../assets/audio/hola.mp3", {},
     R"(Error playing audio: Unable to load asset: "assets/../assets/audio/hola.mp3")"},
};

class AudioPlayerServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        environment.initServices();
        // The decoy shares the built-in asset path so the rows can show that the asset wins.
        // secret.mp3 sits outside the set as a real target for the climbing references.
        LessonSetBuilder(customRoot())
            .uiJson(QStringLiteral("en"), R"({"teaching":"es-ES"})")
            .lesson(QStringLiteral("en"), QStringLiteral("e1"), 1)
            .file(QStringLiteral("de/audio/x.mp3"), "custom sound")
            .file(QStringLiteral("assets/audio/hola.mp3"), "decoy");
        LessonSetBuilder(environment.documents()).file(QStringLiteral("secret.mp3"), "outside");
        // escape.mp3 is a symbolic link inside the set that points at secret.mp3 outside it, for
        // the LinkInsideTheSetLeadingOut row.
        QFile::link(QDir(environment.documents()).filePath(QStringLiteral("secret.mp3")),
                    QDir(customRoot()).filePath(QStringLiteral("de/audio/escape.mp3")));
    }

    QString customRoot() const { return QDir(environment.documents()).filePath(QStringLiteral("lessonsets")); }

    void activate(ActiveSet set)
    {
        // Custom loads the set at customRoot, and BuiltIn passes nullopt.
        LocalizationService::instance().load(set == ActiveSet::Custom ? std::optional(customRoot()) : std::nullopt);
    }

    QString withFolders(QString text) const
    {
        // For example, "{root}/de/audio/x.mp3" becomes the path under documents/lessonsets. {tmp}
        // maps to the environment root, the parent of documents, which is where "../../etc/passwd"
        // from the set lands.
        return text.replace(QStringLiteral("{root}"), customRoot())
            .replace(QStringLiteral("{documents}"), environment.documents())
            .replace(QStringLiteral("{tmp}"), environment.root());
    }

    TestEnvironment environment;
    // Members are built in declaration order, so the environment's registry is active before the
    // service instance is first reached.
    AudioPlayerService& service = AudioPlayerService::instance();
};

class AudioPlayerReferenceTest : public AudioPlayerServiceTest,
                                 public ::testing::WithParamInterface<ReferenceCase> {};

TEST_P(AudioPlayerReferenceTest, PlaysWhatTheReferenceNamesAndSaysSo)
{
    const ReferenceCase& row = GetParam();
    activate(row.set);
    QStringList played;
    for (const QString& item : row.played)
        played.append(withFolders(item));

    // Created after activation, so only lines from this one play are collected.
    SoundConsole console;
    EXPECT_NO_THROW(service.play(QString::fromUtf8(row.reference)));

    // The played list must match in call order, and the console must hold exactly one matching
    // line.
    EXPECT_EQ(environment.audio().played, played);
    EXPECT_EQ(SoundConsole::lines(), QStringList{withFolders(row.console)});
}

INSTANTIATE_TEST_SUITE_P(AudioReferences, AudioPlayerReferenceTest, ::testing::ValuesIn(kReferenceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioPlayerServiceTest, AssetIsHandedOverAsTheBundledBytes)
{
    activate(ActiveSet::Custom);
    service.play(QStringLiteral("assets/audio/gracias.mp3"));
    ASSERT_FALSE(environment.audio().lastData.isEmpty());
    // The bundled bytes reach the player unchanged, even with the custom set active and its decoy
    // present.
    EXPECT_EQ(environment.audio().lastData, assetFileBytes(QStringLiteral("audio/gracias.mp3")));
}

TEST_F(AudioPlayerServiceTest, QuickSecondPlayGoesToTheSamePlayerInOrder)
{
    activate(ActiveSet::Custom);
    service.play(QStringLiteral("de/audio/x.mp3"));
    service.play(kWebAddress);
    service.play(QStringLiteral("assets/audio/hola.mp3"));
    // Three quick calls land in one list in call order, with the local file passed as its file
    // URL.
    EXPECT_EQ(environment.audio().played,
              (QStringList{QUrl::fromLocalFile(customRoot() + QStringLiteral("/de/audio/x.mp3")).toString(),
                           kWebAddress, QStringLiteral("data:assets/audio/hola.mp3")}));
}

// Each TestEnvironment makes its own registry active. After the first one is destroyed, the
// service must reach the second's fake player and not the deleted one.
TEST(AudioPlayerServiceRegistryTest, PlaysThroughThePlayerOfTheRegistryActiveNow)
{
    {
        TestEnvironment first;
        AudioPlayerService::instance().play(kWebAddress);
        EXPECT_EQ(first.audio().played, QStringList{kWebAddress});
    }
    TestEnvironment second;
    AudioPlayerService::instance().play(kWebAddress);
    EXPECT_EQ(second.audio().played, QStringList{kWebAddress});
}
}  // namespace
