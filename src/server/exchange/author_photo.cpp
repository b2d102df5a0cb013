#include "exchange/author_photo.h"

#include "exchange/request_refused.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

void AuthorPhoto::check(std::string_view base64)
{
    // Base64 grows by a third; anything longer than that cannot decode within the cap.
    if (base64.size() > (kMaxBytes + 2) / 3 * 4 + 4)
        throw RequestRefused("The photo is larger than 256 KiB.");
    const QByteArray text = QByteArray::fromRawData(base64.data(), static_cast<qsizetype>(base64.size()));
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        throw RequestRefused("The photo is not Base64 text.");
    if (static_cast<std::size_t>(decoded.decoded.size()) > kMaxBytes)
        throw RequestRefused("The photo is larger than 256 KiB.");

    QBuffer buffer;
    buffer.setData(decoded.decoded);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    if (format != "png" && format != "jpeg")
        throw RequestRefused("The photo is neither a PNG nor a JPEG picture.");
    // The size comes from the header; checking it first keeps a small file that declares a
    // huge picture from being decoded at all.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxSide || size.height() > kMaxSide)
        throw RequestRefused("The photo is larger than 1024 by 1024 pixels.");
    if (reader.read().isNull())
        throw RequestRefused("The photo is a damaged picture: " + reader.errorString().toStdString());
}
