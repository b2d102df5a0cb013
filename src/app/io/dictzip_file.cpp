/*
 * Gives random access to the text of a dictzip-compressed dictd data file. The constructor opens
 * the file, and readHeader() walks the gzip header in its fixed order. It takes the chunk length
 * and each chunk's compressed size from the "RA" subfield and turns the sizes into file offsets.
 * read() maps a byte range of the text to chunk numbers and joins the chunks that inflateChunk()
 * inflates, keeping the last one in a one-chunk cache. Every failure goes through fail(), which
 * throws DictdError naming the file.
 */
#include "io/dictzip_file.h"

#include "io/dictd_error.h"

#include <QFileInfo>
#include <QtEndian>
#include <zlib.h>

namespace {
// In gzip, the fixed header holds magic, method, flags, time, extra flags and OS. The trailer
// holds CRC-32 and size.
constexpr int kGzipHeaderBytes = 10;
constexpr int kGzipTrailerBytes = 8;
constexpr quint8 kFlagHeaderCrc = 0x02;
constexpr quint8 kFlagExtra = 0x04;
constexpr quint8 kFlagName = 0x08;
constexpr quint8 kFlagComment = 0x10;
// Bounds a name or comment, so a header with no zero byte cannot make the scan read the whole
// file.
constexpr int kMaxNameBytes = 64 * 1024;

quint16 littleEndian16(const char* bytes) { return qFromLittleEndian<quint16>(bytes); }
}  // namespace

DictzipFile::DictzipFile(const QString& path) : path_(path), file_(path)
{
    if (!file_.open(QIODevice::ReadOnly))
        throw DictdError(QStringLiteral("Cannot read the dictionary %1: %2").arg(path, file_.errorString()));
    readHeader();
}

void DictzipFile::fail(const QString& problem) const
{
    throw DictdError(QStringLiteral("The dictionary %1 is damaged: %2").arg(QFileInfo(path_).fileName(), problem));
}

void DictzipFile::readHeader()
{
    const QByteArray header = file_.read(kGzipHeaderBytes);
    // The bytes 0x1f 0x8b and method 8 (deflate) are the gzip signature, and anything else is
    // refused at once.
    if (header.size() < kGzipHeaderBytes || quint8(header[0]) != 0x1f || quint8(header[1]) != 0x8b || header[2] != 8)
        fail(QStringLiteral("it is no gzip file"));
    const auto flags = quint8(header[3]);
    if (!(flags & kFlagExtra))
        fail(QStringLiteral("it has no dictzip chunk table"));

    const QByteArray extraLength = file_.read(2);
    if (extraLength.size() < 2)
        fail(QStringLiteral("the header is cut short"));
    const QByteArray extra = file_.read(littleEndian16(extraLength.constData()));
    if (extra.size() < littleEndian16(extraLength.constData()))
        fail(QStringLiteral("the header is cut short"));

    // Subfields: two identifier bytes, a 16-bit length, then the data. Dictzip's is "RA":
    // version 1, chunk length, chunk count, then each chunk's compressed size.
    QList<quint16> chunkSizes;
    // Walks the subfields while a full four-byte subfield header remains. Other subfields are
    // stepped over by their length, and a length that reaches past the field fails.
    for (qsizetype at = 0; at + 4 <= extra.size();) {
        const quint16 length = littleEndian16(extra.constData() + at + 2);
        if (at + 4 + length > extra.size())
            fail(QStringLiteral("the header's extra field is inconsistent"));
        const char* data = extra.constData() + at + 4;
        if (extra[at] == 'R' && extra[at + 1] == 'A') {
            if (length < 6 || littleEndian16(data) != 1)
                fail(QStringLiteral("its chunk table has an unknown version"));
            chunkLength_ = littleEndian16(data + 2);
            const quint16 count = littleEndian16(data + 4);
            // `count` sizes of two bytes each must fit after the six bytes of version, chunk
            // length and count.
            if (length < 6 + 2 * count)
                fail(QStringLiteral("its chunk table is cut short"));
            for (int i = 0; i < count; ++i)
                chunkSizes.append(littleEndian16(data + 6 + 2 * i));
        }
        at += 4 + length;
    }
    if (chunkLength_ == 0 || chunkSizes.isEmpty())
        fail(QStringLiteral("it has no dictzip chunk table"));

    // These optional fields follow the extra field in gzip order and must be skipped in that
    // order; otherwise the chunk starts computed below would point into the header.
    if (flags & kFlagName)
        skipZeroTerminated();
    if (flags & kFlagComment)
        skipZeroTerminated();
    if ((flags & kFlagHeaderCrc) && file_.read(2).size() < 2)
        fail(QStringLiteral("the header is cut short"));

    // The chunks follow the header back to back. With the data at 40 and sizes 100 and 80, the
    // starts are 40, 140 and 220, so chunkCount() is 2.
    qint64 start = file_.pos();
    chunkStarts_.reserve(chunkSizes.size() + 1);
    chunkStarts_.append(start);
    for (const quint16 size : chunkSizes) {
        start += size;
        chunkStarts_.append(start);
    }
    // The last chunk's end plus the 8-byte trailer must lie within the file; in that example, 220
    // + 8 needs at least 228 bytes.
    if (start + kGzipTrailerBytes > file_.size())
        fail(QStringLiteral("the file is truncated"));
}

void DictzipFile::skipZeroTerminated()
{
    char c = 0;
    for (int read = 0; read < kMaxNameBytes; ++read) {
        if (!file_.getChar(&c))
            fail(QStringLiteral("the header is cut short"));
        if (c == '\0')
            return;
    }
    fail(QStringLiteral("the header's name or comment has no end"));
}

QByteArray DictzipFile::inflateChunk(int chunk)
{
    if (chunk == cachedChunk_)
        return cachedText_;
    const qint64 compressedSize = chunkStarts_[chunk + 1] - chunkStarts_[chunk];
    if (!file_.seek(chunkStarts_[chunk]))
        fail(QStringLiteral("chunk %1 cannot be reached").arg(chunk));
    QByteArray compressed = file_.read(compressedSize);
    if (compressed.size() != compressedSize)
        fail(QStringLiteral("chunk %1 is cut short").arg(chunk));

    // One byte more than a chunk may hold, so that a chunk that inflates to too much is seen.
    QByteArray text(chunkLength_ + 1, Qt::Uninitialized);
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)  // raw deflate: the gzip header is read above
        fail(QStringLiteral("zlib cannot start"));
    stream.next_in = reinterpret_cast<Bytef*>(compressed.data());
    stream.avail_in = static_cast<uInt>(compressed.size());
    stream.next_out = reinterpret_cast<Bytef*>(text.data());
    stream.avail_out = static_cast<uInt>(text.size());
    int result = Z_OK;
    // Inflates until zlib stops, the input is used up or the buffer is full. Z_BUF_ERROR here only
    // means no further progress, and the length checks below judge the result.
    while (result == Z_OK && stream.avail_in > 0 && stream.avail_out > 0)
        result = inflate(&stream, Z_SYNC_FLUSH);
    const qint64 produced = text.size() - stream.avail_out;
    // The stream is released before any check below can throw.
    inflateEnd(&stream);
    if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR)
        fail(QStringLiteral("chunk %1 does not inflate").arg(chunk));
    const bool last = chunk == chunkCount() - 1;
    // Only the last chunk may come out short. Filling the extra byte, or leaving compressed input
    // unused, fails.
    if (produced > chunkLength_ || (!last && produced != chunkLength_) || stream.avail_in > 0)
        fail(QStringLiteral("chunk %1 does not inflate to its length").arg(chunk));
    text.truncate(produced);
    // The cache is updated only after every check has passed, so a chunk that failed is inflated
    // again on the next call.
    cachedChunk_ = chunk;
    cachedText_ = text;
    return text;
}

QByteArray DictzipFile::read(qint64 offset, qint64 length)
{
    // Checked first, so a negative or oversized length never reaches the chunk arithmetic. A zero
    // length returns empty without looking at the offset.
    if (length < 0 || length > kMaxEntryBytes)
        fail(QStringLiteral("an entry claims %1 bytes").arg(length));
    if (length == 0)
        return {};
    // chunkLength_ is never 0 here, because readHeader() refused that. With a chunk length of
    // 1000, offset 1990 and length 20 span chunks 1 and 2, and the entry starts at index 990 of
    // their joined text.
    const qint64 first = offset / chunkLength_;
    const qint64 last = (offset + length - 1) / chunkLength_;
    if (offset < 0 || last >= chunkCount())
        fail(QStringLiteral("an entry lies beyond the end of the text"));
    QByteArray text;
    for (qint64 chunk = first; chunk <= last; ++chunk)
        text += inflateChunk(static_cast<int>(chunk));
    const QByteArray entry = text.mid(offset - first * chunkLength_, length);
    // Catches a range that ends inside a short last chunk, whose joined text holds fewer bytes
    // than were asked for.
    if (entry.size() != length)
        fail(QStringLiteral("an entry lies beyond the end of the text"));
    return entry;
}
