/*
 * Checks RichTextMarkup::process and RichTextEntities::decode. process turns lesson HTML into a
 * Result holding three things: rewritten well-formed markup, the custom tts and mp3 elements it
 * found, and a cut flag. Each element is replaced in the markup by an img whose src is
 * placeholderName of its reading-order index. Parameterised tables drive most tests, one table
 * each for element extraction, tag and attribute rewriting, length cuts and reference decoding.
 * Further tests check nesting limits and single-pass reading on huge inputs. Every row's name
 * serves as the generated test name and, through PrintTo, as its label in failure output.
 */
#include "io/rich_text_entities.h"
#include "io/rich_text_markup.h"

#include <gtest/gtest.h>

namespace {

// Builds the long or deeply nested inputs of the limit tests; a count of 0 gives an empty string.
QString repeated(const QString& text, int count)
{
    return text.repeated(count);
}

// Narrows Qt's qsizetype count to int so it compares directly with the literal counts in the
// expectations.
int occurrences(const QString& html, const QString& part)
{
    return static_cast<int>(html.count(part));
}

// ---- custom elements -------------------------------------------------------------------------

struct ElementCase {
    const char* name;
    const char* html;
    // Expected Element::kind, given in lower case even for the upper-case tags of the
    // UpperCaseTags row.
    const char* kind;
    // Expected attribute value (word for tts, src for mp3) with references decoded, empty when
    // absent and taken from the first occurrence when repeated.
    const char* attribute;
    // Expected inner text with markup removed, references decoded, and line breaks and runs of
    // white space collapsed to single spaces.
    const char* innerText;
    // Expected shownText(): the inner text, or the attribute when the inner text is empty;
    // TtsWithoutText has no text and so shows its word "hi".
    const char* shownText;
};
// Makes gtest label a failing row by its name instead of dumping the struct's raw bytes.
void PrintTo(const ElementCase& row, std::ostream* out) { *out << row.name; }

class CustomElementTest : public ::testing::TestWithParam<ElementCase> {};

TEST_P(CustomElementTest, BecomesOnePlaceholderWithItsTexts)
{
    const ElementCase& c = GetParam();
    const RichTextMarkup::Result result = RichTextMarkup::process(QString::fromUtf8(c.html));
    ASSERT_EQ(result.elements.size(), 1);
    const RichTextMarkup::Element& element = result.elements.first();
    EXPECT_EQ(element.kind, QString::fromUtf8(c.kind));
    EXPECT_EQ(element.attribute, QString::fromUtf8(c.attribute));
    EXPECT_EQ(element.innerText, QString::fromUtf8(c.innerText));
    EXPECT_EQ(element.shownText(), QString::fromUtf8(c.shownText));
    // The element must appear in result.html as exactly one img tag naming placeholder 0, the
    // index of the first and only element.
    EXPECT_EQ(
        occurrences(result.html, QStringLiteral("<img src=\"") + RichTextMarkup::placeholderName(0) + "\">"),
        1);
    // Checked case-insensitively so that neither an upper-case tag name nor a src value such as
    // a.mp3 survives anywhere in the rewritten markup.
    EXPECT_FALSE(result.html.contains(QStringLiteral("tts"), Qt::CaseInsensitive))
        << result.html.toStdString();
    EXPECT_FALSE(result.html.contains(QStringLiteral("mp3"), Qt::CaseInsensitive))
        << result.html.toStdString();
}

// In TtsInsideMp3 only the outer element is recorded and the inner one's text joins its inner
// text. SelfClosing and NeverClosed both end with empty inner text, so shownText falls back to the
// word.
const ElementCase kElementCases[] = {
    {"TtsWithText", R"(<p>Say <tts word="hello">Hello there</tts>!</p>)", "tts", "hello", "Hello there",
     "Hello there"},
    {"TtsWithoutText", R"(<tts word="hi"></tts>)", "tts", "hi", "", "hi"},
    {"TtsWithoutWord", R"(<tts>no word</tts>)", "tts", "", "no word", "no word"},
    {"UpperCaseTags", R"(<TTS WORD="Up">Shout</TtS>)", "tts", "Up", "Shout", "Shout"},
    {"SingleQuotesAroundDoubleQuotes", R"(<tts word='say "hi"'>quoted</tts>)", "tts", "say \"hi\"", "quoted",
     "quoted"},
    {"UnquotedAttribute", R"(<tts word=bare>x</tts>)", "tts", "bare", "x", "x"},
    {"References", R"(<tts word="caf&eacute; &amp; cr&#232;me">a&nbsp;&lt;b&gt;</tts>)", "tts",
     "café & crème", "a <b>", "a <b>"},
    {"Mp3WithMarkupInside", R"(<mp3 src="en/audio/a.mp3">listen <b>now</b></mp3>)", "mp3", "en/audio/a.mp3",
     "listen now", "listen now"},
    {"Mp3WithoutText", R"(<mp3 src="en/audio/a.mp3"></mp3>)", "mp3", "en/audio/a.mp3", "", "en/audio/a.mp3"},
    {"TtsInsideMp3", R"(<mp3 src="a.mp3">outer <tts word="w">inner</tts> tail</mp3>)", "mp3", "a.mp3",
     "outer inner tail", "outer inner tail"},
    {"LineBreakInside", R"(<tts word="w">line<br>break</tts>)", "tts", "w", "line break", "line break"},
    {"WhiteSpaceCollapsed", "<tts word=\"w\">  many \n\t spaces  </tts>", "tts", "w", "many spaces",
     "many spaces"},
    {"SelfClosing", R"(<tts word="self"/> after)", "tts", "self", "", "self"},
    {"NeverClosed", R"(<tts word="alone"> after)", "tts", "alone", "", "alone"},
    {"FirstOfTwoAttributes", R"(<tts word="one" word="two">x</tts>)", "tts", "one", "x", "x"},
};

// Each row's name becomes the test-name suffix, so names must be unique and consist only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(RichTextMarkup, CustomElementTest, ::testing::ValuesIn(kElementCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An open or self-closed element ends at its own tag, so the following text stays in the markup
// instead of becoming the element's inner text.
TEST(RichTextMarkupElements, TextAfterAnUnclosedOrSelfClosedElementStaysText)
{
    for (const char* html : {R"(<tts word="alone"> after)", R"(<tts word="self"/> after)"}) {
        const RichTextMarkup::Result result = RichTextMarkup::process(QString::fromUtf8(html));
        EXPECT_TRUE(result.html.endsWith(QStringLiteral(" after"))) << result.html.toStdString();
    }
}

// Sixty unclosed spans push the later elements far below the 32 kept nesting levels, yet they are
// still found and numbered 1 and 2 after the first.
TEST(RichTextMarkupElements, ElementsAreNumberedInReadingOrderAtAnyDepth)
{
    const QString html = R"(<tts word="a">A</tts>)" + repeated(QStringLiteral("<span>"), 60) +
                         R"(<mp3 src="b.mp3">B</mp3> <tts word="c">C</tts>)";
    const RichTextMarkup::Result result = RichTextMarkup::process(html);
    ASSERT_EQ(result.elements.size(), 3);
    EXPECT_EQ(result.elements.at(1).kind, QStringLiteral("mp3"));
    EXPECT_EQ(result.elements.at(2).attribute, QStringLiteral("c"));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(result.html.contains(RichTextMarkup::placeholderName(i)));
}

// placeholderIndex inverts placeholderName and answers -1 for any other string, including a valid
// name with a trailing character and the name built from -1.
TEST(RichTextMarkupElements, PlaceholderNamesRoundTrip)
{
    EXPECT_EQ(RichTextMarkup::placeholderIndex(RichTextMarkup::placeholderName(7)), 7);
    EXPECT_EQ(RichTextMarkup::placeholderIndex(QStringLiteral("/dev/zero")), -1);
    EXPECT_EQ(RichTextMarkup::placeholderIndex(RichTextMarkup::placeholderName(0) + "x"), -1);
    EXPECT_EQ(RichTextMarkup::placeholderIndex(RichTextMarkup::placeholderName(-1)), -1);
}

// ---- rewriting ---------------------------------------------------------------------------------

struct RewriteCase {
    const char* name;
    const char* html;
    const char* expected;
};
void PrintTo(const RewriteCase& row, std::ostream* out) { *out << row.name; }

class RewriteTest : public ::testing::TestWithParam<RewriteCase> {};

// Comparing std::string rather than QString lets gtest print both markups readably when a row
// fails.
TEST_P(RewriteTest, GivesWellFormedSafeMarkup)
{
    EXPECT_EQ(RichTextMarkup::process(QString::fromUtf8(GetParam().html)).html.toStdString(),
              GetParam().expected);
}

// Open tags are closed in reverse order at the end or when an outer tag closes, and stray end tags
// vanish. A lone '<', or a tag missing its '>', becomes &lt; text. Attributes are requoted with
// double quotes and &quot;. In HugeNumbersClamped numbers are clamped to ±10000, so 100000000
// becomes 10000 and -200000.5px becomes -10000px, while the digits of id n123456789 are kept.
const RewriteCase kRewriteCases[] = {
    {"EditorMarkupUnchanged",
     R"(<p style="text-align: center;"><b>b</b> <i>i</i> <span style="color: red;">r</span></p><ul><li>x</li></ul><hr>)",
     R"(<p style="text-align: center;"><b>b</b> <i>i</i> <span style="color: red;">r</span></p><ul><li>x</li></ul><hr>)"},
    {"UnclosedTagsClosedAtTheEnd", "<b>bold <i>both", "<b>bold <i>both</i></b>"},
    {"ClosingAnOuterTagClosesInnerOnes", "<b>x<i>y</b>z", "<b>x<i>y</i></b>z"},
    {"StrayClosingTagDropped", "x</span>y</tts>z", "xyz"},
    {"StrayLessThanIsText", "a < b, 1<2 and <", "a &lt; b, 1&lt;2 and &lt;"},
    {"UnterminatedTagIsText", R"(<p>cut <b class="x</p>)", R"(<p>cut &lt;b class="x</p>)"},
    {"AttributesRequoted", R"(<p class='c"q' title=bare hidden>t</p>)",
     R"(<p class="c&quot;q" title="bare" hidden>t</p>)"},
    {"OddAttributeNamesDropped", R"(<p "odd"="1" =x a-b="2">t</p>)", R"(<p a-b="2">t</p>)"},
    {"ImagesDropped", R"(<img src="/dev/zero">pic<IMG SRC='file:///etc/passwd'/>)", "pic"},
    {"DocumentWrappersDropped",
     R"(<html><head><link rel="stylesheet" href="x.css"><meta charset="utf-8"></head><body><p>x</p></body></html>)",
     "<p>x</p>"},
    {"ScriptsDroppedStyleSheetsKeptRaw",
     "<p>a</p><script>if (a<b) { x = '<p>'; }</SCRIPT><style>p > b { color: red; "
     "}</style><p>b</p><script>never",
     "<p>a</p><style>p > b { color: red; }</style><p>b</p>"},
    {"HugeNumbersClamped",
     R"(<table cellpadding="100000000" width="50%" id="n123456789"><tr><td style="padding: 1e9px; color: #123456; margin: -200000.5px .9e99em">x</td></tr></table>)",
     R"(<table cellpadding="10000" width="50%" id="n123456789"><tr><td style="padding: 10000px; color: #123456; margin: -10000px 10000em">x</td></tr></table>)"},
    {"HugeNumbersInStyleSheetsClamped", "<style>td { padding: 123456789px } h1 { width: 99% }</style>",
     "<style>td { padding: 10000px } h1 { width: 99% }</style>"},
    {"CommentsAndDeclarationsDropped", "<!DOCTYPE html><!-- note -->a<?xml x?>b", "ab"},
    {"UnterminatedCommentDropsTheRest", "a<!-- never closed <b>x</b>", "a"},
    {"VoidElementsStayVoid", "a<br/>b<hr>c</br>", "a<br>b<hr>c"},
    {"SelfClosedElementIsEmpty", "<span/>after", "<span></span>after"},
    {"NewItemClosesItem", "<ul><li>a<li>b</ul>", "<ul><li>a</li><li>b</li></ul>"},
    {"BlockClosesParagraph", "<p>one<div>two</div><p>three", "<p>one</p><div>two</div><p>three</p>"},
    {"TextOutsideCellsGetsACell", "<table>a<tr>b<td>c</td>  </tr></table>",
     "<table><tr><td>a</td></tr><tr><td>b</td><td>c</td>  </tr></table>"},
    {"CellsAndRowsCloseTheirKind", "<table><tr><td>a<td>b<tr><th>c</table>",
     "<table><tr><td>a</td><td>b</td></tr><tr><th>c</th></tr></table>"},
};

INSTANTIATE_TEST_SUITE_P(RichTextMarkup, RewriteTest, ::testing::ValuesIn(kRewriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// U+0000 is replaced by U+FFFD rather than dropped or ending the text.
TEST(RichTextMarkupRewrite, NullCharacterBecomesAReplacementCharacter)
{
    const QString html = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    EXPECT_EQ(RichTextMarkup::process(html).html, QStringLiteral("a") + QChar(0xFFFD) + QStringLiteral("b"));
}

// ---- limits ------------------------------------------------------------------------------------

TEST(RichTextMarkupLimits, KeepsThirtyTwoNestedElementsAndAllTheText)
{
    // Of 100 nested divs only the outer 32 are written, each opened and closed once; "deep" sits
    // inside all 32 and "after" follows them.
    const QString html =
        repeated(QStringLiteral("<div>"), 100) + "deep" + repeated(QStringLiteral("</div>"), 100) + "after";
    const QString out = RichTextMarkup::process(html).html;
    EXPECT_EQ(occurrences(out, QStringLiteral("<div>")), 32);
    EXPECT_EQ(occurrences(out, QStringLiteral("</div>")), 32);
    EXPECT_TRUE(out.endsWith(QStringLiteral("deep") + repeated(QStringLiteral("</div>"), 32) + "after"));
}

TEST(RichTextMarkupLimits, TwentyThousandUnclosedDivsKeepThirtyTwo)
{
    // None of the 20000 divs is closed in the input; only the first 32 are kept and closed at the
    // end, and all 20000 x characters remain.
    const QString out = RichTextMarkup::process(repeated(QStringLiteral("<div>x"), 20000)).html;
    EXPECT_EQ(occurrences(out, QStringLiteral("<div>")), 32);
    EXPECT_EQ(occurrences(out, QStringLiteral("</div>")), 32);
    EXPECT_EQ(occurrences(out, QStringLiteral("x")), 20000);
}

// Nests depth tables, each in the first cell of the one around it. For depth 2: <table
// border="1"><tr><td>L0 <table border="1"><tr><td>L1
// core</td><td>R1</td></tr></table></td><td>R0</td></tr></table>.
QString nestedTables(int depth)
{
    QString html;
    for (int i = 0; i < depth; ++i)
        html += QStringLiteral("<table border=\"1\"><tr><td>L%1 ").arg(i);
    html += QStringLiteral("core");
    for (int i = depth - 1; i >= 0; --i)
        html += QStringLiteral("</td><td>R%1</td></tr></table>").arg(i);
    return html;
}

// Five levels: the outer three stay tables with two cells each, giving 6 <td>; levels 3 and 4
// become a div for the table, a div for the row and a span for each cell.
TEST(RichTextMarkupLimits, TablesDeeperThanThreeBecomeBlocks)
{
    const QString out = RichTextMarkup::process(nestedTables(5)).html;
    EXPECT_EQ(occurrences(out, QStringLiteral("<table")), 3);
    EXPECT_EQ(occurrences(out, QStringLiteral("</table>")), 3);
    EXPECT_EQ(occurrences(out, QStringLiteral("<td>")), 6);
    // The two deeper tables: rows are blocks, cells spans kept apart by a space; no attributes.
    EXPECT_TRUE(
        out.contains(QStringLiteral("<td>L2 <div><div><span>L3 <div><div><span>L4 core</span> "
                                    "<span>R4</span> </div></div></span> <span>R3</span> </div></div></td>")))
        << out.toStdString();
}

// Forty levels still keep three tables, but the text of every level, down to core and back out,
// reaches the output.
TEST(RichTextMarkupLimits, FortyNestedTablesKeepThreeAndTheOuterText)
{
    const QString out = RichTextMarkup::process(nestedTables(40)).html;
    EXPECT_EQ(occurrences(out, QStringLiteral("<table")), 3);
    EXPECT_EQ(occurrences(out, QStringLiteral("<td>")), 6);
    for (const QString& word : {QStringLiteral("L0"), QStringLiteral("L39"), QStringLiteral("core"),
                                QStringLiteral("R39"), QStringLiteral("R0")})
        EXPECT_TRUE(out.contains(word)) << word.toStdString();
}

// The limits count depth only. All of these survive in full: 50 sibling tables, 100 items each
// closed by the next, 50 paragraphs, and 40 rows closed implicitly by the next row.
TEST(RichTextMarkupLimits, SiblingTablesAndListsAreNotNesting)
{
    const QString tables = repeated(QStringLiteral("<table><tr><td>c</td></tr></table>"), 50);
    EXPECT_EQ(occurrences(RichTextMarkup::process(tables).html, QStringLiteral("<table>")), 50);
    const QString items = QStringLiteral("<ul>") + repeated(QStringLiteral("<li>item"), 100) + "</ul>";
    const QString out = RichTextMarkup::process(items).html;
    EXPECT_EQ(occurrences(out, QStringLiteral("<li>")), 100);
    EXPECT_EQ(occurrences(out, QStringLiteral("</li>")), 100);
    const QString paragraphs = repeated(QStringLiteral("<p>para"), 50);
    EXPECT_EQ(occurrences(RichTextMarkup::process(paragraphs).html, QStringLiteral("</p>")), 50);
    const QString rows =
        QStringLiteral("<table>") + repeated(QStringLiteral("<tr><td>a<td>b"), 40) + "</table>";
    const QString rowsOut = RichTextMarkup::process(rows).html;
    EXPECT_EQ(occurrences(rowsOut, QStringLiteral("<td>")), 80);
    EXPECT_EQ(occurrences(rowsOut, QStringLiteral("</tr>")), 40);
}

struct LengthCase {
    const char* name;
    QString html;
    // Cut-off in UTF-16 code units of the input; cut must be set exactly when the input is longer
    // than this.
    qsizetype maxLength;
    QString expected;
};
void PrintTo(const LengthCase& row, std::ostream* out) { *out << row.name; }

class LengthLimitTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(LengthLimitTest, CutsAtTheLimit)
{
    RichTextMarkup::Limits limits;
    limits.maxLength = GetParam().maxLength;
    const RichTextMarkup::Result result = RichTextMarkup::process(GetParam().html, limits);
    EXPECT_EQ(result.html, GetParam().expected);
    EXPECT_EQ(result.cut, GetParam().html.size() > GetParam().maxLength);
}

// InsideText: 6 units keep "<b>abc" and the open b is closed. InsideATag: 13 units end inside the
// <i> tag, which is dropped whole. BeforeASurrogatePair: 3 units would split the emoji, so only
// "ab" stays. InsideAnElement: 16 units reach "he", leaving the tts unclosed; as in NeverClosed it
// becomes placeholder 0 with "he" as text after it.
INSTANTIATE_TEST_SUITE_P(
    RichTextMarkup, LengthLimitTest,
    ::testing::Values(
        LengthCase{"Short", QStringLiteral("<b>abc</b>"), 100, QStringLiteral("<b>abc</b>")},
        LengthCase{"InsideText", QStringLiteral("<b>abcdef</b>"), 6, QStringLiteral("<b>abc</b>")},
        LengthCase{"InsideATag", QStringLiteral("<b>abc</b><i class=\"x\">"), 13,
                   QStringLiteral("<b>abc</b>")},
        LengthCase{"BeforeASurrogatePair", QStringLiteral("ab\U0001F600c"), 3, QStringLiteral("ab")},
        LengthCase{"InsideAnElement", QStringLiteral("<tts word=\"w\">hello</tts>"), 16,
                   QStringLiteral("<img src=\"wordwell-element:0\">he")}),
    [](const auto& info) { return std::string(info.param.name); });

// With default Limits, 2,000,000 plain characters come out as exactly 1,000,000, which fixes the
// default maxLength at that count.
TEST(RichTextMarkupLimits, AMegabyteIsTheDefault)
{
    const QString html = QString(2'000'000, QLatin1Char('a'));
    const RichTextMarkup::Result result = RichTextMarkup::process(html);
    EXPECT_TRUE(result.cut);
    EXPECT_EQ(result.html.size(), 1'000'000);
}

// Each of these would take minutes if a malformed tag were read again for every '<' inside it
// or every unclosed element looked for its end from scratch. No time is asserted: the test
// run's own timeout catches a regression.
TEST(RichTextMarkupLimits, PathologicalMarkupIsReadInOnePass)
{
    // The only '>' sits inside an unclosed quoted value, so no tag ever ends and each of the
    // 200000 openings must become &lt; text.
    const QString unterminated = repeated(QStringLiteral("<a "), 200000) + "b=\">";
    EXPECT_TRUE(RichTextMarkup::process(unterminated).html.startsWith(QStringLiteral("&lt;a &lt;a ")));

    // Each unclosed tts ends at its own tag, so all 70000 are found; the last has no inner text
    // and shows its word x.
    const RichTextMarkup::Result unclosed =
        RichTextMarkup::process(repeated(QStringLiteral("<tts word=x>y"), 70000));
    EXPECT_EQ(unclosed.elements.size(), 70000);
    EXPECT_EQ(unclosed.elements.last().shownText(), QStringLiteral("x"));

    // All 20000 stray </b> are dropped, and only the 32 kept spans are closed.
    const QString strayEnds =
        repeated(QStringLiteral("<span>"), 20000) + repeated(QStringLiteral("</b>"), 20000);
    EXPECT_EQ(occurrences(RichTextMarkup::process(strayEnds).html, QStringLiteral("</span>")), 32);

    // Only non-empty output is required for 20000 unclosed b followed by 20000 li.
    const QString items = repeated(QStringLiteral("<b>"), 20000) + repeated(QStringLiteral("<li>"), 20000);
    EXPECT_FALSE(RichTextMarkup::process(items).html.isEmpty());
}

// ---- character references ----------------------------------------------------------------------

struct EntityCase {
    const char* name;
    const char* text;
    const char* expected;
};
void PrintTo(const EntityCase& row, std::ostream* out) { *out << row.name; }

class EntityTest : public ::testing::TestWithParam<EntityCase> {};

TEST_P(EntityTest, Decodes)
{
    EXPECT_EQ(RichTextEntities::decode(QString::fromUtf8(GetParam().text)).toStdString(),
              GetParam().expected);
}

// Names decode only in the lower-case spellings listed. Unknown names, names without ';', and
// numeric references with no digits stay literal. Numbers naming no character (0, a surrogate,
// above 0x10FFFF, or too large to hold) become U+FFFD. In "&&amp;" the first & stays and the
// second starts the reference.
const EntityCase kEntityCases[] = {
    {"XmlFive", "&amp; &lt; &gt; &quot; &apos;", "& < > \" '"},
    {"Numeric", "&#233;&#xE9;&#XE9;&#128512;", "ééé😀"},
    {"Latin1EdgesAndMiddle", "&nbsp;|&iexcl;&Eacute;&eacute;&yuml;", "\u00A0|¡Éé\u00FF"},
    {"Typographic", "&lsquo;&rsquo;&ldquo;&rdquo;&ndash;&mdash;&hellip;&euro;", "‘’“”–—…€"},
    {"NamesAreCaseSensitive", "&AMP; &Amp;", "&AMP; &Amp;"},
    {"UnknownOrUnterminatedKept", "&bogus; &amp &#; &#x; &", "&bogus; &amp &#; &#x; &"},
    {"NumbersNamingNoCharacter", "&#0;|&#xD800;|&#x110000;|&#99999999999;", "\uFFFD|\uFFFD|\uFFFD|\uFFFD"},
    {"AmpersandBeforeReference", "&&amp;", "&&"},
    {"LongTextWithoutReferences", "plain text; with a semicolon", "plain text; with a semicolon"},
};

INSTANTIATE_TEST_SUITE_P(RichTextEntities, EntityTest, ::testing::ValuesIn(kEntityCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
