/*
 * Supplies the shared pieces of the server tests: a sample locale folder and its lesson files, zip
 * packing, multipart share requests, and the LessonServerTest fixture, which starts one server
 * process per test. Every request helper builds a new client from the server's current port, so
 * requests keep working after a restart. Each reply becomes an Answer holding the status, the body
 * and the parsed JSON, or null when the body is not JSON. If no reply comes at all, a test failure
 * is recorded and the status stays 0. Sharing, listing and looking into the data folder's archives
 * and tmp folders all build on these helpers.
 */
#include "server_test_fixture.h"

#include "io/lesson_set_archive.h"

#include <QDir>
#include <QFile>
#include <QUuid>

FolderTree::Files sampleLocale()
{
    return {
        {QStringLiteral("ui.json"), QStringLiteral(R"({"app_title":"Английский для начинающих","teaching":"en-GB"})").toUtf8()},
        {QStringLiteral("greetings.json"), lessonJson(QStringLiteral("greetings"), QStringLiteral("Приветствия"), 1)},
        {QStringLiteral("numbers.json"), lessonJson(QStringLiteral("numbers"), QStringLiteral("Числа"), 2)},
        {QStringLiteral("audio/hola.mp3"), QByteArray(3000, '\x07')},
    };
}

QByteArray lessonJson(const QString& id, const QString& name, int sortOrder)
{
    // The id and the name fill %1 and %2 in one call, so a '%' inside the name is not replaced
    // again; the sort order then fills %3.
    return QStringLiteral(R"({"lesson_id":"%1","lesson_name":"%2","sort_order":%3,"exercises":[)"
                          R"({"title":"Words","type":"fill","questions":[{"question":"hola","hidden_answer":"hello"}]}]})")
        .arg(id, name)
        .arg(sortOrder)
        .toUtf8();
}

std::string packLocale(const QString& scratch, const FolderTree::Files& files)
{
    // A fresh UUID for the folder and zip name keeps repeated packs in the same scratch folder
    // apart.
    const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString zip = FolderTree::pack(scratch, name, files, name + QStringLiteral(".zip"));
    return FolderTree::readBytes(zip).toStdString();
}

ShareRequest ShareRequest::typical(const QString& scratch)
{
    ShareRequest request;
    request.fields = {{"language", "ru"},
                      {"authorName", "Анна Петрова"},
                      {"email", "anna@example.org"},
                      {"website", "https://example.org/anna"},
                      {"shortDescription", "Первые уроки"},
                      {"deletePassword", "secret"},
                      {"isPublic", "true"}};
    request.lessonZip = packLocale(scratch, sampleLocale());
    return request;
}

// Replaces the first field of that name where it stands, so the field order is kept, or appends
// the field if none has that name; returns the request so that calls can be chained.
ShareRequest& ShareRequest::set(const std::string& name, const std::string& value)
{
    for (auto& field : fields) {
        if (field.first == name) {
            field.second = value;
            return *this;
        }
    }
    fields.emplace_back(name, value);
    return *this;
}

ShareRequest& ShareRequest::without(const std::string& name)
{
    // Removes every field with that name.
    std::erase_if(fields, [&](const auto& field) { return field.first == name; });
    return *this;
}

httplib::MultipartFormDataItems ShareRequest::items() const
{
    httplib::MultipartFormDataItems items;
    // Text fields carry no file name or content type; the archive goes last as a file part and
    // only when it is set, so a request without an archive can be sent too.
    for (const auto& [name, value] : fields)
        items.push_back({name, value, "", ""});
    if (lessonZip)
        items.push_back({"lessonZip", *lessonZip, "lesson.zip", "application/octet-stream"});
    return items;
}

void LessonServerTest::SetUp()
{
    // If this assertion fails, the test stops before any server is started.
    ASSERT_TRUE(scratch.isValid());
    server = std::make_unique<LessonServerProcess>(serveArguments());
}

std::unique_ptr<httplib::Client> LessonServerTest::client() const
{
    auto client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
    // The read timeout is 60 s; decompression lets tests compare compressed answers as plain text.
    client->set_read_timeout(60);
    client->set_decompress(true);
    return client;
}

namespace {
LessonServerTest::Answer toAnswer(const httplib::Result& result)
{
    LessonServerTest::Answer answer;
    // No reply at all, for example when the connection fails, is recorded as a failure and returns
    // status 0 with an empty body.
    if (!result) {
        ADD_FAILURE() << "no answer: " << httplib::to_string(result.error());
        return answer;
    }
    answer.status = result->status;
    answer.body = result->body;
    // Parsing without exceptions marks a bad body as discarded, and it is turned into null here,
    // as the Answer field promises.
    answer.json = nlohmann::json::parse(result->body, nullptr, false);
    if (answer.json.is_discarded())
        answer.json = nullptr;
    return answer;
}
}  // namespace

LessonServerTest::Answer LessonServerTest::get(const std::string& path) const
{
    return toAnswer(client()->Get(path));
}

LessonServerTest::Answer LessonServerTest::postJson(const std::string& path, const std::string& body) const
{
    return toAnswer(client()->Post(path, body, "application/json"));
}

LessonServerTest::Answer LessonServerTest::share(const ShareRequest& request) const
{
    return toAnswer(client()->Post("/upload.php", request.items()));
}

LessonServerTest::Answer LessonServerTest::withdraw(const std::string& code, const std::string& password) const
{
    // The code and password are sent form-encoded.
    const httplib::Params form{{"code", code}, {"deletePassword", password}};
    return toAnswer(client()->Post("/delete.php", form));
}

std::string LessonServerTest::shareTypical(const std::string& language, bool isPublic)
{
    ShareRequest request = ShareRequest::typical(scratch.path());
    request.set("language", language).set("isPublic", isPublic ? "true" : "false");
    const Answer answer = share(request);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.json.value("success", false), true) << answer.body;
    // Gives an empty string if the answer has no code.
    return answer.json.value("code", std::string());
}

std::vector<std::string> LessonServerTest::listedCodes(const std::string& language) const
{
    // An empty language sends no lang parameter. A body without a lessons array still counts a
    // wrong status but gives an empty list.
    const Answer answer = get(language.empty() ? "/getlessons.php" : "/getlessons.php?lang=" + language);
    EXPECT_EQ(answer.status, 200) << answer.body;
    std::vector<std::string> codes;
    if (!answer.json.is_object() || !answer.json["lessons"].is_array())
        return codes;
    for (const auto& lesson : answer.json["lessons"])
        codes.push_back(lesson.value("code", std::string()));
    return codes;
}

std::string LessonServerTest::downloadPath(const std::string& directoryType, const std::string& language,
                                           const std::string& code)
{
    // Only public and unapproved archives sit in a language folder: ("public", "ru", "abc") gives
    // "/lessonsets/public/ru/abc.lessonsets.zip", and ("private", "", "abc") gives
    // "/lessonsets/private/abc.lessonsets.zip".
    const bool listed = directoryType == "public" || directoryType == "unapproved";
    return "/lessonsets/" + directoryType + "/" + (listed ? language + "/" : "") + code + ".lessonsets.zip";
}

QStringList LessonServerTest::storedArchives() const
{
    // Folders and hidden entries are counted too, so any leftover in the archives folder shows up.
    return QDir(QDir(server->dataFolder()).filePath(QStringLiteral("archives"))).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
}

QStringList LessonServerTest::scratchLeftovers() const
{
    // Lists every entry of the server's tmp folder, hidden ones included.
    return QDir(QDir(server->dataFolder()).filePath(QStringLiteral("tmp"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}
