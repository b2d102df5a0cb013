/*
 * Parses a dictd entry line by line. The first line yields the headword, part of speech and
 * gender. Each later line either opens a new translation or, when indented and unnumbered, adds
 * detail to the last one. Grammar tags are read only on the head line and removed elsewhere, and
 * commas inside brackets never split words.
 */
#include "services/freedict_entry.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// FreeDict's grammar abbreviations, spelled out as the online dictionary names them.
QString partOfSpeechName(const QString& tag)
{
    static const QHash<QString, QString> names{
        {QStringLiteral("n"), QStringLiteral("noun")},
        {QStringLiteral("pn"), QStringLiteral("proper noun")},
        {QStringLiteral("v"), QStringLiteral("verb")},
        {QStringLiteral("vt"), QStringLiteral("transitive verb")},
        {QStringLiteral("vi"), QStringLiteral("intransitive verb")},
        {QStringLiteral("adj"), QStringLiteral("adjective")},
        {QStringLiteral("adv"), QStringLiteral("adverb")},
        {QStringLiteral("prep"), QStringLiteral("preposition")},
        {QStringLiteral("conj"), QStringLiteral("conjunction")},
        {QStringLiteral("pron"), QStringLiteral("pronoun")},
        {QStringLiteral("num"), QStringLiteral("numeral")},
        {QStringLiteral("art"), QStringLiteral("article")},
        {QStringLiteral("int"), QStringLiteral("interjection")},
        {QStringLiteral("interj"), QStringLiteral("interjection")},
        {QStringLiteral("abbr"), QStringLiteral("abbreviation")},
        {QStringLiteral("ptcl"), QStringLiteral("particle")},
    };
    // An unknown tag is returned unchanged, so "xyz" stays "xyz".
    return names.value(tag, tag);
}

bool isGenderTag(const QString& tag)
{
    // "n" also means noun; it is only taken as a gender after the first tag has been used as the
    // part of speech.
    return tag == QLatin1String("m") || tag == QLatin1String("f") || tag == QLatin1String("n")
           || tag == QLatin1String("c");
}

const QRegularExpression& grammarTag()
{
    static const QRegularExpression pattern(QStringLiteral("<([^<>]*)>"));
    return pattern;
}

QString withoutGrammarTags(QString text)
{
    // simplified() collapses the blanks left where a tag was cut out.
    return text.remove(grammarTag()).simplified();
}

// The headword line: "headword /pronunciation/ [/pronunciation/] <grammar>".
void readHeadLine(const QString& line, Definition& definition)
{
    // The pronunciation starts with a "/" at the start of the line or after a blank; a "/"
    // inside the headword ("del/de la") does not count.
    static const QRegularExpression pronunciation(QStringLiteral("(^|\\s)/"));
    const qsizetype pronunciationStart = line.indexOf(pronunciation);
    QString headword = withoutGrammarTags(pronunciationStart < 0 ? line : line.left(pronunciationStart));
    // Each "|" with its surrounding blanks becomes one blank: "ab | cd" gives "ab cd".
    headword.replace(QRegularExpression(QStringLiteral("\\s*\\|\\s*")), QStringLiteral(" "));
    headword = headword.simplified();
    // Trailing commas are dropped one by one, so "perro,," gives "perro".
    while (headword.endsWith(QLatin1Char(',')))
        headword = headword.chopped(1).trimmed();
    definition.text = headword;

    // Only the first "<...>" group on the line counts; later groups are ignored.
    const QRegularExpressionMatch grammar = grammarTag().match(line);
    if (!grammar.hasMatch())
        return;
    QStringList tags = grammar.captured(1).split(QLatin1Char(','));
    for (QString& tag : tags)
        tag = tag.trimmed();
    // Empty pieces from "<n,,m>" or "< >" go, so a blank group sets nothing.
    tags.removeAll(QString());
    if (tags.isEmpty())
        return;
    // The first tag is always the part of speech, and only later tags can be genders: "<n, m>"
    // gives noun and "m", "<n, m, f>" gives noun and "m, f".
    definition.pos = partOfSpeechName(tags.takeFirst());
    QStringList genders;
    for (const QString& tag : tags) {
        if (isGenderTag(tag))
            genders.append(tag);
    }
    if (!genders.isEmpty())
        definition.gen = genders.join(QStringLiteral(", "));
}

// Splits at the commas that stand outside brackets, so "Thema <n, f>, (Buch, Film)" gives two
// parts, not four.
QStringList splitTopLevel(const QString& text)
{
    QStringList parts;
    int depth = 0;
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Any opening bracket raises the depth and any closing one lowers it, without matching
        // kinds; a closer at depth zero is ignored, so a stray ")" cannot make the depth negative.
        if (c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('<'))
            ++depth;
        else if ((c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('>')) && depth > 0)
            --depth;
        else if (c == QLatin1Char(',') && depth == 0) {
            parts.append(text.mid(from, i - from));
            from = i + 1;
        }
    }
    // The text after the last comma is always added, so the result is never empty; "" gives one
    // empty part.
    parts.append(text.mid(from));
    return parts;
}

// One sense line: the words of the sense, a note in brackets kept with the word before it.
QStringList senseWords(const QString& sense)
{
    QStringList words;
    for (QString part : splitTopLevel(sense)) {
        part = withoutGrammarTags(part);
        if (part.startsWith(QLatin1Char('|')))
            part = part.mid(1).trimmed();
        if (part.isEmpty())
            continue;
        const bool note = part.startsWith(QLatin1Char('(')) || part.startsWith(QLatin1Char('['));
        // A note that comes first in a sense has no word to join and becomes a word of its own.
        if (note && !words.isEmpty())
            words.last() += QLatin1Char(' ') + part;
        else
            words.append(part);
    }
    return words;
}

Translation translationOf(const QString& sense)
{
    Translation translation;
    const QStringList words = senseWords(sense);
    if (words.isEmpty())
        return translation;
    // "Hund, Rüde (Tier)" gives text "Hund" and one synonym "Rüde (Tier)".
    translation.text = words.first();
    for (qsizetype i = 1; i < words.size(); ++i)
        translation.syn.append(Synonym{words[i]});
    return translation;
}

// A line indented under a sense: its synonyms, or a note or example that says what it means.
void addDetail(const QString& line, Translation& translation)
{
    // Matches "Synonym:" or "Synonyms:" in any case at the line start; the blanks after it belong
    // to the match and are skipped.
    static const QRegularExpression synonyms(QStringLiteral("^Synonyms?:\\s*"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = synonyms.match(line);
    if (match.hasMatch()) {
        for (const QString& word : senseWords(line.mid(match.capturedLength())))
            translation.syn.append(Synonym{word});
        return;
    }
    translation.mean.append(Meaning{line});
}

}  // namespace

Definition FreedictEntry::toDefinition(const QString& entryText, const QString& fallbackHeadword)
{
    static const QRegularExpression senseNumber(QStringLiteral("^\\d+\\.\\s+"));
    const QStringList lines = entryText.split(QLatin1Char('\n'));
    Definition definition;
    // An empty first line leaves the text empty, so the fallback headword is used.
    readHeadLine(lines.value(0).trimmed(), definition);
    if (definition.text.isEmpty())
        definition.text = fallbackHeadword;

    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty())
            continue;
        const bool numbered = senseNumber.match(line).hasMatch();
        // Indentation is read from the untrimmed line; the trimmed line is not empty, so front()
        // has a character to return.
        const bool indented = lines[i].front().isSpace();
        // An indented line before any sense has nothing to attach to and is parsed as a sense
        // itself.
        if (indented && !numbered && !definition.tr.isEmpty()) {
            addDetail(line, definition.tr.last());
            continue;
        }
        // Numbered or unindented lines start a new translation; one that yields no words is
        // dropped.
        const Translation translation = translationOf(QString(line).remove(senseNumber));
        if (!translation.text.isEmpty())
            definition.tr.append(translation);
    }
    return definition;
}
