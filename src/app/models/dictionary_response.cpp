/*
 * Builds the dictionary answer records from JSON, from the top-level def list down through
 * translations to synonyms and meanings. Each level opens its own JsonFieldReader, so a value that
 * is not an object at any level throws. Keys the records do not keep are still read once so that
 * their type is checked.
 */
#include "models/dictionary_response.h"

#include "models/json_field_reader.h"

namespace {
// Fields the records do not keep but whose type is still checked, so that an answer that
// breaks the service's format is refused as a whole.
void checkText(const JsonFieldReader& reader, std::string_view key) { (void)reader.optionalText(key); }
// The value read is thrown away; only the ParseError for a wrong type matters, e.g. "fr": "high"
// makes the reader throw.
void checkInteger(const JsonFieldReader& reader, std::string_view key) { (void)reader.optionalInt(key); }

template <typename Record>
QList<Record> recordList(const JsonFieldReader& reader, std::string_view key)
{
    // Each element is read by Record::fromJson, and value_or turns an absent list into an empty
    // one.
    return reader.optionalRecordList<Record>(key, [](const Json& element) { return Record::fromJson(element); })
        .value_or(QList<Record>());
}
}  // namespace

Synonym Synonym::fromJson(const Json& object)
{
    const JsonFieldReader reader(object);
    checkText(reader, "pos");
    checkInteger(reader, "fr");
    checkText(reader, "ts");
    return Synonym{reader.text("text")};
}

Meaning Meaning::fromJson(const Json& object)
{
    const JsonFieldReader reader(object);
    return Meaning{reader.text("text")};
}

Translation Translation::fromJson(const Json& object)
{
    const JsonFieldReader reader(object);
    checkText(reader, "pos");
    checkInteger(reader, "fr");
    Translation translation;
    translation.text = reader.text("text");
    translation.ts = reader.optionalText("ts");
    translation.syn = recordList<Synonym>(reader, "syn");
    translation.mean = recordList<Meaning>(reader, "mean");
    return translation;
}

Definition Definition::fromJson(const Json& object)
{
    const JsonFieldReader reader(object);
    checkText(reader, "anm");
    Definition definition;
    definition.text = reader.text("text");
    definition.pos = reader.optionalText("pos");
    definition.gen = reader.optionalText("gen");
    definition.tr = recordList<Translation>(reader, "tr");
    return definition;
}

DictionaryResponse DictionaryResponse::fromJson(const Json& object)
{
    const JsonFieldReader reader(object);
    return DictionaryResponse{recordList<Definition>(reader, "def")};
}
