#pragma once

#include "support/folder_tree.h"
#include "support/lesson_server_process.h"

#include <QStringList>
#include <QTemporaryDir>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

// A share request as the application sends it to "upload.php": the text fields in their order
// and the locale folder packed as "lessonZip". Tests change single fields or the archive.
struct ShareRequest {
    std::vector<std::pair<std::string, std::string>> fields;
    std::optional<std::string> lessonZip;

    // Language ru, public, delete password "secret", and the archive of sampleLocale().
    static ShareRequest typical(const QString& scratch);

    ShareRequest& set(const std::string& name, const std::string& value);
    ShareRequest& without(const std::string& name);
    httplib::MultipartFormDataItems items() const;
};

// A server of its own for every test, a client for it and a scratch folder.
class LessonServerTest : public ::testing::Test {
public:
    struct Answer {
        int status = 0;
        std::string body;
        nlohmann::json json;  // null when the body is no JSON
    };

protected:
    void SetUp() override;

    // Options of the server every test of the suite starts.
    virtual QStringList serveArguments() const { return {}; }

    // A client of the running server (again after a restart, whose port may change).
    std::unique_ptr<httplib::Client> client() const;

    Answer get(const std::string& path) const;
    Answer postJson(const std::string& path, const std::string& body) const;
    Answer share(const ShareRequest& request) const;
    Answer withdraw(const std::string& code, const std::string& password) const;

    // Shares the typical request with changes and returns the code; a failed share fails the test.
    std::string shareTypical(const std::string& language = "ru", bool isPublic = true);
    // The codes the public list gives for a language ("" for all).
    std::vector<std::string> listedCodes(const std::string& language) const;
    static std::string downloadPath(const std::string& directoryType, const std::string& language,
                                    const std::string& code);

    // The archives the server keeps and what is left in its scratch folder.
    QStringList storedArchives() const;
    QStringList scratchLeftovers() const;

    QTemporaryDir scratch;
    std::unique_ptr<LessonServerProcess> server;
};

// The locale folder an author shares: interface strings, two lessons and a sound clip.
FolderTree::Files sampleLocale();
// Packs files as the share dialog does (entries relative to the locale folder).
std::string packLocale(const QString& scratch, const FolderTree::Files& files);
// A lesson file that the application reads.
QByteArray lessonJson(const QString& id, const QString& name, int sortOrder);
