/*
 * Builds, once per process, a real lesson server whose data folder already holds kItems stored
 * items. The constructor fills a data folder under the temporary scratch directory through seed,
 * and only then starts LessonServerProcess on it, so the server finds every item at its first
 * request. seed writes one small sample archive, hard-links it under each item's generated code in
 * the storage's archive folder, and imports all item records in one call. It also keeps the codes
 * of private items for callers.
 */
#include "seeded_lesson_server.h"

#include "exchange/item_code.h"
#include "io/lesson_set_archive.h"
#include "storage/sqlite_storage.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

#include <filesystem>
#include <stdexcept>

namespace {

std::string photoBase64()
{
    // The colour of each pixel comes from its coordinates: red and green go up to 79*3 = 237, and
    // blue wraps at 256. The PNG is encoded once, and every item that gets a photo shares the same
    // string.
    QImage image(80, 80, QImage::Format_RGB32);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x)
            image.setPixel(x, y, qRgb(x * 3, y * 3, (x * y) % 256));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data().toBase64().toStdString();
}

// One small lesson set archive; every seeded item's archive is a hard link to it.
QString sampleArchive(const QString& scratch)
{
    // Writes a source folder with an English ui.json and a lesson with no exercises, then packs it
    // with LessonSetArchive::create; the source folder stays in the scratch directory.
    const QString source = QDir(scratch).filePath(QStringLiteral("sample"));
    QDir().mkpath(source + QStringLiteral("/en"));
    QFile ui(source + QStringLiteral("/en/ui.json"));
    ui.open(QIODevice::WriteOnly);
    ui.write(R"({"app_title":"Sample"})");
    ui.close();
    QFile lesson(source + QStringLiteral("/en/one.json"));
    lesson.open(QIODevice::WriteOnly);
    lesson.write(R"({"lesson_id":"one","lesson_name":"One","exercises":[]})");
    lesson.close();
    const QString archive = QDir(scratch).filePath(QStringLiteral("sample.lessonsets.zip"));
    LessonSetArchive::create(source, archive);
    return archive;
}

}  // namespace

SeededLessonServer& SeededLessonServer::instance()
{
    // As a function-local static, it is built on the first call, with thread-safe initialisation,
    // and it lives until program exit.
    static SeededLessonServer seeded;
    return seeded;
}

SeededLessonServer::SeededLessonServer()
    : languages_{"en", "ru", "uk", "pl", "cs", "sk", "bg", "sr", "es", "it", "fr", "de", "ja", "zh", "ar", "el"}
{
    // scratch_ is declared before the other members, so its directory already exists when the body
    // runs.
    const QString dataFolder = QDir(scratch_.path()).filePath(QStringLiteral("data"));
    seed(dataFolder);
    server_ = std::make_unique<LessonServerProcess>(QStringList{}, dataFolder);
}

void SeededLessonServer::seed(const QString& dataFolder)
{
    SqliteStorage storage(dataFolder.toStdString());
    const std::filesystem::path archive = sampleArchive(scratch_.path()).toStdString();
    const std::filesystem::path archives = std::filesystem::path(dataFolder.toStdString()) / SqliteStorage::kArchiveFolder;
    const std::string photo = photoBase64();

    std::vector<StoredItem> items;
    items.reserve(kItems);
    for (int i = 0; i < kItems; ++i) {
        StoredItem item;
        item.code = ItemCode::generate();
        // Languages are taken in turn: with 16 entries, item 17 gets index 1.
        item.language = languages_[static_cast<std::size_t>(i) % languages_.size()];
        item.authorName = "Author " + std::to_string(i);
        item.email = "author" + std::to_string(i) + "@school.example";
        item.website = "https://school.example/~author" + std::to_string(i);
        item.shortDescription = "Lesson set number " + std::to_string(i) + ": greetings, numbers and the cafe";
        // Items 0, 5, 10 and so on get the photo.
        if (i % 5 == 0)
            item.photoBase64 = photo;
        // Items 9, 19, 29 and so on are private, which makes 1,000 of the 10,000.
        item.directoryType = i % 10 == 9 ? DirectoryType::Private : DirectoryType::Public;
        // Received times rise by 1,000 ms per item, so item 3 is 3,000 ms after item 0.
        item.receivedAtMs = 1700000000000LL + i * 1000LL;
        // Every link points at the same file, so all items report the same size.
        item.archiveBytes = static_cast<std::int64_t>(std::filesystem::file_size(archive));
        // create_hard_link throws if the target already exists, so a repeated generated code would
        // end the seeding.
        std::filesystem::create_hard_link(archive, archives / (item.code + ".lessonsets.zip"));
        if (item.directoryType == DirectoryType::Private)
            privateCodes_.push_back(item.code);
        items.push_back(std::move(item));
    }
    storage.importItems(items);
}
