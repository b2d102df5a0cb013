#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

// The data file of a dictd dictionary compressed with dictzip ("<name>.dict.dz"): a gzip file
// whose extra field "RA" splits the text into chunks of equal uncompressed length, each
// compressed so that it can be inflated on its own. Reading an entry inflates only the one or
// two chunks that hold it, with zlib.
//
// Every size the file declares is checked against the bytes really there and the bytes really
// inflated, so a damaged or truncated file gives a DictdError, never a crash or a huge
// allocation.
class DictzipFile {
public:
    // Entries longer than this are refused (FreeDict's longest are a few kilobytes).
    static constexpr qint64 kMaxEntryBytes = 1024 * 1024;

    // Opens the file and reads its header and chunk table. Throws DictdError when it cannot be
    // read, is no gzip file, has no chunk table or is shorter than its chunks.
    explicit DictzipFile(const QString& path);

    // The uncompressed bytes [offset, offset + length). Throws DictdError when the range lies
    // beyond the text, is longer than kMaxEntryBytes or a chunk does not inflate.
    QByteArray read(qint64 offset, qint64 length);

    int chunkLength() const { return chunkLength_; }
    int chunkCount() const { return static_cast<int>(chunkStarts_.size()) - 1; }

private:
    void readHeader();
    void skipZeroTerminated();
    QByteArray inflateChunk(int chunk);
    [[noreturn]] void fail(const QString& problem) const;

    QString path_;
    QFile file_;
    int chunkLength_ = 0;
    // Where each chunk starts in the file, and after the last one, where the last one ends.
    QList<qint64> chunkStarts_;
    // The chunk inflated last: neighbouring entries often share it.
    int cachedChunk_ = -1;
    QByteArray cachedText_;
};
