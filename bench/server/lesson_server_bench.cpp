// The lesson server under load, as the real program on this machine: 10,000 stored items, the
// public list by language and the private fetch by code with 32 clients at once (each with a
// connection kept alive), and a 20 MB lesson set uploaded and downloaded again next to copying
// the same archive with cp. The clients run on the same two cores as the server.
#include "seeded_lesson_server.h"

#include "io/lesson_set_archive.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <thread>

namespace {

constexpr int kClients = 32;
constexpr int kRequestsPerClient = 250;

using Clock = std::chrono::steady_clock;

struct LoadFigures {
    double seconds = 0;
    std::vector<double> latenciesMs;
    int failures = 0;
};

// Runs `request` kRequestsPerClient times on each of kClients threads, each thread with a
// connection of its own kept alive, as many learners' applications asking at once would.
template <typename Request>
LoadFigures runLoad(Request request)
{
    LessonServerProcess& server = SeededLessonServer::instance().server();
    std::vector<std::vector<double>> latencies(kClients);
    std::atomic<int> failures = 0;
    std::vector<std::thread> clients;
    const Clock::time_point start = Clock::now();
    for (int clientIndex = 0; clientIndex < kClients; ++clientIndex) {
        clients.emplace_back([&, clientIndex] {
            httplib::Client client("127.0.0.1", server.port());
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            // The application accepts a compressed answer; unpacking it is the client's cost.
            client.set_decompress(false);
            std::mt19937 random(static_cast<unsigned>(clientIndex));
            for (int i = 0; i < kRequestsPerClient; ++i) {
                const Clock::time_point sent = Clock::now();
                if (!request(client, random))
                    ++failures;
                latencies[clientIndex].push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
            }
        });
    }
    for (std::thread& client : clients)
        client.join();
    LoadFigures figures;
    figures.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (const auto& own : latencies)
        figures.latenciesMs.insert(figures.latenciesMs.end(), own.begin(), own.end());
    std::sort(figures.latenciesMs.begin(), figures.latenciesMs.end());
    figures.failures = failures;
    return figures;
}

double percentile(const std::vector<double>& sorted, double fraction)
{
    if (sorted.empty())
        return 0;
    return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(fraction * static_cast<double>(sorted.size())))];
}

void report(benchmark::State& state, const LoadFigures& figures)
{
    state.SetIterationTime(figures.seconds);
    state.counters["requests"] = static_cast<double>(figures.latenciesMs.size());
    state.counters["req_per_s"] = static_cast<double>(figures.latenciesMs.size()) / figures.seconds;
    state.counters["p50_ms"] = percentile(figures.latenciesMs, 0.50);
    state.counters["p99_ms"] = percentile(figures.latenciesMs, 0.99);
    state.counters["failures"] = figures.failures;
}

void BM_PublicListByLanguage(benchmark::State& state)
{
    const std::vector<std::string>& languages = SeededLessonServer::instance().languages();
    const httplib::Headers acceptGzip{{"Accept-Encoding", "gzip"}};
    std::size_t answerBytes = 0;
    const auto ask = [&](httplib::Client& client, std::mt19937& random) {
        const std::string& language = languages[random() % languages.size()];
        const httplib::Result result = client.Get("/getlessons.php?lang=" + language, acceptGzip);
        if (result)
            answerBytes = result->body.size();
        return result && result->status == 200;
    };
    // Every language's list once before the clock starts, as a server that has run a while has
    // them cached.
    httplib::Client warmUp("127.0.0.1", SeededLessonServer::instance().server().port());
    for (const std::string& language : languages)
        warmUp.Get("/getlessons.php?lang=" + language, acceptGzip);
    for (auto _ : state)
        report(state, runLoad(ask));
    state.counters["gzip_answer_kB"] = static_cast<double>(answerBytes) / 1000.0;
}
BENCHMARK(BM_PublicListByLanguage)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PrivateFetchByCode(benchmark::State& state)
{
    const std::vector<std::string>& codes = SeededLessonServer::instance().privateCodes();
    const auto ask = [&](httplib::Client& client, std::mt19937& random) {
        const std::string body = nlohmann::json{{"code", codes[random() % codes.size()]}}.dump();
        const httplib::Result result = client.Post("/getlessons.php", body, "application/json");
        return result && result->status == 200;
    };
    for (auto _ : state)
        report(state, runLoad(ask));
}
BENCHMARK(BM_PrivateFetchByCode)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// A locale folder of 20 MB: interface strings, a few lessons and sound clips, packed as the share
// dialog packs it.
std::string twentyMegabyteLocale(const QString& scratch)
{
    const QString folder = QDir(scratch).filePath(QStringLiteral("big_locale"));
    const QString archive = QDir(scratch).filePath(QStringLiteral("big_locale.zip"));
    if (!QFile::exists(archive)) {
        QDir().mkpath(folder + QStringLiteral("/audio"));
        const auto write = [&](const QString& name, const QByteArray& bytes) {
            QFile file(QDir(folder).filePath(name));
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
        };
        write(QStringLiteral("ui.json"), R"({"app_title":"Big set","teaching":"es-ES"})");
        for (int lesson = 0; lesson < 20; ++lesson)
            write(QStringLiteral("lesson%1.json").arg(lesson),
                  QStringLiteral(R"({"lesson_id":"l%1","lesson_name":"Lesson %1","main_content_html":"%2","exercises":[]})")
                      .arg(lesson)
                      .arg(QString(20000, QLatin1Char('w')))
                      .toUtf8());
        std::mt19937 random(7);
        for (int clip = 0; clip < 40; ++clip) {
            QByteArray sound(500 * 1024, '\0');
            for (char& byte : sound)
                byte = static_cast<char>(random());
            write(QStringLiteral("audio/clip%1.mp3").arg(clip), sound);
        }
        LessonSetArchive::create(folder, archive);
    }
    QFile file(archive);
    file.open(QIODevice::ReadOnly);
    return file.readAll().toStdString();
}

double milliseconds(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Waits for the reply as the application's screens do, on an event loop.
QByteArray finish(QNetworkReply* reply)
{
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    const QByteArray body = reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
    reply->deleteLater();
    return body;
}

// A share request as the application sends it: the text fields and the archive as "lessonZip".
QHttpMultiPart* shareRequest(const QByteArray& archive, const QByteArray& password)
{
    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    const auto add = [form](const char* name, const QByteArray& value) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"%1\"").arg(QLatin1String(name)));
        part.setBody(value);
        form->append(part);
    };
    add("language", "es");
    add("authorName", "Bench");
    add("email", "bench@school.example");
    add("website", "");
    add("shortDescription", "20 MB");
    add("deletePassword", password);
    add("isPublic", "false");
    QHttpPart file;
    file.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"lessonZip\"; filename=\"lesson.zip\""));
    file.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
    file.setBody(archive);
    form->append(file);
    return form;
}

// Shares the archive with curl as a private item and returns its code.
std::string curlShare(const QUrl& base, const QString& archivePath)
{
    QProcess curl;
    curl.start(QStringLiteral("curl"),
               {QStringLiteral("-s"), QStringLiteral("-F"), QStringLiteral("language=es"), QStringLiteral("-F"),
                QStringLiteral("authorName=Bench"), QStringLiteral("-F"), QStringLiteral("email=bench@school.example"),
                QStringLiteral("-F"), QStringLiteral("website="), QStringLiteral("-F"), QStringLiteral("shortDescription=20 MB"),
                QStringLiteral("-F"), QStringLiteral("deletePassword="), QStringLiteral("-F"), QStringLiteral("isPublic=false"),
                QStringLiteral("-F"), QStringLiteral("lessonZip=@%1;type=application/octet-stream;filename=lesson.zip").arg(archivePath),
                base.resolved(QUrl(QStringLiteral("upload.php"))).toString()});
    curl.waitForFinished(120000);
    return nlohmann::json::parse(curl.readAllStandardOutput().toStdString(), nullptr, false).value("code", "");
}

// Uploading the archive as a private share and downloading the stored lesson set again, through
// Qt's HTTP client as the application does, next to copying the same file with cp.
void BM_Upload20MBThenDownloadAgainstCp(benchmark::State& state)
{
    SeededLessonServer& seeded = SeededLessonServer::instance();
    const QByteArray archive = QByteArray::fromStdString(twentyMegabyteLocale(seeded.scratch()));
    const QString archivePath = QDir(seeded.scratch()).filePath(QStringLiteral("big_locale.zip"));
    const QString copyPath = QDir(seeded.scratch()).filePath(QStringLiteral("big_locale.copy.zip"));
    const QUrl base(seeded.server().baseUrl());
    QNetworkAccessManager network;

    std::vector<double> copy, upload, download, uploadWithPassword, curlUpload, curlDownload;
    for (auto _ : state) {
        QFile::remove(copyPath);
        QElapsedTimer timer;
        timer.start();
        QProcess::execute(QStringLiteral("cp"), {archivePath, copyPath});
        copy.push_back(milliseconds(timer));

        // The same with curl, a program like cp, whose own cost is small.
        timer.restart();
        const std::string curlCode = curlShare(base, archivePath);
        curlUpload.push_back(milliseconds(timer));
        timer.restart();
        QProcess::execute(QStringLiteral("curl"),
                          {QStringLiteral("-s"), QStringLiteral("-o"), copyPath,
                           base.resolved(QUrl(QStringLiteral("lessonsets/private/%1.lessonsets.zip").arg(QString::fromStdString(curlCode)))).toString()});
        curlDownload.push_back(milliseconds(timer));
        if (curlCode.empty() || QFileInfo(copyPath).size() < archive.size()) {
            state.SkipWithError("the transfer with curl failed");
            return;
        }

        // With an empty delete password nothing is hashed; the same share with a password
        // (Argon2id, 64 MiB) is timed on its own.
        for (const QByteArray& password : {QByteArray(), QByteArray("secret")}) {
            QHttpMultiPart* form = shareRequest(archive, password);
            timer.restart();
            QNetworkReply* reply = network.post(QNetworkRequest(base.resolved(QUrl(QStringLiteral("upload.php")))), form);
            form->setParent(reply);
            const QByteArray answer = finish(reply);
            (password.isEmpty() ? upload : uploadWithPassword).push_back(milliseconds(timer));
            const std::string code = nlohmann::json::parse(answer.toStdString(), nullptr, false).value("code", "");
            if (code.empty()) {
                state.SkipWithError("the upload failed");
                return;
            }
            if (!password.isEmpty())
                continue;
            timer.restart();
            const QByteArray fetched = finish(network.get(QNetworkRequest(
                base.resolved(QUrl(QStringLiteral("lessonsets/private/%1.lessonsets.zip").arg(QString::fromStdString(code)))))));
            download.push_back(milliseconds(timer));
            if (fetched.size() < archive.size()) {
                state.SkipWithError("the download failed");
                return;
            }
        }
        state.SetIterationTime((upload.back() + download.back()) / 1000.0);
    }
    const auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    state.counters["archive_MB"] = static_cast<double>(archive.size()) / 1e6;
    state.counters["cp_ms"] = median(copy);
    state.counters["upload_ms"] = median(upload);
    state.counters["download_ms"] = median(download);
    state.counters["ratio_to_cp"] = (median(upload) + median(download)) / median(copy);
    state.counters["upload_with_password_ms"] = median(uploadWithPassword);
    state.counters["curl_upload_ms"] = median(curlUpload);
    state.counters["curl_download_ms"] = median(curlDownload);
    state.counters["curl_ratio_to_cp"] = (median(curlUpload) + median(curlDownload)) / median(copy);
}
BENCHMARK(BM_Upload20MBThenDownloadAgainstCp)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
