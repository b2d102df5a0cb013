/*
 * Tests HtmlSourceEdit, the toolbar actions for raw HTML source text: inserting a template around
 * the selection, toggling a wrapping span, and toggling list markup over whole lines. Each action
 * returns an optional TextEdit; applyTo gives the resulting text, selection holds the caret
 * afterwards, and nullopt means nothing changes. kCases lists the input text and selection with
 * the expected text and caret, and run() maps each case's Operation to the matching call. Two
 * further tests check attribute escaping in templates and that wrapping twice gives back the
 * original text.
 */
#include "services/html_source_edit.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>

namespace {
enum class Operation { Bold, AlignCenter, TextColor, Highlight, BulletedList, NumberedList, Tts, Mp3 };

struct EditCase {
    const char* name;
    Operation operation;
    QString text;
    TextSelection selection;
    // Expected text after the edit; nothing when the operation must not change anything.
    std::optional<QString> expected;
    TextSelection expectedSelection;
};

void PrintTo(const EditCase& c, std::ostream* out) { *out << c.name; }

// The Tts and Mp3 cases always use the word "hola" and the path en/audio/hi.mp3, which the
// expected texts in kCases repeat.
std::optional<TextEdit> run(const EditCase& c)
{
    switch (c.operation) {
    case Operation::Bold:
        return HtmlSourceEdit::insertTemplate(c.text, c.selection, HtmlSourceEdit::kBold);
    case Operation::AlignCenter:
        return HtmlSourceEdit::insertTemplate(c.text, c.selection, HtmlSourceEdit::kAlignCenter);
    case Operation::TextColor:
        return HtmlSourceEdit::toggleWrapper(c.text, c.selection, HtmlSourceEdit::kTextColorOpening,
                                             HtmlSourceEdit::kSpanClosing);
    case Operation::Highlight:
        return HtmlSourceEdit::toggleWrapper(c.text, c.selection, HtmlSourceEdit::kHighlightOpening,
                                             HtmlSourceEdit::kSpanClosing);
    case Operation::BulletedList:
        return HtmlSourceEdit::toggleList(c.text, c.selection, HtmlSourceEdit::kBulletedList);
    case Operation::NumberedList:
        return HtmlSourceEdit::toggleList(c.text, c.selection, HtmlSourceEdit::kNumberedList);
    case Operation::Tts:
        return HtmlSourceEdit::insertTemplate(c.text, c.selection, HtmlSourceEdit::ttsTemplate(QStringLiteral("hola")));
    case Operation::Mp3:
        return HtmlSourceEdit::insertTemplate(c.text, c.selection,
                                              HtmlSourceEdit::mp3Template(QStringLiteral("en/audio/hi.mp3")));
    }
    // Every enumerator returns inside the switch, so this line is reached only for a value outside
    // the enum.
    return std::nullopt;
}

const QString kRed = QStringLiteral("<span style=\"color: red;\">");
const QString kYellow = QStringLiteral("<span style=\"background-color: yellow;\">");

// For templates the caret ends just after the inserted closing tag. For example, bold at caret 5
// in "Hello world" inserts "<b></b>" (7 characters) and puts the caret at 5 + 7 = 12. A backwards
// selection {11, 6} wraps the same word as {6, 11}. With no caret the template is appended and the
// selection stays none.
const EditCase kCases[] = {
    // Templates
    {"BoldAtACaretInsertsAnEmptyElement", Operation::Bold, "Hello world", TextSelection::caret(5),
     QStringLiteral("Hello<b></b> world"), TextSelection::caret(12)},
    {"BoldWrapsTheSelection", Operation::Bold, "Hello world", {6, 11}, QStringLiteral("Hello <b>world</b>"),
     TextSelection::caret(18)},
    {"BoldBackwardsSelectionWrapsTheSameText", Operation::Bold, "Hello world", {11, 6},
     QStringLiteral("Hello <b>world</b>"), TextSelection::caret(18)},
    {"BoldBeforeAnyCaretAppendsAndLeavesNoCaret", Operation::Bold, "Hello", TextSelection::none(),
     QStringLiteral("Hello<b></b>"), TextSelection::none()},
    {"AlignCenterWrapsTheSelectionInAParagraph", Operation::AlignCenter, "Title", {0, 5},
     QStringLiteral("<p style=\"text-align: center;\">Title</p>"), TextSelection::caret(40)},
    {"TtsWrapsTheSelection", Operation::Tts, "say hola now", {4, 8},
     QStringLiteral("say <tts word=\"hola\">hola</tts> now"), TextSelection::caret(31)},
    {"Mp3IntoAnEmptyField", Operation::Mp3, "", TextSelection::caret(0),
     QStringLiteral("<mp3 src=\"en/audio/hi.mp3\"></mp3>"), TextSelection::caret(33)},
    // Wrappers
    {"TextColorWithAnEmptySelectionChangesNothing", Operation::TextColor, "Hello", TextSelection::caret(2),
     std::nullopt, {}},
    {"TextColorWithoutCaretChangesNothing", Operation::TextColor, "Hello", TextSelection::none(), std::nullopt, {}},
    {"TextColorWraps", Operation::TextColor, "a red word", {2, 5}, QStringLiteral("a ") + kRed + "red</span> word",
     TextSelection::caret(35)},
    {"TextColorUnwrapsTheWrappedSelection", Operation::TextColor, QStringLiteral("a ") + kRed + "red</span> word",
     {2, 38}, QStringLiteral("a red word"), TextSelection::caret(0)},
    {"HighlightWraps", Operation::Highlight, "note", {0, 4}, kYellow + "note</span>", TextSelection::caret(47)},
    {"HighlightDoesNotUnwrapTheOtherColour", Operation::Highlight, kRed + "x</span>", {0, 34},
     kYellow + kRed + "x</span></span>", TextSelection::caret(47)},
    // Lists
    {"BulletedListWrapsTheWholeLineOfTheCaret", Operation::BulletedList, "one\ntwo\nthree", TextSelection::caret(5),
     QStringLiteral("one\n<ul><li>two</li></ul>\nthree"), TextSelection::caret(23)},
    {"BulletedListAtPositionZeroTakesTheFirstLine", Operation::BulletedList, "one\ntwo", TextSelection::caret(0),
     QStringLiteral("<ul><li>one</li></ul>\ntwo"), TextSelection::caret(18)},
    {"BulletedListOverTwoLinesMakesOneListOfTwoItems", Operation::BulletedList, "one\ntwo", {1, 6},
     QStringLiteral("<ul><li>one</li>\n<li>two</li></ul>"), TextSelection::caret(28)},
    {"BulletedListAgainOverTheSameBlockRemovesTheListTags", Operation::BulletedList, "<ul><li>one</li>\n<li>two</li></ul>",
     {3, 25}, QStringLiteral("one\ntwo"), TextSelection::caret(0)},
    {"NumberedListKeepsEmptyLinesAsItems", Operation::NumberedList, "a\n\nb", {0, 4},
     QStringLiteral("<ol><li>a</li>\n<li></li>\n<li>b</li></ol>"), TextSelection::caret(36)},
    {"NumberedListDoesNotUnwrapABulletedList", Operation::NumberedList, "<ul><li>a</li></ul>", TextSelection::caret(0),
     QStringLiteral("<ol><li><ul><li>a</li></ul></li></ol>"), TextSelection::caret(18)},
    {"ListWithoutCaretChangesNothing", Operation::BulletedList, "one", TextSelection::none(), std::nullopt, {}},
    {"ListInAnEmptyFieldMakesOneEmptyItem", Operation::BulletedList, "", TextSelection::caret(0),
     QStringLiteral("<ul><li></li></ul>"), TextSelection::caret(18)},
};

class HtmlSourceEditTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(HtmlSourceEditTest, EditsTheTextAndPlacesTheCaret)
{
    const EditCase& c = GetParam();
    const std::optional<TextEdit> edit = run(c);
    if (!c.expected) {
        EXPECT_FALSE(edit.has_value());
        return;
    }
    ASSERT_TRUE(edit.has_value());
    EXPECT_EQ(edit->applyTo(c.text), *c.expected);
    EXPECT_EQ(edit->selection.start, c.expectedSelection.start);
    EXPECT_EQ(edit->selection.end, c.expectedSelection.end);
}

INSTANTIATE_TEST_SUITE_P(Toolbar, HtmlSourceEditTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

TEST(HtmlSourceEditAttributes, QuotesAndAmpersandsInAWordSurviveTheAttribute)
{
    // Double quotes and the ampersand in the word become HTML entities inside the attribute, and
    // the selection goes where {{SELECTION}} stands.
    EXPECT_EQ(HtmlSourceEdit::ttsTemplate(QStringLiteral("say \"hi\" & go")),
              QStringLiteral("<tts word=\"say &quot;hi&quot; &amp; go\">{{SELECTION}}</tts>"));
    EXPECT_EQ(HtmlSourceEdit::mp3Template(QStringLiteral("en/audio/a.mp3")),
              QStringLiteral("<mp3 src=\"en/audio/a.mp3\">{{SELECTION}}</mp3>"));
}

TEST(HtmlSourceEditAttributes, WrappingTwiceRestoresTheText)
{
    const QString text = QStringLiteral("x colour me y");
    const TextEdit wrapped =
        *HtmlSourceEdit::toggleWrapper(text, {2, 11}, HtmlSourceEdit::kTextColorOpening, HtmlSourceEdit::kSpanClosing);
    const QString once = wrapped.applyTo(text);
    // The wrapped text starts at 2 and spans the whole replacement, so {2, end} selects exactly
    // the span added by the first call, and toggling it again unwraps it.
    const int end = 2 + static_cast<int>(wrapped.replacement.size());
    const TextEdit unwrapped =
        *HtmlSourceEdit::toggleWrapper(once, {2, end}, HtmlSourceEdit::kTextColorOpening, HtmlSourceEdit::kSpanClosing);
    EXPECT_EQ(unwrapped.applyTo(once), text);
}
}  // namespace
