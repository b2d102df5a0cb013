/*
 * Checks RearrangeBoard, which splits a question's sentence into words, offers them in a shuffled
 * bank and judges the order the learner places them in. Words are split on single spaces, so
 * duplicates are separate bank entries and two spaces in a row give an empty word that must be
 * placed too. choose moves a remaining word into the sentence, removeAt gives one position back,
 * and canCheck becomes true once every word is placed. A parameterized table covers how the joined
 * answer is compared with hiddenAnswer, hiddenAnswers or the sentence itself, and what text is
 * shown and spoken.
 */
#include "services/rearrange_board.h"

#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

// Readable failure messages for Qt strings (and, through them, string lists).
static void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// Sets only the fields the board reads here; the fixed prompt is what mistakeText quotes.
Question questionWith(std::optional<QString> textToScramble, std::optional<QString> hiddenAnswer = std::nullopt,
                      std::optional<QStringList> hiddenAnswers = std::nullopt)
{
    Question question;
    question.question = QStringLiteral("Put the words in order");
    question.textToScramble = std::move(textToScramble);
    question.hiddenAnswer = std::move(hiddenAnswer);
    question.hiddenAnswers = std::move(hiddenAnswers);
    return question;
}

// Sorting lets bank contents be compared without depending on the shuffle.
QStringList sorted(QStringList words)
{
    std::sort(words.begin(), words.end());
    return words;
}

TEST(RearrangeBoardTest, DuplicateWordsStayOfferedUntilEveryCopyIsPlaced)
{
    RearrangeBoard board(questionWith(QStringLiteral("the cat saw the dog")));
    const QStringList words{"the", "cat", "saw", "the", "dog"};
    EXPECT_EQ(board.words(), words);
    // Five separate bank entries, in some order; both copies of "the" are there.
    EXPECT_EQ(sorted(board.bank()), sorted(words));
    // remaining counts copies not yet placed: 2 for "the" before any is chosen.
    EXPECT_EQ(board.remaining(QStringLiteral("the")), 2);

    ASSERT_TRUE(board.choose(QStringLiteral("the")));
    EXPECT_TRUE(board.isActive(QStringLiteral("the")));
    EXPECT_FALSE(board.canCheck());
    ASSERT_TRUE(board.choose(QStringLiteral("the")));
    // Once both copies are placed "the" is no longer active, although it still appears in the
    // sentence.
    EXPECT_FALSE(board.isActive(QStringLiteral("the")));
    EXPECT_FALSE(board.choose(QStringLiteral("the"))) << "a spent word is refused";
    EXPECT_FALSE(board.choose(QStringLiteral("bird"))) << "a word not in the sentence is refused";
    EXPECT_EQ(board.sentence(), (QStringList{"the", "the"}));

    for (const char* word : {"cat", "saw"})
        ASSERT_TRUE(board.choose(QString::fromUtf8(word)));
    EXPECT_FALSE(board.canCheck());
    ASSERT_TRUE(board.choose(QStringLiteral("dog")));
    EXPECT_TRUE(board.canCheck());
    // Placed words are joined with single spaces in placement order; "the the cat saw dog" differs
    // from the sentence, so it is wrong.
    EXPECT_EQ(board.answer(), QStringLiteral("the the cat saw dog"));
    EXPECT_FALSE(board.isCorrect());
}

TEST(RearrangeBoardTest, RemovingAWordGivesBackOnlyThatPosition)
{
    RearrangeBoard board(questionWith(QStringLiteral("the cat the")));
    for (const char* word : {"cat", "the", "the"})
        ASSERT_TRUE(board.choose(QString::fromUtf8(word)));
    ASSERT_TRUE(board.canCheck());

    // Removing index 1, the first "the", returns just that copy: the sentence becomes cat, the and
    // one "the" is free again.
    ASSERT_TRUE(board.removeAt(1));
    EXPECT_EQ(board.sentence(), (QStringList{"cat", "the"}));
    EXPECT_EQ(board.remaining(QStringLiteral("the")), 1);
    EXPECT_EQ(board.remaining(QStringLiteral("cat")), 0);
    EXPECT_TRUE(board.isActive(QStringLiteral("the")));
    EXPECT_FALSE(board.canCheck());

    // Index 2 equals the new size and -1 is negative; both are refused and the sentence is
    // unchanged.
    EXPECT_FALSE(board.removeAt(2));
    EXPECT_FALSE(board.removeAt(-1));
    EXPECT_EQ(board.sentence(), (QStringList{"cat", "the"}));

    ASSERT_TRUE(board.removeAt(0));
    ASSERT_TRUE(board.choose(QStringLiteral("the")));
    ASSERT_TRUE(board.choose(QStringLiteral("cat")));
    // Refilling gives "the the cat", so removal kept the remaining placed words in their order.
    EXPECT_EQ(board.answer(), QStringLiteral("the the cat"));
}

// A question, the words the learner places in order, and what the board makes of it.
struct JudgingCase {
    const char* name;
    std::optional<QString> textToScramble;
    std::optional<QString> hiddenAnswer;
    std::optional<QStringList> hiddenAnswers;
    // placed is the learner's order; expectedWords the split sentence; answer their join;
    // expectedText what the board shows as right; spoken what it would say, or nullopt when there
    // is nothing.
    QStringList placed;
    QStringList expectedWords;
    QString answer;
    bool correct;
    QString expectedText;
    std::optional<QString> spoken;
};

// Names each row in failure output by its case name.
void PrintTo(const JudgingCase& row, std::ostream* out) { *out << row.name; }

class RearrangeBoardJudgingTest : public ::testing::TestWithParam<JudgingCase> {};

TEST_P(RearrangeBoardJudgingTest, JudgesTheJoinedSentence)
{
    const JudgingCase& row = GetParam();
    RearrangeBoard board(questionWith(row.textToScramble, row.hiddenAnswer, row.hiddenAnswers));
    EXPECT_EQ(board.words(), row.expectedWords);
    for (qsizetype index = 0; index < row.placed.size(); ++index) {
        // canCheck stays false until the last word is placed.
        EXPECT_FALSE(board.canCheck()) << "checkable with only " << index << " words placed";
        ASSERT_TRUE(board.choose(row.placed.at(index))) << index;
    }
    EXPECT_TRUE(board.canCheck());
    EXPECT_EQ(board.answer(), row.answer);
    EXPECT_EQ(board.isCorrect(), row.correct);
    EXPECT_EQ(board.expectedText(), row.expectedText);
    EXPECT_EQ(board.spokenAnswer(), row.spoken);
}

const QString kHelloWorld = QStringLiteral("Hello world");
const QStringList kOrders{"here I am", "I am here"};

// The rows show that case and outer spaces are ignored while inner spaces count exactly. With no
// sentence the empty answer is judged at once, and with no answer given the sentence is expected.
// With a list any entry is right, the first is spoken and all are shown joined by " / ". A
// hiddenAnswer beside the list is also accepted and is what is shown and spoken.
INSTANTIATE_TEST_SUITE_P(
    RearrangeBoard, RearrangeBoardJudgingTest,
    ::testing::Values(
        JudgingCase{"CaseAndOuterSpaceDoNotCount", kHelloWorld, QStringLiteral("hello world "), std::nullopt,
                    {"Hello", "world"}, {"Hello", "world"}, kHelloWorld, true, QStringLiteral("hello world "),
                    QStringLiteral("hello world ")},
        JudgingCase{"WrongOrder", kHelloWorld, kHelloWorld, std::nullopt, {"world", "Hello"}, {"Hello", "world"},
                    QStringLiteral("world Hello"), false, kHelloWorld, kHelloWorld},
        // Two spaces in a row: the empty word between them must be placed too, and the answer
        // keeps both spaces, so it only matches an answer with both.
        JudgingCase{"EmptyWordBetweenTwoSpaces", QStringLiteral("a  b"), QStringLiteral("a  b"), std::nullopt,
                    {"a", "", "b"}, {"a", "", "b"}, QStringLiteral("a  b"), true, QStringLiteral("a  b"),
                    QStringLiteral("a  b")},
        JudgingCase{"EmptyWordInTheWrongPlace", QStringLiteral("a  b"), QStringLiteral("a  b"), std::nullopt,
                    {"a", "b", ""}, {"a", "", "b"}, QStringLiteral("a b "), false, QStringLiteral("a  b"),
                    QStringLiteral("a  b")},
        // Without a sentence there is nothing to place: the empty answer is judged at once.
        JudgingCase{"NoSentenceNoAnswer", std::nullopt, std::nullopt, std::nullopt, {}, {}, QString(), true,
                    QString(), std::nullopt},
        JudgingCase{"NoSentenceBlankAnswer", std::nullopt, QStringLiteral("  "), std::nullopt, {}, {}, QString(),
                    true, QStringLiteral("  "), QStringLiteral("  ")},
        JudgingCase{"NoSentenceRealAnswer", std::nullopt, QStringLiteral("hola"), std::nullopt, {}, {}, QString(),
                    false, QStringLiteral("hola"), QStringLiteral("hola")},
        // A question that gives no answer at all expects its own sentence.
        JudgingCase{"SentenceIsTheAnswerWhenNoneIsGiven", QStringLiteral("b a"), std::nullopt, std::nullopt,
                    {"b", "a"}, {"b", "a"}, QStringLiteral("b a"), true, QStringLiteral("b a"), QStringLiteral("b a")},
        JudgingCase{"SentenceOrderOnlyWhenNoneIsGiven", QStringLiteral("b a"), std::nullopt, std::nullopt,
                    {"a", "b"}, {"b", "a"}, QStringLiteral("a b"), false, QStringLiteral("b a"), QStringLiteral("b a")},
        // Answers given as a list: any of them is right; the first is spoken, all are shown.
        JudgingCase{"FirstOfListedAnswers", QStringLiteral("am here I"), std::nullopt, kOrders,
                    {"here", "I", "am"}, {"am", "here", "I"}, QStringLiteral("here I am"), true,
                    QStringLiteral("here I am / I am here"), QStringLiteral("here I am")},
        JudgingCase{"SecondOfListedAnswers", QStringLiteral("am here I"), std::nullopt, kOrders,
                    {"I", "am", "here"}, {"am", "here", "I"}, QStringLiteral("I am here"), true,
                    QStringLiteral("here I am / I am here"), QStringLiteral("here I am")},
        JudgingCase{"NoneOfListedAnswers", QStringLiteral("am here I"), std::nullopt, kOrders,
                    {"am", "here", "I"}, {"am", "here", "I"}, QStringLiteral("am here I"), false,
                    QStringLiteral("here I am / I am here"), QStringLiteral("here I am")},
        // The sentence itself is no accepted answer when the question lists its own.
        JudgingCase{"SentenceIsNotAnAnswerBesideTheList", QStringLiteral("here I am"), std::nullopt,
                    QStringList{"I am here"}, {"here", "I", "am"}, {"here", "I", "am"}, QStringLiteral("here I am"),
                    false, QStringLiteral("I am here"), QStringLiteral("I am here")},
        JudgingCase{"SingleAnswerBesideTheList", QStringLiteral("am I here"), QStringLiteral("I am here"),
                    QStringList{"here I am"}, {"here", "I", "am"}, {"am", "I", "here"}, QStringLiteral("here I am"),
                    true, QStringLiteral("I am here"), QStringLiteral("I am here")}),
    [](const ::testing::TestParamInfo<JudgingCase>& info) { return std::string(info.param.name); });

TEST(RearrangeBoardTest, MistakeQuotesTheAnswerAsBuiltAndTheExpectedText)
{
    Question question = questionWith(QStringLiteral("World  Hello"), QStringLiteral("Hello  World"));
    question.question = QStringLiteral("Order 100% of it");
    RearrangeBoard board(question);
    for (const char* word : {"World", "", "Hello"})
        ASSERT_TRUE(board.choose(QString::fromUtf8(word)));
    // The answer keeps its double space, the expected text is quoted as given, and the % in the
    // prompt comes through literally.
    EXPECT_EQ(board.mistakeText(),
              QStringLiteral(R"(For "Order 100% of it", you answered "World  Hello", but the correct answer is "Hello  World".)"));

    RearrangeBoard listed(questionWith(QStringLiteral("b a"), std::nullopt, QStringList{"a b", "b a c"}));
    // With nothing placed the answer is quoted as empty, and a list is shown joined with " / ".
    EXPECT_EQ(listed.mistakeText(),
              QStringLiteral(R"(For "Put the words in order", you answered "", but the correct answer is "a b / b a c".)"));
}

TEST(RearrangeBoardTest, EveryBoardShufflesAnew)
{
    const Question question = questionWith(QStringLiteral("one two three four five six seven eight"));
    QSet<QString> orders;
    for (int round = 0; round < 20; ++round) {
        RearrangeBoard board(question);
        // Each bank must hold exactly the sentence's words, whatever its order.
        ASSERT_EQ(sorted(board.bank()), sorted(board.words()));
        orders.insert(board.bank().join(QLatin1Char(' ')));
    }
    // 20 draws from 40320 orders all alike would mean the bank is not shuffled at all.
    EXPECT_GT(orders.size(), 1);
}

}  // namespace
