#pragma once

#include "io/json.h"
#include "models/parse_error.h"

#include <QList>
#include <QString>
#include <optional>

// The answer of the dictionary service to one look-up, read from its JSON. Reading is strict:
// a field of the wrong type anywhere makes the whole answer unreadable (ParseError), so a
// screen never shows half an answer. Keys the records do not know are ignored.

// A word of the answer language with much the same sense as a translation.
struct Synonym {
    QString text;

    static Synonym fromJson(const Json& object);
};

// A word of the looked-up language that says which sense a translation covers.
struct Meaning {
    QString text;

    static Meaning fromJson(const Json& object);
};

struct Translation {
    QString text;
    std::optional<QString> ts;  // transcription
    QList<Synonym> syn;
    QList<Meaning> mean;

    static Translation fromJson(const Json& object);
};

// One entry of the looked-up word: the word as the dictionary writes it, its part of speech,
// its grammatical gender and its translations.
struct Definition {
    QString text;
    std::optional<QString> pos;
    std::optional<QString> gen;
    QList<Translation> tr;

    static Definition fromJson(const Json& object);
};

struct DictionaryResponse {
    QList<Definition> def;

    // Throws ParseError when `object` is no JSON object or a field has the wrong type.
    static DictionaryResponse fromJson(const Json& object);
};
