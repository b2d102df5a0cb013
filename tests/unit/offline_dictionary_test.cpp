/*
 * Tests for the offline dictionary, which reads dictd files: an index of headwords with base64
 * offsets and lengths, plus a dictzip-compressed data file. A writer helper builds small
 * dictionaries into temporary folders. Lookups are then checked for how they normalise queries and
 * for the edges of the index, and loading by language pair is checked against changed and missing
 * files. Damaged files must raise DictdError rather than give answers. The last suites test
 * FreedictEntry, which turns one entry's text into a Definition, and the index's comparison key
 * and number decoding.
 */
#include "io/dictd_error.h"
#include "io/dictd_index.h"
#include "services/freedict_entry.h"
#include "services/offline_dictionary.h"
#include "support/dictd_writer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A small Spanish to English dictionary with the shapes FreeDict's have: accents, several words
// in a headword, two entries for one headword, numbered senses.
DictdWriter spanishEnglish()
{
    // Each add gives a headword and the raw entry text. The entry's first line repeats the
    // headword with its pronunciation, and the lines after it hold the translations that
    // FreedictEntry reads.
    DictdWriter writer;
    writer.setShortName(QStringLiteral("Spanish-English FreeDict Dictionary ver. 0.3.1"))
        .add(QStringLiteral("perro"), "perro /pˈero/\ndog\n")
        .add(QStringLiteral("casa"), "casa /kˈasa/\nhouse\n")
        .add(QStringLiteral("a bordo"), "a bordo /a βˈoɾðo/\naboard\n")
        .add(QStringLiteral("ágil"), "ágil /ˈaxil/\nagile, nimble\n")
        .add(QStringLiteral("ñandú"), "ñandú /ɲandˈu/\nrhea\n")
        .add(QStringLiteral("Argentina"), "Argentina /aɾxentˈina/\nArgentina\n")
        .add(QStringLiteral("argentina"), "argentina /aɾxentˈina/\n1. Argentine\n2. silvery\n")
        .add(QStringLiteral("a"), "a /ˈa/\n1. at, to, toward, towards\n2. a, in, inside, into, on, per, within\n")
        .add(QStringLiteral("zurrar"), "zurrar /θuɾˈaɾ/\nthrash\n");
    // Enough text between the entries that they lie in different chunks and straddle them.
    for (int i = 0; i < 40; ++i)
        writer.add(QStringLiteral("relleno%1").arg(i, 2, 10, QLatin1Char('0')),
                   QStringLiteral("relleno%1 /reˈʎeno/\nfiller number %1\n").arg(i).toUtf8());
    // A 64-byte chunk length splits even this small text into many chunks, so a single lookup may
    // have to decompress and join neighbouring chunks.
    writer.setChunkLength(64);
    return writer;
}

// Before each test the fixture writes the Spanish-English dictionary into a fresh temporary folder
// under the stem freedict-spa-eng. That stem is what fileStem gives for "es-en", which the forPair
// test relies on.
class OfflineDictionaryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        stem = QDir(folder.path()).filePath(QStringLiteral("freedict-spa-eng"));
        spanishEnglish().write(stem);
    }

    // Opens a new dictionary on the fixture's .index and .dict.dz files on each call; with missing
    // files the constructor throws DictdError, as MissingFilesAreAnError shows.
    OfflineDictionary open() const
    {
        return OfflineDictionary(stem + QStringLiteral(".index"), stem + QStringLiteral(".dict.dz"));
    }

    // Owns the temporary folder for the fixture's lifetime, so the files are deleted with the
    // fixture.
    QTemporaryDir folder;
    QString stem;
};

// One lookup case: texts holds the text of each returned definition in order, and translations
// holds the translation words of the first definition only; both are empty when nothing is found.
struct FoundCase {
    const char* name;
    const char* word;
    QStringList texts;         // the definitions' texts
    QStringList translations;  // the first definition's translations
};
void PrintTo(const FoundCase& row, std::ostream* out) { *out << row.name; }

class OfflineDictionaryFinds : public OfflineDictionaryTest, public ::testing::WithParamInterface<FoundCase> {};

TEST_P(OfflineDictionaryFinds, TheEntriesOfTheWord)
{
    const FoundCase& c = GetParam();
    OfflineDictionary dictionary = open();
    const DictionaryResponse response = dictionary.lookup(QString::fromUtf8(c.word));
    QStringList texts;
    for (const Definition& definition : response.def)
        texts.append(definition.text);
    EXPECT_EQ(texts, c.texts);
    QStringList translations;
    // Words that are not found give no definitions, and def[0] would then be out of range.
    if (!response.def.isEmpty()) {
        for (const Translation& translation : response.def[0].tr)
            translations.append(translation.text);
    }
    EXPECT_EQ(translations, c.translations);
}

// Queries are normalised before matching: case, surrounding blanks and punctuation are dropped
// ("¡perro!" finds "perro"), while accents stay and only their case is folded ("Ágil" finds
// "ágil"). A prefix or a longer word finds nothing, and so does a query left empty after
// normalising. "argentina" returns both entries that share its key. For "a", each numbered sense
// gives one translation, its first word, so the translations are "at" and "a". The lambda names
// each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    OfflineDictionary, OfflineDictionaryFinds,
    ::testing::Values(
        FoundCase{"Plain", "perro", {"perro"}, {"dog"}},
        FoundCase{"CaseDoesNotCount", "PERRO", {"perro"}, {"dog"}},
        FoundCase{"SurroundingBlanksDoNotCount", "  perro ", {"perro"}, {"dog"}},
        FoundCase{"PunctuationDoesNotCount", "¡perro!", {"perro"}, {"dog"}},
        FoundCase{"Accented", "Ágil", {"ágil"}, {"agile"}},
        FoundCase{"AccentedFirstLetter", "ñandú", {"ñandú"}, {"rhea"}},
        FoundCase{"SeveralWords", "a bordo", {"a bordo"}, {"aboard"}},
        FoundCase{"FirstOfTheIndex", "a", {"a"}, {"at", "a"}},
        FoundCase{"LastOfTheIndex", "zurrar", {"zurrar"}, {"thrash"}},
        FoundCase{"TwoEntriesInIndexOrder", "argentina", {"Argentina", "argentina"}, {"Argentina"}},
        FoundCase{"OnlyAPrefix", "perr", {}, {}},
        FoundCase{"LongerThanAHeadword", "perros", {}, {}},
        FoundCase{"BeforeEveryHeadword", "0", {}, {}},
        FoundCase{"AfterEveryHeadword", "ﬀﬀ", {}, {}},
        FoundCase{"OnlySpaces", "   ", {}, {}},
        FoundCase{"OnlyPunctuation", "¡!", {}, {}}),
    [](const ::testing::TestParamInfo<FoundCase>& info) { return std::string(info.param.name); });

// Headwords w00000, w00002, …, w05998 are the 3000 even numbers padded to five digits, stored in
// 1000-byte chunks. Looking up every number from 0 to 5999 means even ones must find exactly their
// entry, while odd ones, which fall between two headwords, must find nothing. ASSERT stops at the
// first failure, so a broken search does not report thousands of them.
TEST(OfflineDictionaryIndex, FindsEveryHeadwordOfALargeIndexAndNothingBetween)
{
    QTemporaryDir folder;
    const QString stem = QDir(folder.path()).filePath(QStringLiteral("large"));
    DictdWriter writer;
    writer.setChunkLength(1000);
    for (int i = 0; i < 3000; ++i)
        writer.add(QStringLiteral("w%1").arg(i * 2, 5, 10, QLatin1Char('0')),
                   QStringLiteral("entry %1\n").arg(i * 2).toUtf8());
    writer.write(stem);
    OfflineDictionary dictionary(stem + QStringLiteral(".index"), stem + QStringLiteral(".dict.dz"));
    for (int i = 0; i < 6000; ++i) {
        const DictionaryResponse response = dictionary.lookup(QStringLiteral("w%1").arg(i, 5, 10, QLatin1Char('0')));
        if (i % 2 == 0) {
            ASSERT_EQ(response.def.size(), 1) << i;
            // Each entry's single line "entry N" has no pronunciation and no translation lines, so
            // it becomes the definition's text.
            ASSERT_EQ(response.def[0].text, QStringLiteral("entry %1").arg(i));
        } else {
            ASSERT_TRUE(response.def.isEmpty()) << i;
        }
    }
}

TEST_F(OfflineDictionaryTest, NamesItselfWithItsShortName)
{
    OfflineDictionary dictionary = open();
    EXPECT_EQ(dictionary.shortName(), QStringLiteral("Spanish-English FreeDict Dictionary ver. 0.3.1"));
}

// An empty stem means fileStem must give nullopt; the test compares value_or(QString()), so
// nullopt and an empty stem read the same.
struct StemCase {
    const char* name;
    const char* pair;
    const char* stem;  // empty: none
};
void PrintTo(const StemCase& row, std::ostream* out) { *out << row.name; }

class OfflineDictionaryStem : public ::testing::TestWithParam<StemCase> {};

TEST_P(OfflineDictionaryStem, UsesFreeDictsThreeLetterCodes)
{
    const std::optional<QString> stem = OfflineDictionary::fileStem(QString::fromUtf8(GetParam().pair));
    EXPECT_EQ(stem.value_or(QString()).toStdString(), GetParam().stem);
}

// Each two-letter code maps to a three-letter one in the same order, e.g. "es-en" gives
// freedict-spa-eng. An unknown code, or a pair with no second code, gives none.
INSTANTIATE_TEST_SUITE_P(OfflineDictionary, OfflineDictionaryStem,
                         ::testing::Values(StemCase{"SpanishEnglish", "es-en", "freedict-spa-eng"},
                                           StemCase{"SpanishGerman", "es-de", "freedict-spa-deu"},
                                           StemCase{"FrenchEnglish", "fr-en", "freedict-fra-eng"},
                                           StemCase{"EnglishSpanish", "en-es", "freedict-eng-spa"},
                                           StemCase{"UnknownCode", "es-qq", ""},
                                           StemCase{"NoPair", "es", ""}),
                         [](const ::testing::TestParamInfo<StemCase>& info) { return std::string(info.param.name); });

// forPair looks in the folder named by the environment variable, here the fixture's own folder.
// There is no es-de file, so that pair gives nullptr. Two calls for es-en return the same shared
// object.
TEST_F(OfflineDictionaryTest, ForPairLooksInTheFolderAndOpensAChangedDictionaryAfresh)
{
    qputenv("QUILLPAD_DICTD_DIR", folder.path().toUtf8());
    EXPECT_EQ(OfflineDictionary::forPair(QStringLiteral("es-de")), nullptr);
    const std::shared_ptr<OfflineDictionary> first = OfflineDictionary::forPair(QStringLiteral("es-en"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(OfflineDictionary::forPair(QStringLiteral("es-en")), first) << "kept for the next look-up";
    EXPECT_EQ(first->lookup(QStringLiteral("perro")).def.size(), 1);

    // Rewrites both files under the same stem with a German dictionary. forPair must then return
    // an object that sees "gato", which the first dictionary never had.
    DictdWriter().add(QStringLiteral("perro"), "perro\nHund\n").add(QStringLiteral("gato"), "gato\nKatze\n").write(stem);
    const std::shared_ptr<OfflineDictionary> second = OfflineDictionary::forPair(QStringLiteral("es-en"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->lookup(QStringLiteral("gato")).def.size(), 1);

    // With only the index left, forPair gives nullptr instead of opening a dictionary that cannot
    // read its entries.
    QFile::remove(stem + QStringLiteral(".dict.dz"));
    EXPECT_EQ(OfflineDictionary::forPair(QStringLiteral("es-en")), nullptr) << "an index without its data is none";
    qunsetenv("QUILLPAD_DICTD_DIR");
}

// ---------------------------------------------------------------------------------------------
// Damaged files

struct DamageCase {
    const char* name;
    // Gets the built index and dictzip bytes and changes them in place before they are written to
    // disk.
    std::function<void(QByteArray& index, QByteArray& dictzip)> damage;
};
void PrintTo(const DamageCase& row, std::ostream* out) { *out << row.name; }

class OfflineDictionaryDamaged : public ::testing::TestWithParam<DamageCase> {};

// Builds the dictionary in memory, damages it, writes both files, then opens it and looks up every
// headword. Some damage can surface when the dictionary is opened and some only when the damaged
// entry is read; either way DictdError must be thrown, with a message that starts with "Exception:
// ". Reaching FAIL means every lookup answered.
TEST_P(OfflineDictionaryDamaged, GivesAnErrorInsteadOfAnAnswer)
{
    DictdWriter::Files files = spanishEnglish().build();
    GetParam().damage(files.index, files.dictzip);
    QTemporaryDir folder;
    const QString index = QDir(folder.path()).filePath(QStringLiteral("d.index"));
    const QString data = QDir(folder.path()).filePath(QStringLiteral("d.dict.dz"));
    QFile indexFile(index);
    ASSERT_TRUE(indexFile.open(QIODevice::WriteOnly));
    indexFile.write(files.index);
    indexFile.close();
    QFile dataFile(data);
    ASSERT_TRUE(dataFile.open(QIODevice::WriteOnly));
    dataFile.write(files.dictzip);
    dataFile.close();
    try {
        OfflineDictionary dictionary(index, data);
        // Every entry, so that damage anywhere is met.
        for (const char* word : {"a", "a bordo", "argentina", "ágil", "casa", "perro", "zurrar", "ñandú"})
            dictionary.lookup(QString::fromUtf8(word));
        // The filler headwords lie between the real ones, so garbled chunks in the middle of the
        // data are read too.
        for (int i = 0; i < 40; ++i)
            dictionary.lookup(QStringLiteral("relleno%1").arg(i, 2, 10, QLatin1Char('0')));
        FAIL() << "a damaged dictionary answered";
    } catch (const DictdError& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith(QStringLiteral("Exception: "))) << error.what();
    }
}

// Replaces the whole index line of headword, keeping its newline. Searching for a newline, the
// headword and a tab matches the headword whole, not as the end of a longer headword; the +1 skips
// that leading newline, and end is the position of the line's own newline.
void replaceIndexLine(QByteArray& index, const QByteArray& headword, const QByteArray& line)
{
    const qsizetype start = index.indexOf('\n' + headword + '\t') + 1;
    const qsizetype end = index.indexOf('\n', start);
    index.replace(start, end - start, line);
}

// Data damage cuts the file in half, cuts it at 14 bytes inside the header, empties it, or
// replaces it with plain text. Per the gzip format, byte 3 holds the header flags, and clearing
// bit 0x04 removes the extra field where dictzip keeps its chunk table. Index damage uses dictd
// base64 numbers: offset "////" is 64^4−1 = 16777215, far past the text, and length "BAAAAA" is
// 64^5 = 1073741824 bytes. "A*" holds a character that is not base64, one line has no numbers, and
// chopping 3 bytes cuts the last line short.
INSTANTIATE_TEST_SUITE_P(
    OfflineDictionary, OfflineDictionaryDamaged,
    ::testing::Values(
        DamageCase{"DataTruncated", [](QByteArray&, QByteArray& dz) { dz.truncate(dz.size() / 2); }},
        DamageCase{"DataCutInTheHeader", [](QByteArray&, QByteArray& dz) { dz.truncate(14); }},
        DamageCase{"DataEmpty", [](QByteArray&, QByteArray& dz) { dz.clear(); }},
        DamageCase{"DataIsNoGzip", [](QByteArray&, QByteArray& dz) { dz = "perro /pˈero/\ndog\n"; }},
        DamageCase{"GzipWithoutChunkTable", [](QByteArray&, QByteArray& dz) { dz[3] = char(dz[3] & ~0x04); }},
        DamageCase{"ChunkTableVersionUnknown", [](QByteArray&, QByteArray& dz) { dz[16] = 7; }},
        DamageCase{"ChunkBytesGarbled",
                   [](QByteArray&, QByteArray& dz) {
                       // Overwrites 40 bytes from the middle of the file, past the header and
                       // chunk table at its start, so the damage lands in compressed chunk data.
                       for (qsizetype i = dz.size() / 2; i < dz.size() / 2 + 40; ++i)
                           dz[i] = char(0xff);
                   }},
        DamageCase{"IndexOffsetBeyondTheText",
                   [](QByteArray& index, QByteArray&) { replaceIndexLine(index, "perro", "perro\t////\tT"); }},
        DamageCase{"IndexLengthOfAGigabyte",
                   [](QByteArray& index, QByteArray&) { replaceIndexLine(index, "perro", "perro\tA\tBAAAAA"); }},
        DamageCase{"IndexNumberNotBase64",
                   [](QByteArray& index, QByteArray&) { replaceIndexLine(index, "perro", "perro\tA*\tT"); }},
        DamageCase{"IndexLineWithoutNumbers",
                   [](QByteArray& index, QByteArray&) { replaceIndexLine(index, "perro", "perro"); }},
        DamageCase{"IndexCutInALine", [](QByteArray& index, QByteArray&) { index.chop(3); }}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

// Opening paths where neither file exists throws DictdError from the constructor itself, before
// any lookup.
TEST(OfflineDictionaryFiles, MissingFilesAreAnError)
{
    QTemporaryDir folder;
    EXPECT_THROW(OfflineDictionary(folder.filePath(QStringLiteral("none.index")), folder.filePath(QStringLiteral("none.dict.dz"))),
                 DictdError);
}

// ---------------------------------------------------------------------------------------------
// Entries

struct EntryCase {
    const char* name;
    const char* text;
    const char* word;
    std::optional<QString> pos;
    std::optional<QString> gen;
    // word is the expected definition text; pos and gen are the expected part of speech and
    // gender, or nullopt when the entry gives none.
    QStringList translations;  // text, then " = synonyms" and " ~ meanings" when there are any
};
void PrintTo(const EntryCase& row, std::ostream* out) { *out << row.name; }

class FreedictEntryReading : public ::testing::TestWithParam<EntryCase> {};

TEST_P(FreedictEntryReading, GivesTheCardsFields)
{
    const EntryCase& c = GetParam();
    // "fallback" is the text used when the entry has no headword, as NoHeadword shows.
    const Definition definition = FreedictEntry::toDefinition(QString::fromUtf8(c.text), QStringLiteral("fallback"));
    EXPECT_EQ(definition.text.toStdString(), c.word);
    EXPECT_EQ(definition.pos, c.pos);
    EXPECT_EQ(definition.gen, c.gen);
    QStringList translations;
    for (const Translation& translation : definition.tr) {
        QString shown = translation.text;
        QStringList synonyms;
        for (const Synonym& synonym : translation.syn)
            synonyms.append(synonym.text);
        if (!synonyms.isEmpty())
            shown += QStringLiteral(" = ") + synonyms.join(QStringLiteral(", "));
        QStringList meanings;
        for (const Meaning& meaning : translation.mean)
            meanings.append(meaning.text);
        if (!meanings.isEmpty())
            shown += QStringLiteral(" ~ ") + meanings.join(QStringLiteral("; "));
        translations.append(shown);
    }
    EXPECT_EQ(translations, c.translations);
}

// The cases fix the parsing. The first line gives the headword without its slashed pronunciation,
// and its angle-bracket tags give the part of speech ("n" becomes noun, "adj" adjective, an
// unknown tag stays as it is) and the gender, skipping "pl". Each later line is a sense: its first
// comma-separated word is the translation, the rest are synonyms, and commas inside parentheses do
// not split. Tags on sense lines are dropped, bracketed notes stay, "|" joins alternative forms,
// and indented lines add synonyms or meanings to the sense above.
INSTANTIATE_TEST_SUITE_P(
    FreedictEntry, FreedictEntryReading,
    ::testing::Values(
        EntryCase{"OneWord", "perro /pˈero/\ndog\n", "perro", std::nullopt, std::nullopt, {"dog"}},
        EntryCase{"NounWithGender", "perro /pˈero/ <n, m>\nHund <n, m>\n", "perro", QStringLiteral("noun"),
                  QStringLiteral("m"), {"Hund"}},
        EntryCase{"TwoGenders", "logopeda /lˌoɣopˈeða/ <n, m, f>\n1.  Logopäde <n, m>\n2.  Logopädin <n, f>\n",
                  "logopeda", QStringLiteral("noun"), QStringLiteral("m, f"), {"Logopäde", "Logopädin"}},
        EntryCase{"PluralIsNoGender", "aspectos /aspˈektos/ <n, m, pl>\nEigenschaften [Person]  <n, f, pl>\n", "aspectos",
                  QStringLiteral("noun"), QStringLiteral("m"), {"Eigenschaften [Person]"}},
        EntryCase{"AdjectiveWithoutGender", "doloroso /dˌoloɾˈoso/ <adj>\nschmerzhaft\n", "doloroso",
                  QStringLiteral("adjective"), std::nullopt, {"schmerzhaft"}},
        EntryCase{"UnknownTagAsItStands", "foo /fu/ <xyz>\nbar\n", "foo", QStringLiteral("xyz"), std::nullopt, {"bar"}},
        EntryCase{"SensesWithSynonyms",
                  "abandonar /ˌaβandonˈaɾ/\n1. cede, give in, yield\n2. abandon, forsake\n", "abandonar", std::nullopt,
                  std::nullopt, {"cede = give in, yield", "abandon = forsake"}},
        EntryCase{"NoteStaysWithItsWord", "abordaje /ˌaβoɾðˈaxe/ <n, f>\nZusammenstoß <n, m>, (Schiffe)\n", "abordaje",
                  QStringLiteral("noun"), QStringLiteral("f"), {"Zusammenstoß (Schiffe)"}},
        EntryCase{"CommaInsideBrackets", "argumento /x/ <n, m>\n2. Thema <n, f>, (Buch, Film)\n", "argumento",
                  QStringLiteral("noun"), QStringLiteral("m"), {"Thema (Buch, Film)"}},
        EntryCase{"AlternativeForms", "monitor, | monitora /mˌonitˈoɾ/ /mˌonitˈoɾa/ <n, f>\nSchneider, | Schneiderin <n, f>\n",
                  "monitor, monitora", QStringLiteral("noun"), QStringLiteral("f"), {"Schneider = Schneiderin"}},
        EntryCase{"NoPronunciation", "hola\nhello\n", "hola", std::nullopt, std::nullopt, {"hello"}},
        EntryCase{"NoHeadword", "/ˈola/\nhello\n", "fallback", std::nullopt, std::nullopt, {"hello"}},
        EntryCase{"IndentedDetails",
                  "casa /kˈasa/ <n, f>\n1. house <n>\n   \"casa grande\" - big house\n   Synonyms: home, dwelling\n"
                  "2. firm\n   Note: in trade\n",
                  "casa", QStringLiteral("noun"), QStringLiteral("f"),
                  {"house = home, dwelling ~ \"casa grande\" - big house", "firm ~ Note: in trade"}}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

// With both flags false, the key folds case, drops punctuation and the hyphen, and keeps spaces,
// digits and accents; it is returned as UTF-8. Setting the first flag keeps the apostrophe but
// still folds case, and setting both leaves the text unchanged. decodeNumber reads dictd base64
// with the most significant digit first, so "BL" is 1×64 + 11 = 75. Empty input, a "=" digit and
// ten "/" digits all give no value.
TEST(OfflineDictionaryIndexKey, IgnoresCaseAndPunctuationUnlessTheDictionarySaysOtherwise)
{
    EXPECT_EQ(DictdIndex::comparisonKey(u"¡Buen Provecho!", false, false), QByteArray("buen provecho"));
    EXPECT_EQ(DictdIndex::comparisonKey(u"Ñandú-2", false, false), QStringLiteral("ñandú2").toUtf8());
    EXPECT_EQ(DictdIndex::comparisonKey(u"O'Neil", true, false), QByteArray("o'neil"));
    EXPECT_EQ(DictdIndex::comparisonKey(u"O'Neil", true, true), QByteArray("O'Neil"));
    EXPECT_EQ(DictdIndex::decodeNumber("BL"), 75);
    EXPECT_EQ(DictdIndex::decodeNumber("A"), 0);
    EXPECT_FALSE(DictdIndex::decodeNumber("").has_value());
    EXPECT_FALSE(DictdIndex::decodeNumber("A=").has_value());
    EXPECT_FALSE(DictdIndex::decodeNumber("//////////").has_value());
}

}  // namespace
