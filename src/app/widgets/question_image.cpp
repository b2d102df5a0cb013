/*
 * Loads a question picture from the source its reference names and shows it in this label. The
 * widget stays hidden until showImage gets a picture that is not null. Pictures from the web
 * arrive later and emit loaded when the download ends. Built-in assets and files from the lesson
 * set are decoded at once in the constructor. Every path goes through decode's pixel limit, and
 * downloads and lesson files are also capped at kMaxBytes. reply_ tracks a running download so
 * that the destructor can abort it.
 */
#include "widgets/question_image.h"

#include "io/asset_bundle.h"
#include "io/file_io.h"
#include "services/localization_service.h"
#include "services/my_http_overrides.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace {
// reader.size() reads only the header. The qint64 cast keeps the width times height from
// overflowing int: 8000×6000 (48,000,000) is refused, while 6000×6000 (36,000,000) is decoded. A
// format that reports no size is decoded anyway.
QImage decode(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    // A small file can still claim a huge picture; refuse those before decoding.
    if (const QSize size = reader.size(); size.isValid() && qint64(size.width()) * size.height() > 40'000'000)
        return {};
    return reader.read();
}
}  // namespace

QuestionImage::QuestionImage(const QString& reference, QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("questionImage"));
    setAlignment(Qt::AlignCenter);
    hide();
    // An empty reference loads nothing and never emits loaded.
    if (reference.isEmpty())
        return;
    // An "assets/" name that the bundle lacks yields a null image, so nothing is shown.
    if (reference.startsWith(QStringLiteral("http://")) || reference.startsWith(QStringLiteral("https://")))
        loadFromWeb(reference);
    else if (reference.startsWith(QStringLiteral("assets/")))
        showImage(AssetBundle::contains(reference) ? decode(AssetBundle::read(reference)) : QImage(), true);
    else
        loadFromLessonSet(reference);
}

QuestionImage::~QuestionImage()
{
    // reply_ is a QPointer, so it is null once the reply has been deleted after finishing. Only a
    // reply that is still running is aborted.
    if (reply_)
        reply_->abort();
}

void QuestionImage::loadFromWeb(const QString& url)
{
    QNetworkReply* reply = MyHttpOverrides::client().get(MyHttpOverrides::request(QUrl(url)));
    reply_ = reply;
    // Counts bytes as they arrive. Once the count passes kMaxBytes the abort ends the reply with
    // an error, so the finished handler shows nothing.
    connect(reply, &QNetworkReply::downloadProgress, this, [reply](qint64 received, qint64) {
        if (received > kMaxBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        // deleteLater, because the reply is still inside its own signal here.
        reply->deleteLater();
        if (reply->error() == QNetworkReply::NoError)
            showImage(decode(reply->readAll()), true);
        // Emitted whether or not a picture came out of the download.
        Q_EMIT loaded();
    });
}

void QuestionImage::loadFromLessonSet(const QString& relativePath)
{
    // Without an active lesson-set folder, a lesson picture cannot be found.
    const std::optional<QString> folder = LocalizationService::instance().customBasePath();
    if (!folder)
        return;
    // Both paths are made canonical before the check, which resolves ".." and symbolic links, so
    // "../x.png" is judged by where it really points.
    const QString path = QDir(*folder).filePath(relativePath);
    // The name comes from a lesson file: it may only point inside the lesson set.
    if (!FileIO::isInside(QFileInfo(path).canonicalFilePath(), QFileInfo(*folder).canonicalFilePath()))
        return;
    try {
        // Lesson-set pictures keep their own size (fixedHeight false). Any std::exception thrown
        // while reading ends in the catch.
        showImage(decode(FileIO::readFile(path, kMaxBytes)), false);
    } catch (const std::exception&) {
        // A missing or unreadable picture is simply not shown.
    }
}

void QuestionImage::showImage(const QImage& image, bool fixedHeight)
{
    // A refused or undecodable picture leaves the widget hidden.
    if (image.isNull())
        return;
    QPixmap pixmap = QPixmap::fromImage(image);
    // Scaling keeps the aspect ratio: 300×200 becomes 225×150.
    if (fixedHeight)
        pixmap = pixmap.scaledToHeight(kHeight, Qt::SmoothTransformation);
    setPixmap(pixmap);
    setAccessibleName(QStringLiteral("Question picture"));
    show();
}
