#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// Writes small dictd dictionaries for tests and benchmarks, the way dictfmt and dictzip do: an
// index of lower-cased headwords without punctuation, sorted by their UTF-8 bytes, with offsets
// and lengths in dictd's base-64 digits, and a dictzip data file (gzip whose "RA" extra field
// lists chunks compressed with zlib, each flushed in full so it inflates on its own).
//
//     DictdWriter dictionary;
//     dictionary.add("perro", "perro /pˈero/\ndog\n");
//     dictionary.write(folder + "/freedict-spa-eng");   // .index and .dict.dz
//
// A small chunk length makes entries straddle chunks, as large dictionaries do.
class DictdWriter {
public:
    struct Files {
        QByteArray index;
        QByteArray dictzip;
    };

    DictdWriter& add(const QString& headword, const QByteArray& entryText);
    // Adds the "00databaseshort" entry dictfmt writes from --short-name.
    DictdWriter& setShortName(const QString& name);
    DictdWriter& setChunkLength(int length);

    Files build() const;
    // Writes stem + ".index" and stem + ".dict.dz".
    void write(const QString& stem) const;

    static QByteArray dictzip(const QByteArray& text, int chunkLength);
    static QByteArray base64Number(qint64 value);
    // The index form of a headword: lower case, only letters, digits and blanks.
    static QString indexHeadword(const QString& headword);

private:
    QList<QPair<QString, QByteArray>> entries_;
    int chunkLength_ = 58315;  // dictzip's own
};
