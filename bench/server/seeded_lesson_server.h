#pragma once

#include "support/lesson_server_process.h"

#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

// A real wordwell-server over a data folder that already holds many shared items, as a busy
// school's server would: languages of the application's filter table in turn, every tenth item
// private, every fifth with an 80 by 80 photo. Built once per benchmark run.
class SeededLessonServer {
public:
    static constexpr int kItems = 10000;

    static SeededLessonServer& instance();

    LessonServerProcess& server() { return *server_; }
    const std::vector<std::string>& languages() const { return languages_; }
    const std::vector<std::string>& privateCodes() const { return privateCodes_; }
    QString scratch() const { return scratch_.path(); }

private:
    SeededLessonServer();
    void seed(const QString& dataFolder);

    QTemporaryDir scratch_;
    std::vector<std::string> languages_;
    std::vector<std::string> privateCodes_;
    std::unique_ptr<LessonServerProcess> server_;
};
