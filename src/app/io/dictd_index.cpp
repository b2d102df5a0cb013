/*
 * Looks words up in a dictd index kept as raw bytes, with no parsing up front. The constructor
 * reads the whole file, then probes it for the two marker headwords that decide how comparison
 * keys are formed. Each find() binary-searches the bytes, using lineStart and lineEnd to turn a
 * byte position into a line. Only the lines that match are split into entries.
 */
#include "io/dictd_index.h"

#include "io/dictd_error.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {
// This 2^53 limit is checked after each digit, so value * 64 never leaves the range of qint64.
constexpr qint64 kLargestOffset = qint64(1) << 53;

int digitValue(char digit)
{
    if (digit >= 'A' && digit <= 'Z')
        return digit - 'A';
    if (digit >= 'a' && digit <= 'z')
        return digit - 'a' + 26;
    if (digit >= '0' && digit <= '9')
        return digit - '0' + 52;
    if (digit == '+')
        return 62;
    if (digit == '/')
        return 63;
    return -1;
}
}  // namespace

DictdIndex::DictdIndex(const QString& path) : path_(path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DictdError(QStringLiteral("Cannot read the dictionary index %1: %2").arg(path, file.errorString()));
    if (file.size() > kMaxIndexBytes)
        throw DictdError(QStringLiteral("The dictionary index %1 is too large").arg(path));
    data_ = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw DictdError(QStringLiteral("Cannot read the dictionary index %1: %2").arg(path, file.errorString()));
    // Both markers are looked up while the two flags are still false. Their keys are lowercase
    // letters and digits, which come out the same under any setting.
    allChars_ = declares("00databaseallchars");
    caseSensitive_ = declares("00databasecasesensitive");
}

bool DictdIndex::declares(const char* marker) const
{
    try {
        return !find(QString::fromLatin1(marker), 1).isEmpty();
    } catch (const DictdError&) {
        // A damaged line near the markers shows up again, with its message, at a real look-up.
        return false;
    }
}

QByteArray DictdIndex::comparisonKey(QStringView word) const { return comparisonKey(word, allChars_, caseSensitive_); }

QByteArray DictdIndex::comparisonKey(QStringView word, bool allChars, bool caseSensitive)
{
    // In a caseless index without allChars, "Don't Stop!" is lowercased and then stripped to
    // letters, digits and blanks, giving "dont stop".
    QString text = caseSensitive ? word.toString() : word.toString().toLower();
    if (!allChars) {
        QList<uint> kept;
        kept.reserve(text.size());
        for (const uint codePoint : text.toUcs4()) {
            const auto c = static_cast<char32_t>(codePoint);
            if (QChar::isLetterOrNumber(c) || QChar::isSpace(c))
                kept.append(codePoint);
        }
        text = QString::fromUcs4(reinterpret_cast<const char32_t*>(kept.constData()), kept.size());
    }
    return text.toUtf8();
}

std::optional<qint64> DictdIndex::decodeNumber(QByteArrayView digits)
{
    if (digits.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (const char digit : digits) {
        const int part = digitValue(digit);
        if (part < 0)
            return std::nullopt;
        // "Bd" decodes as 1 * 64 + 29 = 93.
        value = value * 64 + part;
        if (value > kLargestOffset)
            return std::nullopt;
    }
    return value;
}

qsizetype DictdIndex::lineStart(qsizetype position) const
{
    if (position <= 0)
        return 0;
    // The search begins just before `position`, so a newline at `position` itself ends the
    // previous line. With data "ab\ncd", position 3 gives 3 and position 2 gives 0. When there is
    // no newline, -1 + 1 gives 0.
    const qsizetype newline = data_.lastIndexOf('\n', position - 1);
    return newline + 1;
}

qsizetype DictdIndex::lineEnd(qsizetype start) const
{
    const qsizetype newline = data_.indexOf('\n', start);
    return newline < 0 ? data_.size() : newline;
}

QByteArrayView DictdIndex::headwordAt(qsizetype start) const
{
    const qsizetype end = lineEnd(start);
    const QByteArrayView line(data_.constData() + start, end - start);
    const qsizetype tab = line.indexOf('\t');
    return tab < 0 ? line : line.first(tab);
}

DictdIndex::Entry DictdIndex::entryAt(qsizetype start) const
{
    QByteArrayView line(data_.constData() + start, lineEnd(start) - start);
    // A CRLF ending is trimmed before the fields are split, so the length field does not carry the
    // '\r'.
    if (line.endsWith('\r'))
        line.chop(1);
    const QList<QByteArrayView> fields = [&] {
        QList<QByteArrayView> parts;
        qsizetype from = 0;
        for (qsizetype tab = line.indexOf('\t'); tab >= 0; tab = line.indexOf('\t', from)) {
            parts.append(line.sliced(from, tab - from));
            from = tab + 1;
        }
        parts.append(line.sliced(from));
        return parts;
    }();
    // A line with fewer than three fields, or a bad digit in either number, cannot be read. A
    // fourth field is split off but ignored.
    const std::optional<qint64> offset = fields.size() >= 3 ? decodeNumber(fields[1]) : std::nullopt;
    const std::optional<qint64> length = fields.size() >= 3 ? decodeNumber(fields[2]) : std::nullopt;
    if (!offset || !length)
        throw DictdError(QStringLiteral("The dictionary index %1 is damaged: the line at byte %2 has no valid "
                                        "offset and length")
                             .arg(QFileInfo(path_).fileName())
                             .arg(start));
    return Entry{QString::fromUtf8(fields[0]), *offset, *length};
}

qsizetype DictdIndex::lowerBound(const QByteArray& key) const
{
    // Invariant: `low` starts a line and every line before it has a smaller key; `high` starts
    // a line (or is the end) and the first line whose key is not smaller starts in [low, high].
    qsizetype low = 0;
    qsizetype high = data_.size();
    while (low < high) {
        // The midpoint byte is moved back to the start of its line, so each probe compares a whole
        // headword.
        const qsizetype start = lineStart(low + (high - low) / 2);
        if (comparisonKey(QString::fromUtf8(headwordAt(start))) < key)
            low = std::min(lineEnd(start) + 1, data_.size());
        else
            high = start;
    }
    return low;
}

QList<DictdIndex::Entry> DictdIndex::find(QStringView word, int maxEntries) const
{
    QList<Entry> entries;
    const QByteArray key = comparisonKey(word);
    // In an index without allChars, a word such as "!!" has an empty key and finds nothing.
    if (key.isEmpty())
        return entries;
    for (qsizetype start = lowerBound(key); start < data_.size() && entries.size() < maxEntries;
         start = lineEnd(start) + 1) {
        // Equal keys sit next to each other in the sorted index, so the first key that differs
        // ends the run.
        if (comparisonKey(QString::fromUtf8(headwordAt(start))) != key)
            break;
        entries.append(entryAt(start));
    }
    return entries;
}
