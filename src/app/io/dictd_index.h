#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

// The index of a dictd dictionary ("<name>.index"): one line per headword,
// "headword TAB offset TAB length", where offset and length locate the entry's text in the data
// file and are written in dictd's base-64 digits ("A" to "Z", "a" to "z", "0" to "9", "+", "/").
// An optional fourth field holds the headword as first written; it is not used here.
//
// The lines are sorted by the headword's comparison key: unless the dictionary declares
// "00databaseallchars", only letters, digits and blanks count, and unless it declares
// "00databasecasesensitive", case does not; the keys compare as UTF-8 bytes. So a look-up is a
// binary search over the file's bytes, a handful of lines read, never a scan of the index.
//
// The index is read into memory when opened (one read, no parsing); a line that the search
// meets and cannot read is reported as DictdError, so a damaged index fails the look-up that
// touches the damage instead of crashing.
class DictdIndex {
public:
    // Index files beyond this size are refused (FreeDict's largest is about 30 MB).
    static constexpr qint64 kMaxIndexBytes = 512LL * 1024 * 1024;

    struct Entry {
        QString headword;
        qint64 offset = 0;
        qint64 length = 0;
    };

    // Reads the index file. Throws DictdError when it cannot be read or is too large.
    explicit DictdIndex(const QString& path);

    // The entries whose headword has the same comparison key as `word`, in index order, at
    // most maxEntries of them. None for a word whose key is empty. Throws DictdError when a
    // line the search reads is broken.
    QList<Entry> find(QStringView word, int maxEntries) const;

    // The comparison key of a headword or of a word looked up.
    QByteArray comparisonKey(QStringView word) const;
    static QByteArray comparisonKey(QStringView word, bool allChars, bool caseSensitive);

    // A number in dictd's base-64 digits; none for an empty one, a digit outside the alphabet
    // or a value beyond 2^53.
    static std::optional<qint64> decodeNumber(QByteArrayView digits);

    const QString& path() const { return path_; }

private:
    // The line that holds byte `position`: where it starts and where it ends (before its "\n").
    qsizetype lineStart(qsizetype position) const;
    qsizetype lineEnd(qsizetype start) const;
    QByteArrayView headwordAt(qsizetype start) const;
    Entry entryAt(qsizetype start) const;
    // Where the first line whose key is not below `key` starts (the size when there is none).
    qsizetype lowerBound(const QByteArray& key) const;
    bool declares(const char* marker) const;

    QString path_;
    QByteArray data_;
    bool allChars_ = false;
    bool caseSensitive_ = false;
};
