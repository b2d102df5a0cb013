// Sharing and getting lessons through the real server: what an author uploads is listed for its
// language, fetched by its code, downloaded and installed by the application's own installer.
#include "server_test_fixture.h"

#include "io/json_document.h"
#include "io/lesson_set_archive.h"
#include "models/remote_lesson.h"
#include "services/error_log_service.h"
#include "services/installed_lesson_set.h"
#include "services/localization_service.h"
#include "services/storage_service.h"
#include "support/test_environment.h"

#include <QBuffer>
#include <QDir>
#include <QImage>

namespace {

// Turns a JSON object from a server answer back into text and reads it with the application's own
// RemoteLesson parser, so the tests check the lesson as the client reads it, not only the raw
// fields.
RemoteLesson readRemoteLesson(const nlohmann::json& object)
{
    return RemoteLesson::fromJson(JsonDocument::parse(QByteArray::fromStdString(object.dump())));
}

// Collects the names of the lessons the localization service holds, in the order it gives them;
// the install test compares this list with the two shared lesson names.
QStringList lessonNames()
{
    QStringList names;
    for (const auto& lesson : LocalizationService::instance().lessons())
        names.append(lesson->lessonName);
    return names;
}

// Encodes a solid-colour picture of the given size as PNG in Base64; the 80 by 80 one used below
// is a valid photo for a share.
std::string pngBase64(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data().toBase64().toStdString();
}

using SharingTest = LessonServerTest;

TEST_F(SharingTest, APublicShareIsListedForItsLanguageWithTheAuthorsDetails)
{
    ShareRequest request = ShareRequest::typical(scratch.path());
    // The photo is set after the typical fields, and the listed photo is later compared with the
    // request's last field, which the test takes to be this one.
    request.set("photoBase64", pngBase64(80, 80));
    const Answer shared = share(request);
    ASSERT_EQ(shared.status, 200);
    ASSERT_EQ(shared.json["success"], true) << shared.body;
    // From here on the lesson is identified only by this code; every later request in the test
    // uses it.
    const std::string code = shared.json["code"];
    EXPECT_EQ(code.size(), 10u);

    // The Russian list must hold exactly this one lesson, and each listed field must come back as
    // the typical request sent it.
    const Answer russian = get("/getlessons.php?lang=ru");
    ASSERT_EQ(russian.status, 200);
    ASSERT_EQ(russian.json["success"], true);
    ASSERT_EQ(russian.json["lessons"].size(), 1u);
    const RemoteLesson listed = readRemoteLesson(russian.json["lessons"][0]);
    EXPECT_EQ(listed.code.toStdString(), code);
    EXPECT_EQ(listed.authorName, QStringLiteral("Анна Петрова"));
    EXPECT_EQ(listed.email, QStringLiteral("anna@example.org"));
    EXPECT_EQ(listed.website, QStringLiteral("https://example.org/anna"));
    EXPECT_EQ(listed.language, QStringLiteral("ru"));
    EXPECT_EQ(listed.shortDescription, QStringLiteral("Первые уроки"));
    EXPECT_EQ(listed.photoBase64, QString::fromStdString(request.fields.back().second));
    EXPECT_EQ(listed.directoryType, QStringLiteral("public"));

    // An empty language and "all" both list every language, while a language with no shares gives
    // an empty list rather than an error.
    EXPECT_EQ(listedCodes(""), std::vector<std::string>{code});
    EXPECT_EQ(listedCodes("all"), std::vector<std::string>{code});
    EXPECT_TRUE(listedCodes("de").empty());
}

TEST_F(SharingTest, TheListIsNewestFirstAndBoundedToTheListLimit)
{
    // Replaces the fixture's server with one started with a list limit of 2, before anything is
    // shared, so the three Russian shares and the German one overflow it.
    server = std::make_unique<LessonServerProcess>(QStringList{QStringLiteral("--list-limit"), QStringLiteral("2")});
    const std::string first = shareTypical("ru");
    const std::string second = shareTypical("ru");
    const std::string third = shareTypical("ru");
    const std::string german = shareTypical("de");
    // Newest first with a limit of 2: of the Russian shares only the third and second remain, and
    // the list for all languages holds the German share, made last, followed by the third Russian
    // one.
    EXPECT_EQ(listedCodes("ru"), (std::vector<std::string>{third, second}));
    EXPECT_EQ(listedCodes(""), (std::vector<std::string>{german, third}));
    // Two shares of the same content still get distinct codes.
    EXPECT_NE(first, second);
}

TEST_F(SharingTest, APrivateShareIsFetchedOnlyByItsCode)
{
    // The second argument makes the share private; it then appears in no list, neither for its
    // language nor for all languages.
    const std::string code = shareTypical("ru", false);
    EXPECT_TRUE(listedCodes("ru").empty());
    EXPECT_TRUE(listedCodes("").empty());

    // The code is tried as returned and in upper case, and both must find the lesson, so the
    // lookup ignores letter case.
    for (const std::string& typed : {code, QString::fromStdString(code).toUpper().toStdString()}) {
        const Answer fetched = postJson("/getlessons.php", nlohmann::json{{"code", typed}}.dump());
        ASSERT_EQ(fetched.status, 200) << fetched.body;
        EXPECT_EQ(fetched.json["success"], true);
        EXPECT_EQ(fetched.json["directoryType"], "private");
        const RemoteLesson lesson = readRemoteLesson(fetched.json["lesson"]);
        EXPECT_EQ(lesson.code.toStdString(), code);
        EXPECT_EQ(lesson.directoryType, QStringLiteral("private"));
        // The fetched lesson must carry no photo field at all, not an empty one.
        EXPECT_FALSE(lesson.photoBase64.has_value());
    }

    // A private archive is downloadable only under the private path with an empty language, never
    // under the public path of its language.
    EXPECT_EQ(get(downloadPath("private", "", code)).status, 200);
    EXPECT_EQ(get(downloadPath("public", "ru", code)).status, 404);
}

TEST_F(SharingTest, CodesOfTheWrongShapeOrUnknownAreNotFound)
{
    const std::string code = shareTypical("ru");
    // Each wrong code must be unknown to the code lookup and to both download paths: empty, too
    // short, URL-encoded climbing, a slash inside, ten characters that were never issued, ten
    // zeros, and a real code with one character added.
    for (const std::string& wrong : {std::string(), std::string("short"), std::string("..%2F..%2Fetc"),
                                     std::string("ab/cdefghi"), std::string("abcdefghil"), std::string("0000000000"),
                                     code + "0"}) {
        SCOPED_TRACE(wrong);
        const Answer fetched = postJson("/getlessons.php", nlohmann::json{{"code", wrong}}.dump());
        EXPECT_EQ(fetched.status, 404);
        EXPECT_EQ(fetched.json["success"], false);
        EXPECT_EQ(get(downloadPath("public", "ru", wrong)).status, 404);
        EXPECT_EQ(get(downloadPath("private", "", wrong)).status, 404);
    }
    // A code that is not a string, or a body that is not JSON, is a bad request (400), unlike a
    // well-formed but unknown code (404).
    EXPECT_EQ(postJson("/getlessons.php", R"({"code":42})").status, 400);
    EXPECT_EQ(postJson("/getlessons.php", "not json").status, 400);
    // The right code under another language, or a language that is no plain code.
    EXPECT_EQ(get(downloadPath("public", "de", code)).status, 404);
    EXPECT_EQ(get(downloadPath("public", "..", code)).status, 404);
    EXPECT_EQ(get(downloadPath("secret", "", code)).status, 404);
    // In the list query a climbing language is a bad request, while in a download path a bad
    // language only yields 404.
    EXPECT_EQ(get("/getlessons.php?lang=../x").status, 400);
}

// What a learner installs: the downloaded archive goes through the application's staged
// installer and the lesson set store, as the Get Lessons screen does.
class InstalledShareTest : public LessonServerTest,
                           public ::testing::WithParamInterface<const char*> {};

// Runs once per interface language; the downloaded bytes go through installArchive and the store
// then loads the installed folder.
TEST_P(InstalledShareTest, TheDownloadInstallsAndShowsTheSharedLessons)
{
    const std::string code = shareTypical("ru");
    const Answer download = get(downloadPath("public", "ru", code));
    ASSERT_EQ(download.status, 200);

    TestEnvironment environment;
    environment.initServices();
    // The locale override is set before installing and loading, so the store picks its interface
    // strings for the language under test.
    StorageService::instance().setLocaleOverride(QString::fromLatin1(GetParam()));
    ASSERT_NO_THROW(InstalledLessonSet::installArchive(QByteArray::fromStdString(download.body)));
    LocalizationService& store = LocalizationService::instance();
    store.load(InstalledLessonSet::folder());

    EXPECT_EQ(lessonNames(), (QStringList{QStringLiteral("Приветствия"), QStringLiteral("Числа")}));
    // The audio file must arrive byte for byte: 3000 bytes of 0x07 under the ru folder of the
    // installed set.
    EXPECT_EQ(FolderTree::readBytes(InstalledLessonSet::folder() + QStringLiteral("/ru/audio/hola.mp3")),
              QByteArray(3000, '\x07'));
    // German is left out of this check; for it only the lesson names, the audio file and the error
    // log are tested.
    if (QString::fromLatin1(GetParam()) == QStringLiteral("ru") || QString::fromLatin1(GetParam()) == QStringLiteral("en")) {
        // The uploaded interface strings: in its own folder, and as the English fallback.
        EXPECT_EQ(store.appTitle(), QStringLiteral("Английский для начинающих"));
        EXPECT_EQ(store.teachingLanguage(), QStringLiteral("en-GB"));
    }
    // Any logged line containing "Error" fails the test, and the whole log is printed with the
    // failure.
    EXPECT_TRUE(ErrorLogService::instance().getErrors().filter(QStringLiteral("Error")).isEmpty())
        << ErrorLogService::instance().getErrors().join(QLatin1Char('\n')).toStdString();
}

// The test name suffix is the language itself, so the runs are named ru, en and de.
INSTANTIATE_TEST_SUITE_P(InterfaceLanguages, InstalledShareTest, ::testing::Values("ru", "en", "de"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// An English share's archive, unpacked, must hold every file of the sample locale under en/ and
// nothing else.
TEST_F(SharingTest, AnEnglishShareIsTheEnglishFolderItself)
{
    const std::string code = shareTypical("en");
    const Answer download = get(downloadPath("public", "en", code));
    ASSERT_EQ(download.status, 200);
    const QString folder = scratch.filePath(QStringLiteral("unpacked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    LessonSetArchive::extract(QByteArray::fromStdString(download.body), folder);
    QStringList expected;
    for (const QString& path : sampleLocale().keys())
        expected.append(QStringLiteral("en/") + path);
    // The expected list is sorted before it is compared with the keys of the unpacked tree.
    expected.sort();
    EXPECT_EQ(FolderTree::read(folder).keys(), expected);
}

TEST_F(SharingTest, ThePublicListIsSentCompressedToClientsThatAcceptIt)
{
    const std::string code = shareTypical("ru");
    auto raw = client();
    // With automatic decompression off, the client keeps the raw body and its Content-Encoding
    // header, so the test can see whether the server compressed.
    raw->set_decompress(false);
    const httplib::Result compressed = raw->Get("/getlessons.php?lang=ru", {{"Accept-Encoding", "gzip"}});
    ASSERT_TRUE(compressed);
    EXPECT_EQ(compressed->get_header_value("Content-Encoding"), "gzip");
    const httplib::Result plain = raw->Get("/getlessons.php?lang=ru");
    ASSERT_TRUE(plain);
    // Without Accept-Encoding the server sends plain JSON that parses directly.
    EXPECT_FALSE(plain->has_header("Content-Encoding"));
    EXPECT_EQ(nlohmann::json::parse(plain->body)["lessons"][0]["code"], code);
    EXPECT_EQ(listedCodes("ru"), std::vector<std::string>{code});  // decompressed by the client
}

}  // namespace
