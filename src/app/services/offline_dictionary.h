#pragma once

#include "io/dictd_index.h"
#include "io/dictzip_file.h"
#include "models/dictionary_response.h"

#include <QString>
#include <memory>
#include <optional>

// Answers look-ups without network or key from a FreeDict dictionary in the dictd format, as
// Debian's dict-freedict-* packages install them: "freedict-spa-eng.index" and
// "freedict-spa-eng.dict.dz" in /usr/share/dictd for Spanish to English. FreeDict names its
// languages with three-letter codes; the application's two-letter ones are turned into them.
//
// A dictionary is opened (its index read into memory, its chunk table read) at the first
// look-up of its pair and kept for the later ones, which then cost a binary search and the
// inflating of one or two chunks.
class OfflineDictionary {
public:
    // At most this many entries of one word become definitions.
    static constexpr int kMaxDefinitions = 50;

    // Where the dictionaries lie: QUILLPAD_DICTD_DIR when set (for tests), else /usr/share/dictd.
    static QString folder();
    // "freedict-spa-eng" for the pair "es-en"; none when a language has no three-letter code.
    static std::optional<QString> fileStem(const QString& languagePair);
    // The dictionary installed for the pair in folder(), or null when there is none. Opened
    // once and kept until its files change. Throws DictdError when its files cannot be read.
    static std::shared_ptr<OfflineDictionary> forPair(const QString& languagePair);

    // Opens the two files. Throws DictdError.
    OfflineDictionary(const QString& indexPath, const QString& dataPath);

    // One definition per entry of the word (compared as dictd compares: case and punctuation do
    // not count), in index order; no definitions when the dictionary lacks the word. Surrounding
    // blanks are ignored. Throws DictdError when the files are damaged where the word lies.
    DictionaryResponse lookup(const QString& word);

    // The dictionary's own short description ("Spanish-English FreeDict Dictionary ver. 0.3.1"),
    // empty when it has none or it cannot be read.
    QString shortName();

private:
    DictdIndex index_;
    DictzipFile data_;
};
