/*
 * Replaces HTML character references in text with the characters they stand for. Scanning finds
 * each '&', looks for a ';' within the next 32 characters, and resolves the body between them in
 * one of two ways: a numeric parse for bodies starting with '#', or a look-up in a table of names
 * built once on first use. The table joins a hand-written list with the Latin-1 names, whose code
 * points come from their position in one string. When a reference yields no character, its '&'
 * stays as text and scanning resumes just after it.
 */
#include "io/rich_text_entities.h"

#include <QHash>
#include <QStringList>

namespace {

// A name longer than this is never an entity; stops the look-up from scanning long text.
constexpr qsizetype kMaxReferenceLength = 32;
constexpr char32_t kReplacementCharacter = 0xFFFD;

// The Latin-1 entities in code point order, from U+00A0 (nbsp) to U+00FF (yuml).
const char* const kLatin1Names =
    "nbsp iexcl cent pound curren yen brvbar sect uml copy ordf laquo not shy reg macr "
    "deg plusmn sup2 sup3 acute micro para middot cedil sup1 ordm raquo frac14 frac12 frac34 iquest "
    "Agrave Aacute Acirc Atilde Auml Aring AElig Ccedil Egrave Eacute Ecirc Euml Igrave Iacute Icirc Iuml "
    "ETH Ntilde Ograve Oacute Ocirc Otilde Ouml times Oslash Ugrave Uacute Ucirc Uuml Yacute THORN szlig "
    "agrave aacute acirc atilde auml aring aelig ccedil egrave eacute ecirc euml igrave iacute icirc iuml "
    "eth ntilde ograve oacute ocirc otilde ouml divide oslash ugrave uacute ucirc uuml yacute thorn yuml";

QHash<QString, char32_t> buildTable()
{
    // Name look-up is case-sensitive, so "Yuml" here and "yuml" in the Latin-1 list map to
    // different characters.
    QHash<QString, char32_t> table{
        {QStringLiteral("amp"), U'&'},      {QStringLiteral("lt"), U'<'},
        {QStringLiteral("gt"), U'>'},       {QStringLiteral("quot"), U'"'},
        {QStringLiteral("apos"), U'\''},    {QStringLiteral("OElig"), 0x152},
        {QStringLiteral("oelig"), 0x153},   {QStringLiteral("Scaron"), 0x160},
        {QStringLiteral("scaron"), 0x161},  {QStringLiteral("Yuml"), 0x178},
        {QStringLiteral("fnof"), 0x192},    {QStringLiteral("circ"), 0x2C6},
        {QStringLiteral("tilde"), 0x2DC},   {QStringLiteral("ensp"), 0x2002},
        {QStringLiteral("emsp"), 0x2003},   {QStringLiteral("thinsp"), 0x2009},
        {QStringLiteral("zwnj"), 0x200C},   {QStringLiteral("zwj"), 0x200D},
        {QStringLiteral("lrm"), 0x200E},    {QStringLiteral("rlm"), 0x200F},
        {QStringLiteral("ndash"), 0x2013},  {QStringLiteral("mdash"), 0x2014},
        {QStringLiteral("lsquo"), 0x2018},  {QStringLiteral("rsquo"), 0x2019},
        {QStringLiteral("sbquo"), 0x201A},  {QStringLiteral("ldquo"), 0x201C},
        {QStringLiteral("rdquo"), 0x201D},  {QStringLiteral("bdquo"), 0x201E},
        {QStringLiteral("dagger"), 0x2020}, {QStringLiteral("Dagger"), 0x2021},
        {QStringLiteral("bull"), 0x2022},   {QStringLiteral("hellip"), 0x2026},
        {QStringLiteral("permil"), 0x2030}, {QStringLiteral("prime"), 0x2032},
        {QStringLiteral("Prime"), 0x2033},  {QStringLiteral("lsaquo"), 0x2039},
        {QStringLiteral("rsaquo"), 0x203A}, {QStringLiteral("euro"), 0x20AC},
        {QStringLiteral("trade"), 0x2122},  {QStringLiteral("larr"), 0x2190},
        {QStringLiteral("uarr"), 0x2191},   {QStringLiteral("rarr"), 0x2192},
        {QStringLiteral("darr"), 0x2193},   {QStringLiteral("harr"), 0x2194},
    };
    // Each name's index is added to 0xA0, so the list order must follow the code points exactly:
    // "nbsp" at index 0 gives U+00A0, and "yuml" at index 95 gives U+00FF.
    const QStringList latin1 = QString::fromLatin1(kLatin1Names).split(QLatin1Char(' '));
    for (qsizetype i = 0; i < latin1.size(); ++i)
        table.insert(latin1.at(i), static_cast<char32_t>(0xA0 + i));
    return table;
}

const QHash<QString, char32_t>& namedReferences()
{
    // A function-local static is built once, on the first call, and C++ makes that initialization
    // thread-safe.
    static const QHash<QString, char32_t> table = buildTable();
    return table;
}

// The code point a numeric reference body ("#233", "#xE9") stands for; U+FFFD for the ones
// that name no character (zero, surrogates, beyond Unicode); 0 when the body is not a number.
char32_t numericReference(QStringView body)
{
    // The body keeps its leading '#', so the 'x' sits at index 1. "#xE9" parses "E9" as hex,
    // giving 233; "#233" parses "233" as decimal.
    const bool hex = body.size() > 1 && (body.at(1) == QLatin1Char('x') || body.at(1) == QLatin1Char('X'));
    const QStringView digits = body.mid(hex ? 2 : 1);
    // "&#;" leaves no digits and returns 0, so it stays literal. Bodies over eight characters
    // return U+FFFD without parsing, so toUInt never sees a value too large for 32 bits.
    if (digits.isEmpty() || digits.size() > 8)
        return digits.isEmpty() ? 0 : kReplacementCharacter;
    bool ok = false;
    const uint value = digits.toUInt(&ok, hex ? 16 : 10);
    if (!ok)
        return 0;
    // For example, "#xD800" (a surrogate) and "#x110000" (past Unicode) both return U+FFFD.
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return kReplacementCharacter;
    return value;
}

} // namespace

QString RichTextEntities::decode(QStringView text)
{
    QString decoded;
    decoded.reserve(text.size());
    qsizetype position = 0;
    while (position < text.size()) {
        const qsizetype ampersand = text.indexOf(QLatin1Char('&'), position);
        if (ampersand < 0) {
            decoded += text.mid(position);
            break;
        }
        decoded += text.mid(position, ampersand - position);
        // The index is relative to the '&'. In "&amp;" the ';' is at 4, giving the body "amp" of
        // length semicolon - 1.
        const qsizetype semicolon = text.mid(ampersand, kMaxReferenceLength).indexOf(QLatin1Char(';'));
        char32_t character = 0;
        // Excludes "&;" (index 1) and a ';' that is missing or too far away (-1).
        if (semicolon > 1) {
            const QStringView body = text.mid(ampersand + 1, semicolon - 1);
            character = body.startsWith(QLatin1Char('#')) ? numericReference(body)
                                                          : namedReferences().value(body.toString(), 0);
        }
        // Only the '&' is emitted, and scanning restarts one past it. So in "&&amp;" the first '&'
        // stays as text and the second still decodes.
        if (character == 0) {
            decoded += QLatin1Char('&');
            position = ampersand + 1;
            continue;
        }
        // fromUcs4 writes a surrogate pair for code points above U+FFFF.
        decoded += QString::fromUcs4(&character, 1);
        position = ampersand + semicolon + 1;
    }
    return decoded;
}
