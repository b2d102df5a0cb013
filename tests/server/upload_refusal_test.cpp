// Broken and hostile uploads: each is refused with a message that names the problem, and
// leaves nothing behind, inside the data folder or outside it.
#include "server_test_fixture.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QtEndian>

#include <functional>

namespace {

// A picture of noise, which compresses badly, so that cutting its file short cuts its pixels.
std::string pictureBase64(int width, int height, const char* format)
{
    // The pixels come from a linear congruential step with a fixed seed, so every run makes the
    // same picture.
    QImage image(width, height, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            // The upper 24 bits of the state fill the red, green and blue bytes of the pixel.
            image.setPixel(x, y, seed >> 8);
        }
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return buffer.data().toBase64().toStdString();
}

// The sample locale with one file added or replaced, for the cases that break a single file.
FolderTree::Files localeWith(const QString& path, const QByteArray& content)
{
    FolderTree::Files files = sampleLocale();
    files.insert(path, content);
    return files;
}

// The sample locale with one file removed.
FolderTree::Files localeWithout(const QString& path)
{
    FolderTree::Files files = sampleLocale();
    files.remove(path);
    return files;
}

// A ZIP holding the sample locale folder plus whatever the Python lines add (see FolderTree).
std::string zipWithExtra(const QString& scratch, const QString& pythonLines)
{
    const QString folder = QDir(scratch).filePath(QStringLiteral("locale"));
    FolderTree::write(folder, sampleLocale());
    const QString zipPath = QDir(scratch).filePath(QStringLiteral("extra.zip"));
    // The extra lines run after add_tree, so their entries follow the locale's in the ZIP; the
    // bomb relies on this to find its entry last.
    FolderTree::zipWithPython(zipPath, QStringLiteral("add_tree(sys.argv[2], False)\n") + pythonLines, folder);
    return FolderTree::readBytes(zipPath).toStdString();
}

// 5 MiB of zeros deflate to a few kilobytes, past the 4 MiB a 1 MiB upload may unpack to.
std::string zipBomb(const QString& scratch, bool lyingAboutItsSize)
{
    // 5 << 20 = 5242880 zero bytes in one entry.
    QByteArray bytes = QByteArray::fromStdString(zipWithExtra(scratch, QStringLiteral("add('audio/zeros.bin', bytes(5 << 20))")));
    if (lyingAboutItsSize) {
        // Both headers of the last entry claim 10 bytes; only the bytes actually read count.
        const qsizetype local = bytes.lastIndexOf(QByteArrayLiteral("PK\x03\x04"));
        qToLittleEndian<quint32>(10, bytes.data() + local + 22);
        // Offset 24 of a central directory header holds the same size, so both places claim 10
        // bytes.
        const qsizetype central = bytes.lastIndexOf(QByteArrayLiteral("PK\x01\x02"));
        qToLittleEndian<quint32>(10, bytes.data() + central + 24);
    }
    return bytes.toStdString();
}

// One refusal: the name of the test, a change made to the typical request, and a piece of text the
// server's message must contain.
struct RefusalCase {
    const char* name;
    // Gets the scratch path so a case can build its archive there.
    std::function<void(ShareRequest& request, const QString& scratch)> change;
    const char* expectedMessage;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const RefusalCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class UploadRefusalTest : public LessonServerTest, public ::testing::WithParamInterface<RefusalCase> {
protected:
    // Small limits, so that a bomb past them is small too: 1 MiB uploads unpack to 4 MiB.
    QStringList serveArguments() const override { return {QStringLiteral("--max-upload-mb"), QStringLiteral("1")}; }
};

TEST_P(UploadRefusalTest, IsRefusedNamingTheProblemAndLeavesNothingBehind)
{
    // Lists everything in the folder that holds the data folder, so files written beside it, not
    // only inside it, are caught afterwards.
    const QStringList before = FolderTree::listEverything(QFileInfo(server->dataFolder()).path());
    ShareRequest request = ShareRequest::typical(scratch.path());
    GetParam().change(request, scratch.path());
    // If building the case failed with a fatal assertion, the upload is not attempted.
    ASSERT_FALSE(HasFatalFailure());

    const Answer answer = share(request);
    // A refused share still answers 200; the refusal is in success and message.
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.json["success"], false) << answer.body;
    const std::string message = answer.json.value("message", "");
    EXPECT_NE(message.find(GetParam().expectedMessage), std::string::npos) << message;

    EXPECT_TRUE(listedCodes("").empty());
    // No archive may be stored for a refused share.
    EXPECT_TRUE(storedArchives().isEmpty()) << storedArchives().join(QLatin1Char(' ')).toStdString();
    // The upload's temporary files must be gone too.
    EXPECT_TRUE(scratchLeftovers().isEmpty()) << scratchLeftovers().join(QLatin1Char(' ')).toStdString();
    // The same listing as before the upload: nothing was written inside the data folder or beside
    // it.
    EXPECT_EQ(FolderTree::listEverything(QFileInfo(server->dataFolder()).path()), before);
}

// Each case breaks one thing of a typical share: a form field, the photo, the archive as a whole,
// ui.json, a lesson file, an entry name or kind, or the unpacked size.
INSTANTIATE_TEST_SUITE_P(
    Uploads, UploadRefusalTest,
    ::testing::Values(
        RefusalCase{"MissingLanguage", [](ShareRequest& r, const QString&) { r.without("language"); },
                    "The field \"language\" is missing."},
        RefusalCase{"LanguageThatClimbs", [](ShareRequest& r, const QString&) { r.set("language", "../ru"); },
                    "\"../ru\" is not a plain language code"},
        RefusalCase{"LanguageInCapitals", [](ShareRequest& r, const QString&) { r.set("language", "EN"); },
                    "is not a plain language code"},
        RefusalCase{"IsPublicNeitherTrueNorFalse", [](ShareRequest& r, const QString&) { r.set("isPublic", "yes"); },
                    "\"isPublic\" must be \"true\" or \"false\""},
        RefusalCase{"EmptyEmail", [](ShareRequest& r, const QString&) { r.set("email", ""); },
                    "The field \"email\" is empty."},
        RefusalCase{"AuthorNameTooLong",
                    [](ShareRequest& r, const QString&) { r.set("authorName", QString(201, QChar(0x44F)).toStdString()); },
                    "\"authorName\" is longer than 200 characters"},
        RefusalCase{"DescriptionNotUtf8",
                    [](ShareRequest& r, const QString&) { r.set("shortDescription", "caf\xe9"); },
                    "\"shortDescription\" is not UTF-8 text"},
        RefusalCase{"PhotoNotBase64", [](ShareRequest& r, const QString&) { r.set("photoBase64", "not*base64"); },
                    "The photo is not Base64 text."},
        RefusalCase{"PhotoGif",
                    [](ShareRequest& r, const QString&) {
                        // A tiny file that starts with the GIF signature: a picture format, but
                        // neither of the two the server takes.
                        r.set("photoBase64", QByteArray("GIF89a\x01\x00\x01\x00\x00\x00\x00;").toBase64().toStdString());
                    },
                    "neither a PNG nor a JPEG"},
        RefusalCase{"PhotoOver256KiB",
                    [](ShareRequest& r, const QString&) {
                        // 300 KiB of raw bytes, over 256 KiB; the expected message shows the size
                        // is judged here, though these bytes are no picture at all.
                        r.set("photoBase64", QByteArray(300 * 1024, 'x').toBase64().toStdString());
                    },
                    "The photo is larger than 256 KiB."},
        RefusalCase{"PhotoHugePicture",
                    [](ShareRequest& r, const QString&) { r.set("photoBase64", pictureBase64(2000, 8, "PNG")); },
                    "larger than 1024 by 1024 pixels"},
        RefusalCase{"PhotoDamaged",
                    [](ShareRequest& r, const QString&) {
                        // Half of a noise PNG keeps its header but loses pixel data; noise keeps
                        // the file large, so the cut reaches the pixels.
                        const QByteArray png = QByteArray::fromBase64(QByteArray::fromStdString(pictureBase64(100, 100, "PNG")));
                        r.set("photoBase64", png.left(png.size() / 2).toBase64().toStdString());
                    },
                    "The photo is a damaged picture"},
        RefusalCase{"NoArchive", [](ShareRequest& r, const QString&) { r.lessonZip.reset(); },
                    "no lesson archive"},
        RefusalCase{"ArchiveNotAZip", [](ShareRequest& r, const QString&) { r.lessonZip = "plain text"; },
                    "The lesson archive cannot be used: The data is not a ZIP archive"},
        RefusalCase{"NoUiJson",
                    [](ShareRequest& r, const QString& s) { r.lessonZip = packLocale(s, localeWithout(QStringLiteral("ui.json"))); },
                    "The archive has no ui.json at its top."},
        RefusalCase{"UiJsonNotAnObject",
                    [](ShareRequest& r, const QString& s) { r.lessonZip = packLocale(s, localeWith(QStringLiteral("ui.json"), "[1]")); },
                    "ui.json does not hold a JSON object."},
        RefusalCase{"UiStringNotText",
                    [](ShareRequest& r, const QString& s) {
                        // app_title is given as a number, where ui.json needs text.
                        r.lessonZip = packLocale(s, localeWith(QStringLiteral("ui.json"), R"({"app_title":5})"));
                    },
                    "ui.json: the value of \"app_title\" is not a text."},
        RefusalCase{"HideExportNotBoolean",
                    [](ShareRequest& r, const QString& s) {
                        // hide_export is given as text, where ui.json needs a boolean.
                        r.lessonZip = packLocale(s, localeWith(QStringLiteral("ui.json"), R"({"hide_export":"yes"})"));
                    },
                    "\"hide_export\" must be true or false"},
        RefusalCase{"NoLessons",
                    [](ShareRequest& r, const QString& s) {
                        // Removing both lesson files leaves ui.json and the rest but no lesson.
                        FolderTree::Files files = localeWithout(QStringLiteral("greetings.json"));
                        files.remove(QStringLiteral("numbers.json"));
                        r.lessonZip = packLocale(s, files);
                    },
                    "holds no lesson files"},
        RefusalCase{"LessonNotJson",
                    [](ShareRequest& r, const QString& s) {
                        // The JSON breaks off after its first key.
                        r.lessonZip = packLocale(s, localeWith(QStringLiteral("numbers.json"), "{\"lesson_id\":"));
                    },
                    "The lesson file \"numbers.json\" cannot be read"},
        RefusalCase{"LessonWithATextForANumber",
                    [](ShareRequest& r, const QString& s) {
                        // sort_order is given as text; the message must name that field.
                        r.lessonZip = packLocale(s, localeWith(QStringLiteral("numbers.json"),
                                                               R"({"lesson_id":"n","lesson_name":"N","sort_order":"3","exercises":[]})"));
                    },
                    "\"numbers.json\" is not a valid lesson: Type mismatch in field \"sort_order\""},
        RefusalCase{"LessonWithAnUnknownExerciseType",
                    [](ShareRequest& r, const QString& s) {
                        // An exercise with a type the lesson reader does not know.
                        r.lessonZip = packLocale(
                            s, localeWith(QStringLiteral("numbers.json"),
                                          R"({"lesson_id":"n","lesson_name":"N","exercises":[{"type":"Fill"}]})"));
                    },
                    "\"numbers.json\" is not a valid lesson"},
        RefusalCase{"EntryClimbingOut",
                    [](ShareRequest& r, const QString& s) { r.lessonZip = zipWithExtra(s, QStringLiteral("add('../../evil.txt', b'evil')")); },
                    "\"../../evil.txt\", whose name leads outside"},
        RefusalCase{"AbsoluteEntry",
                    [](ShareRequest& r, const QString& s) { r.lessonZip = zipWithExtra(s, QStringLiteral("add('/tmp/evil.txt', b'evil')")); },
                    "whose name leads outside"},
        RefusalCase{"SymbolicLinkEntry",
                    [](ShareRequest& r, const QString& s) {
                        // 0o120777 marks the first entry as a symbolic link in its Unix mode; the
                        // second entry would be written through it if the link were made.
                        r.lessonZip = zipWithExtra(s, QStringLiteral("add('audio/link', b'/etc', mode=0o120777)\n"
                                                                     "add('audio/link/passwd', b'evil')"));
                    },
                    "symbolic link \"audio/link\""},
        RefusalCase{"ZipBomb", [](ShareRequest& r, const QString& s) { r.lessonZip = zipBomb(s, false); },
                    "more than 4194304 bytes"},
        RefusalCase{"ZipBombDeclaringTenBytes", [](ShareRequest& r, const QString& s) { r.lessonZip = zipBomb(s, true); },
                    "more than 4194304 bytes"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(UploadRefusalTest, AnUploadOverTheSizeLimitIsRefusedWithStatus413)
{
    ShareRequest request = ShareRequest::typical(scratch.path());
    // set returns the request, so lessonZip is assigned on it; the archive alone is one byte over
    // the 1 MiB limit.
    request.set("shortDescription", "x").lessonZip = std::string(1024 * 1024 + 1, 'z');
    const Answer answer = share(request);
    // Past the limit the answer is 413 with a JSON message, not 200 like the other refusals.
    EXPECT_EQ(answer.status, 413);
    EXPECT_EQ(answer.json["success"], false);
    EXPECT_EQ(answer.json["message"], "The request is larger than 1 MiB.");
    EXPECT_TRUE(scratchLeftovers().isEmpty());
}

TEST_F(UploadRefusalTest, AnUploadThatIsNoMultipartFormIsRefused)
{
    // A JSON body where a multipart form is expected is a bad request.
    const Answer answer = postJson("/upload.php", R"({"language":"ru"})");
    EXPECT_EQ(answer.status, 400);
    EXPECT_EQ(answer.json["success"], false);
}

}  // namespace
