/*
 * Maps a two-letter language pair to dictd file names, opens those files and caches the result per
 * index path. It looks words up through the index and reads their text from the compressed data
 * file. forPair is the way in: fileStem gives the names, folder() gives the directory, and a
 * size-and-time fingerprint decides whether the cached dictionary still matches the files on disk.
 * lookup and shortName both read index entries from the data file by offset and length.
 */
#include "services/offline_dictionary.h"

#include "io/dictd_error.h"
#include "services/freedict_entry.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocale>

namespace {
const char* const kDefaultFolder = "/usr/share/dictd";

std::optional<QString> threeLetterCode(const QString& code)
{
    // Unknown codes map to AnyLanguage. The C language is a placeholder, so both count as having
    // no code.
    const QLocale::Language language = QLocale::codeToLanguage(code);
    if (language == QLocale::AnyLanguage || language == QLocale::C)
        return std::nullopt;
    // Asks for the ISO 639-3 code; an empty result means Qt has none for that language.
    const QString threeLetters = QLocale::languageToCode(language, QLocale::ISO639Part3);
    if (threeLetters.isEmpty())
        return std::nullopt;
    return threeLetters;
}

// An opened dictionary and what its files looked like then, so that a reinstalled or updated
// dictionary is opened afresh.
struct OpenedDictionary {
    std::shared_ptr<OfflineDictionary> dictionary;
    QString fingerprint;
};

QString fingerprintOf(const QFileInfo& index, const QFileInfo& data)
{
    // Four colon-separated numbers: size and modification time in milliseconds of both files. A
    // change in either file's size or time gives a different text.
    return QStringLiteral("%1:%2:%3:%4")
        .arg(index.size())
        .arg(index.lastModified().toMSecsSinceEpoch())
        .arg(data.size())
        .arg(data.lastModified().toMSecsSinceEpoch());
}
}  // namespace

QString OfflineDictionary::folder()
{
    // An empty variable is treated like an unset one.
    const QString override = qEnvironmentVariable("QUILLPAD_DICTD_DIR");
    return override.isEmpty() ? QString::fromLatin1(kDefaultFolder) : override;
}

std::optional<QString> OfflineDictionary::fileStem(const QString& languagePair)
{
    // Exactly one hyphen is accepted. "es-en" gives two codes, while "es" or "es-en-x" give no
    // stem.
    const QStringList codes = languagePair.split(QLatin1Char('-'));
    if (codes.size() != 2)
        return std::nullopt;
    const std::optional<QString> from = threeLetterCode(codes[0]);
    const std::optional<QString> to = threeLetterCode(codes[1]);
    if (!from || !to)
        return std::nullopt;
    return QStringLiteral("freedict-") + *from + QLatin1Char('-') + *to;
}

std::shared_ptr<OfflineDictionary> OfflineDictionary::forPair(const QString& languagePair)
{
    // Lives for the whole process and is keyed by the absolute index path, so pairs that resolve
    // to the same files share one dictionary.
    static QHash<QString, OpenedDictionary> opened;
    const std::optional<QString> stem = fileStem(languagePair);
    if (!stem)
        return nullptr;
    const QDir dir(folder());
    const QFileInfo index(dir.filePath(*stem + QStringLiteral(".index")));
    const QFileInfo data(dir.filePath(*stem + QStringLiteral(".dict.dz")));
    // A missing file means no dictionary rather than an error.
    if (!index.isFile() || !data.isFile())
        return nullptr;
    const QString fingerprint = fingerprintOf(index, data);
    // operator[] creates an empty entry on the first visit; the check below then fills it.
    OpenedDictionary& entry = opened[index.absoluteFilePath()];
    if (!entry.dictionary || entry.fingerprint != fingerprint) {
        // Cleared before constructing, so a DictdError from the constructor leaves the entry empty
        // and the next call tries again. Callers still holding the old dictionary keep it alive
        // through their shared pointer.
        entry = OpenedDictionary{};
        entry.dictionary = std::make_shared<OfflineDictionary>(index.absoluteFilePath(), data.absoluteFilePath());
        entry.fingerprint = fingerprint;
    }
    return entry.dictionary;
}

OfflineDictionary::OfflineDictionary(const QString& indexPath, const QString& dataPath)
    : index_(indexPath), data_(dataPath)
{
}

DictionaryResponse OfflineDictionary::lookup(const QString& word)
{
    DictionaryResponse response;
    // Searches for the trimmed word and takes at most kMaxDefinitions entries. Each entry is read
    // as UTF-8 from its offset and length, and a DictdError passes to the caller.
    for (const DictdIndex::Entry& entry : index_.find(word.trimmed(), kMaxDefinitions)) {
        const QString text = QString::fromUtf8(data_.read(entry.offset, entry.length));
        response.def.append(FreedictEntry::toDefinition(text, entry.headword));
    }
    return response;
}

QString OfflineDictionary::shortName()
{
    try {
        // Looks up the headword under which the dictionary stores its short description; only the
        // first match is needed.
        const QList<DictdIndex::Entry> entries = index_.find(u"00databaseshort", 1);
        if (entries.isEmpty())
            return {};
        const QString text = QString::fromUtf8(data_.read(entries[0].offset, entries[0].length)).trimmed();
        // Keeps only the first line of the entry, trimmed again.
        return text.section(QLatin1Char('\n'), 0, 0).trimmed();
    } catch (const DictdError&) {
        return {};
    }
}
