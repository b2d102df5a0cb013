/*
 * Lists the lesson files of one locale, either from the asset bundle or from a folder, and parses
 * them into Lesson objects several at a time. readAll gives each candidate to readOne through
 * forEachInParallel. readOne wraps read, turns an exception into an error text and keeps the log
 * entries captured during that read. The results come back in candidate order, each with its own
 * log output.
 */
#include "services/lesson_file_reader.h"

#include "io/asset_bundle.h"
#include "io/file_io.h"
#include "io/json_document.h"
#include "services/error_log_service.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <functional>
#include <iterator>
#include <vector>

namespace {
const QString kUiFile = QStringLiteral("ui.json");

bool isLessonFileName(const QString& name)
{
    // endsWith also drops names like "myui.json", because they too end in "ui.json".
    return name.endsWith(QStringLiteral(".json")) && !name.endsWith(kUiFile);
}

// Runs work(i) for every i below count on every core, the calling thread included, and returns
// when all are done. The pool is private, so a long task elsewhere in the application cannot
// hold the load up.
void forEachInParallel(int count, const std::function<void(int)>& work)
{
    // Each fetch of next claims one index, so every i below count runs exactly once, on whichever
    // thread gets it.
    std::atomic<int> next = 0;
    const auto drain = [&] {
        for (int i = next++; i < count; i = next++)
            work(i);
    };
    // With 8 cores and 20 files there are 7 helpers plus the caller; with 1 file there are 0
    // helpers and the work runs inline.
    const int helpers = std::min(QThread::idealThreadCount(), count) - 1;
    if (helpers <= 0) {
        drain();
        return;
    }
    // waitForDone keeps any helper from outliving next and work, which live on this stack.
    QThreadPool pool;
    pool.setMaxThreadCount(helpers);
    for (int i = 0; i < helpers; ++i)
        pool.start(drain);
    drain();
    pool.waitForDone();
}

LessonFileReader::Result readOne(const QString& source, bool fromAssets)
{
    LessonFileReader::Result result;
    result.source = source;
    // The capture collects what this read logs, and its entries are taken after the try, so they
    // are kept even when reading failed.
    ErrorLogService::Capture capture;
    try {
        result.lesson = LessonFileReader::read(source, fromAssets);
    } catch (const std::exception& error) {
        result.error = QString::fromUtf8(error.what());
    }
    result.logEntries = capture.takeEntries();
    return result;
}
}  // namespace

QStringList LessonFileReader::candidates(const std::optional<QString>& root, const QString& locale)
{
    QStringList found;
    if (!root) {
        // For locale "de" the prefix is "assets/de/".
        const QString prefix = QStringLiteral("assets/%1/").arg(locale);
        for (const QString& key : AssetBundle::manifest()) {
            if (key.startsWith(prefix) && isLessonFileName(key))
                found.append(key);
        }
        return found;
    }
    const QDir folder(*root + QLatin1Char('/') + locale);
    if (!folder.exists())
        return found;
    const QFileInfoList entries = folder.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (isLessonFileName(entry.fileName()))
            found.append(entry.absoluteFilePath());
    }
    return found;
}

QList<LessonFileReader::Result> LessonFileReader::readAll(const QStringList& candidates, bool fromAssets)
{
    // Each thread writes its own slots of a vector that does not grow meanwhile.
    std::vector<Result> results(static_cast<size_t>(candidates.size()));
    forEachInParallel(static_cast<int>(candidates.size()),
                      [&](int i) { results[static_cast<size_t>(i)] = readOne(candidates.at(i), fromAssets); });
    // The finished results are moved into the list rather than copied.
    return QList<Result>(std::make_move_iterator(results.begin()), std::make_move_iterator(results.end()));
}

std::shared_ptr<Lesson> LessonFileReader::read(const QString& keyOrPath, bool fromAssets)
{
    // keyOrPath is an asset key when fromAssets, otherwise a file path.
    const QByteArray bytes = fromAssets ? AssetBundle::read(keyOrPath) : FileIO::readFile(keyOrPath);
    const Json document = JsonDocument::parse(bytes);
    if (!document.is_object())
        throw std::runtime_error("The lesson file is not a JSON object");
    return std::make_shared<Lesson>(Lesson::fromJson(document, keyOrPath));
}
