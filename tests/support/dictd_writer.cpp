/*
 * Builds a dictd dictionary in memory. build() joins the entry texts, in the order they were
 * added, into one data block. For each entry it notes the byte offset and length as base-64 digits
 * in an index line, then sorts those lines by headword bytes and compresses the data with
 * dictzip(). write() saves both results next to a stem path.
 */
#include "dictd_writer.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <stdexcept>
#include <zlib.h>

namespace {
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

void appendLittleEndian16(QByteArray& out, int value)
{
    out.append(char(value & 0xff));
    out.append(char((value >> 8) & 0xff));
}

void appendLittleEndian32(QByteArray& out, quint32 value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.append(char((value >> shift) & 0xff));
}
}  // namespace

DictdWriter& DictdWriter::add(const QString& headword, const QByteArray& entryText)
{
    entries_.append({headword, entryText});
    return *this;
}

DictdWriter& DictdWriter::setShortName(const QString& name)
{
    // Stored as an ordinary entry with a trailing newline, so its place in the data file follows
    // the order of the add calls.
    return add(QStringLiteral("00databaseshort"), name.toUtf8() + '\n');
}

DictdWriter& DictdWriter::setChunkLength(int length)
{
    chunkLength_ = length;
    return *this;
}

QString DictdWriter::indexHeadword(const QString& headword)
{
    QString kept;
    // Case is folded first and punctuation dropped afterwards while spaces stay, so "Mr. Smith"
    // becomes "mr smith".
    for (const QChar c : headword.toLower()) {
        if (c.isLetterOrNumber() || c.isSpace())
            kept.append(c);
    }
    return kept;
}

QByteArray DictdWriter::base64Number(qint64 value)
{
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    QByteArray out;
    // The do-while emits one digit even for zero. Each pass prepends the lowest base-64 digit, so
    // 100 yields digits[1] followed by digits[36].
    do {
        out.prepend(digits[value % 64]);
        value /= 64;
    } while (value > 0);
    return out;
}

DictdWriter::Files DictdWriter::build() const
{
    // The data file holds the entries in the order added; the index is sorted.
    QByteArray text;
    struct Line {
        QByteArray headword;
        QByteArray rest;
    };
    QList<Line> lines;
    for (const auto& [headword, entry] : entries_) {
        // The offset is the size of the data before this entry is appended: the first entry starts
        // at 0 and each later one starts where the previous one ended.
        lines.append({indexHeadword(headword).toUtf8(),
                      '\t' + base64Number(text.size()) + '\t' + base64Number(entry.size())});
        text += entry;
    }
    // The sort is stable, so equal index headwords keep the order in which they were added.
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.headword < b.headword; });
    QByteArray index;
    for (const Line& line : lines)
        index += line.headword + line.rest + '\n';
    return {index, dictzip(text, chunkLength_)};
}

void DictdWriter::write(const QString& stem) const
{
    const Files files = build();
    writeFile(stem + QStringLiteral(".index"), files.index);
    writeFile(stem + QStringLiteral(".dict.dz"), files.dictzip);
}

QByteArray DictdWriter::dictzip(const QByteArray& text, int chunkLength)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    QByteArray data;
    QList<int> chunkSizes;
    // Rounds up, and keeps at least one chunk so that empty text still gets a finished stream. For
    // example, 100 bytes at length 40 give chunks of 40, 40 and 20.
    const qsizetype count = std::max<qsizetype>(1, (text.size() + chunkLength - 1) / chunkLength);
    for (qsizetype chunk = 0; chunk < count; ++chunk) {
        QByteArray input = text.mid(chunk * chunkLength, chunkLength);
        // The bound plus slack leaves room for the flush marker, so one deflate call consumes the
        // whole chunk; the unused tail is trimmed afterwards.
        QByteArray output(static_cast<qsizetype>(deflateBound(&stream, uLong(input.size()))) + 64, '\0');
        stream.next_in = reinterpret_cast<Bytef*>(input.data());
        stream.avail_in = uInt(input.size());
        stream.next_out = reinterpret_cast<Bytef*>(output.data());
        stream.avail_out = uInt(output.size());
        // A full flush ends each chunk on a byte boundary with a fresh history: it inflates alone.
        const int result = deflate(&stream, chunk == count - 1 ? Z_FINISH : Z_FULL_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END)
            throw std::runtime_error("deflate failed");
        output.truncate(output.size() - stream.avail_out);
        chunkSizes.append(int(output.size()));
        data += output;
    }
    deflateEnd(&stream);

    QByteArray out("\x1f\x8b\x08\x0c", 4);  // gzip, deflate, extra field and name
    appendLittleEndian32(out, 0);         // no time
    out.append('\x02').append('\x03');    // best compression, Unix
    QByteArray extra("RA");
    // The chunk length and each chunk size are stored in 16 bits, so they must stay below 65536.
    // The subfield length counts the version, the chunk length, the count and two bytes per chunk.
    appendLittleEndian16(extra, 6 + 2 * int(chunkSizes.size()));
    appendLittleEndian16(extra, 1);
    appendLittleEndian16(extra, chunkLength);
    appendLittleEndian16(extra, int(chunkSizes.size()));
    for (const int size : chunkSizes)
        appendLittleEndian16(extra, size);
    appendLittleEndian16(out, int(extra.size()));
    out += extra;
    out += QByteArray("test.dict", 10);  // with its terminating zero
    out += data;
    // The trailer holds the CRC-32 and the size of the uncompressed text.
    appendLittleEndian32(out, quint32(crc32(0, reinterpret_cast<const Bytef*>(text.constData()), uInt(text.size()))));
    appendLittleEndian32(out, quint32(text.size()));
    return out;
}
