/*
 * Unit tests for MatchBoard, a matching board where each left item is a row and the right items
 * become a bank of chips to drop on rows. Most tests build the board with an unshuffled bank so
 * that bank indices follow right-item order, place chips by index, then check which chips stay
 * draggable, when checking is allowed and which rows are judged right. A parameterised suite
 * drives the judging through placeWord, which finds chips by word instead of index. The last tests
 * cover the spoken reveal text and building a board from a Question, whose bank is shuffled.
 */
#include "models/question.h"
#include "services/match_board.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

// Makes googletest show QString values as quoted UTF-8 text in failure messages, so a mismatch
// such as "chat " against "chat" can be read.
static void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Builds a QStringList from UTF-8 literals so cases can be written as brace lists; an empty brace
// list gives an empty QStringList.
QStringList words(std::initializer_list<const char*> items)
{
    QStringList list;
    for (const char* item : items)
        list.append(QString::fromUtf8(item));
    return list;
}

// A board whose bank keeps the right items' order, so tests know where each word is.
MatchBoard unshuffled(const QStringList& left, const QStringList& right)
{
    // Passing the right items again as the bank makes bank entry i hold right item i, e.g. with
    // right {"chat", "chien"} entry 0 is "chat" and entry 1 is "chien".
    return MatchBoard(left, right, right);
}

// Places the first bank copy of `word` that is still free.
bool placeWord(MatchBoard& board, const QString& word, int row)
{
    // Returns the result of place, so a row out of range still gives false; it also gives false
    // when no entry holds the word or when no copy of it is left.
    for (int entry = 0; entry < board.bank().size(); ++entry) {
        if (board.bankWord(entry) == word && board.canDrag(entry))
            return board.place(entry, row);
    }
    return false;
}

// Two rows but three right items: the third, "oiseau", has no row, so correctWord(2) is nullopt.
// The given bank puts "oiseau" at entry 0, "chat" at 1 and "chien" at 2.
TEST(MatchBoardTest, ExtraRightItemsStayInTheBankAsDistractorsThatAreNeverRight)
{
    MatchBoard board(words({"cat", "dog"}), words({"chat", "chien", "oiseau"}),
                     words({"oiseau", "chat", "chien"}));
    ASSERT_EQ(board.rowCount(), 2);
    EXPECT_EQ(board.bank(), words({"oiseau", "chat", "chien"}));
    EXPECT_EQ(board.correctWord(0), QStringLiteral("chat"));
    EXPECT_EQ(board.correctWord(1), QStringLiteral("chien"));
    EXPECT_EQ(board.correctWord(2), std::nullopt);

    // Entry 0 is "oiseau", so row 0 ends up filled with a wrong word.
    ASSERT_TRUE(board.place(0, 0)); // oiseau on cat
    EXPECT_FALSE(board.canCheck()) << "the dog row is still empty";
    // Entry 2 is "chien", the right word for row 1; once both rows are filled the board can be
    // checked, although "chat" was never used.
    ASSERT_TRUE(board.place(2, 1));
    EXPECT_TRUE(board.canCheck());
    EXPECT_FALSE(board.isRowRight(0));
    EXPECT_TRUE(board.isRowRight(1));
    EXPECT_FALSE(board.isCorrect());
    // Only "oiseau" and "chien" left the bank, so the "chat" chip at entry 1 can still be moved.
    EXPECT_TRUE(board.canDrag(1)) << "chat is still in the bank";
}

// Both rows expect the same word "le". The bank holds two identical chips, and judging compares
// words, so either chip is right on either row.
TEST(MatchBoardTest, DuplicateWordsAreSeparateCopiesThatFitEitherRow)
{
    MatchBoard board = unshuffled(words({"the (m)", "the (m) again"}), words({"le", "le"}));
    EXPECT_EQ(board.remaining(QStringLiteral("le")), 2);
    // Entry 1 is placed here and again below: chips are counted by word, so the second placement
    // takes the other copy of "le" instead of failing.
    ASSERT_TRUE(board.place(1, 0));
    EXPECT_EQ(board.remaining(QStringLiteral("le")), 1);
    EXPECT_TRUE(board.canDrag(0));
    EXPECT_TRUE(board.canDrag(1)) << "a chip stays draggable while any copy of its word is left";

    ASSERT_TRUE(board.place(1, 1));
    EXPECT_EQ(board.remaining(QStringLiteral("le")), 0);
    // With both copies placed, every "le" chip becomes undraggable and any further drop is
    // refused.
    EXPECT_FALSE(board.canDrag(0));
    EXPECT_FALSE(board.canDrag(1));
    EXPECT_FALSE(board.place(0, 0)) << "no copy left to place";
    EXPECT_TRUE(board.isCorrect());

    // remove takes a row and gives back the word it held; that returns one copy to the bank, so
    // both chips become draggable again, and the now empty row 0 blocks checking.
    EXPECT_EQ(board.remove(0), QStringLiteral("le"));
    EXPECT_TRUE(board.canDrag(0));
    EXPECT_TRUE(board.canDrag(1));
    EXPECT_FALSE(board.canCheck());
}

// Row 0 first gets "chat" from entry 0. Dropping "chien" from entry 1 on the same row replaces it
// and sends "chat" back, so one copy of "chat" is left and none of "chien".
TEST(MatchBoardTest, DroppingOnAFilledRowGivesTheFirstWordBack)
{
    MatchBoard board = unshuffled(words({"cat"}), words({"chat", "chien"}));
    ASSERT_TRUE(board.place(0, 0));
    ASSERT_TRUE(board.place(1, 0));
    EXPECT_EQ(board.placedWord(0), QStringLiteral("chien"));
    EXPECT_EQ(board.remaining(QStringLiteral("chat")), 1);
    EXPECT_EQ(board.remaining(QStringLiteral("chien")), 0);

    // A row or bank index out of range makes place return false without changing the board, as the
    // placedWord check after these lines shows.
    EXPECT_FALSE(board.place(0, 1)) << "no such row";
    EXPECT_FALSE(board.place(5, 0)) << "no such bank entry";
    EXPECT_EQ(board.placedWord(0), QStringLiteral("chien"));

    // The word comes back only once: a second remove on the emptied row gives nullopt and adds no
    // extra copy.
    EXPECT_EQ(board.remove(0), QStringLiteral("chien"));
    EXPECT_EQ(board.remove(0), std::nullopt) << "an empty row gives nothing back";
    EXPECT_EQ(board.remaining(QStringLiteral("chien")), 1);
}

// One judging scenario: the placements are applied in order, then canCheck, isCorrect and mistakes
// must equal the expected values; name labels the case in the test output.
struct JudgingCase {
    const char* name;
    QStringList left;
    QStringList right;
    std::vector<std::pair<const char*, int>> placements; // word, row
    bool canCheck;
    bool correct;
    // Expected mistake messages in row order: an empty row shows "" as the matched word, and a row
    // with no correct word shows "" as the correct answer.
    QStringList mistakes;
};

// Prints only the case name, so a failing parameter is named without dumping its lists.
void PrintTo(const JudgingCase& row, std::ostream* out)
{
    *out << row.name;
}

class MatchBoardJudgingTest : public ::testing::TestWithParam<JudgingCase> {};

TEST_P(MatchBoardJudgingTest, JudgesEveryRowExactly)
{
    const JudgingCase& c = GetParam();
    MatchBoard board = unshuffled(c.left, c.right);
    // ASSERT stops the case at the first refused placement, because judging a half-built board
    // would only add misleading failures.
    for (const auto& [word, row] : c.placements)
        ASSERT_TRUE(placeWord(board, QString::fromUtf8(word), row)) << word;
    EXPECT_EQ(board.canCheck(), c.canCheck);
    EXPECT_EQ(board.isCorrect(), c.correct);
    EXPECT_EQ(board.mistakes(), c.mistakes);
}

// The cases fix the judging rules. Comparison is exact, so a capital letter or a trailing blank
// makes a row wrong. Mistakes are listed in row order. A board with no rows can be checked and is
// correct. In OneRowEmpty the board cannot be checked while "dog" is empty and "chien" and
// "oiseau" are unused. In FewerRightItemsFilled "chat" sits on bird, a row with no correct word,
// so both bird and the empty cat row are wrong while dog is right.
INSTANTIATE_TEST_SUITE_P(
    MatchBoard, MatchBoardJudgingTest,
    ::testing::Values(JudgingCase{"NoLeftItems", {}, words({"chat"}), {}, true, true, {}},
                      JudgingCase{"AllRight",
                                  words({"cat", "dog"}),
                                  words({"chat", "chien"}),
                                  {{"chat", 0}, {"chien", 1}},
                                  true,
                                  true,
                                  {}},
                      JudgingCase{"OneRowEmpty",
                                  words({"cat", "dog"}),
                                  words({"chat", "chien", "oiseau"}),
                                  {{"chat", 0}},
                                  false,
                                  false,
                                  {R"(For "dog", you matched "", but the correct answer is "chien".)"}},
                      JudgingCase{"CaseCounts",
                                  words({"cat"}),
                                  words({"chat", "Chat"}),
                                  {{"Chat", 0}},
                                  true,
                                  false,
                                  {R"(For "cat", you matched "Chat", but the correct answer is "chat".)"}},
                      JudgingCase{"WhiteSpaceCounts",
                                  words({"cat"}),
                                  words({"chat", "chat "}),
                                  {{"chat ", 0}},
                                  true,
                                  false,
                                  {R"(For "cat", you matched "chat ", but the correct answer is "chat".)"}},
                      JudgingCase{"TwoWrongRowsInRowOrder",
                                  words({"cat", "dog", "bird"}),
                                  words({"chat", "chien", "oiseau"}),
                                  {{"chien", 0}, {"chat", 1}, {"oiseau", 2}},
                                  true,
                                  false,
                                  {R"(For "cat", you matched "chien", but the correct answer is "chat".)",
                                   R"(For "dog", you matched "chat", but the correct answer is "chien".)"}},
                      // Fewer right items than rows: once the bank is used up the answer can be checked, and
                      // a row without a correct word is right only while empty.
                      JudgingCase{"FewerRightItemsLeftEmpty",
                                  words({"cat", "dog", "bird"}),
                                  words({"chat", "chien"}),
                                  {{"chat", 0}, {"chien", 1}},
                                  true,
                                  true,
                                  {}},
                      JudgingCase{"FewerRightItemsFilled",
                                  words({"cat", "dog", "bird"}),
                                  words({"chat", "chien"}),
                                  {{"chat", 2}, {"chien", 1}},
                                  true,
                                  false,
                                  {R"(For "cat", you matched "", but the correct answer is "chat".)",
                                   R"(For "bird", you matched "chat", but the correct answer is "".)"}},
                      JudgingCase{"FewerRightItemsBankNotUsedUp",
                                  words({"cat", "dog", "bird"}),
                                  words({"chat", "chien"}),
                                  {{"chat", 0}},
                                  false,
                                  false,
                                  {R"(For "dog", you matched "", but the correct answer is "chien".)"}}));

// The reveal text names each row that has a correct word, in row order, whatever was placed: here
// "chien" sits wrongly on cat and the text is unchanged. The bird row has no right item and is
// skipped. A board with no right items, or with no rows, gives nullopt.
TEST(MatchBoardTest, RevealSpeechNamesEveryPairWithACorrectWord)
{
    MatchBoard board = unshuffled(words({"cat", "dog"}), words({"chat", "chien"}));
    ASSERT_TRUE(board.place(1, 0));
    EXPECT_EQ(board.revealSpeech(), QStringLiteral("cat matches chat. dog matches chien. "))
        << "all pairs, whatever was placed";
    EXPECT_EQ(unshuffled(words({"cat", "dog", "bird"}), words({"chat", "chien"})).revealSpeech(),
              QStringLiteral("cat matches chat. dog matches chien. "));
    EXPECT_EQ(unshuffled(words({"cat"}), {}).revealSpeech(), std::nullopt);
    EXPECT_EQ(unshuffled({}, words({"chat"})).revealSpeech(), std::nullopt);
}

// forQuestion keeps the left items as rows and puts a shuffled copy of the right items in the
// bank, so the test sorts the bank before comparing it. The repeated "chien" stays as two chips
// and counts 2 remaining.
TEST(MatchBoardTest, AQuestionGivesItsRowsAndAShuffledCopyOfItsRightItems)
{
    Question question;
    question.leftItems = words({"cat", "dog"});
    question.rightItems = words({"chat", "chien", "oiseau", "chien"});
    const MatchBoard board = MatchBoard::forQuestion(question);
    EXPECT_EQ(board.leftItems(), words({"cat", "dog"}));
    QStringList bank = board.bank();
    bank.sort();
    EXPECT_EQ(bank, words({"chat", "chien", "chien", "oiseau"}));
    EXPECT_EQ(board.remaining(QStringLiteral("chien")), 2);
    EXPECT_EQ(board.correctWord(1), QStringLiteral("chien"));

    // A default Question gives a board with no rows and an empty bank, which can be checked and
    // counts as correct.
    const MatchBoard empty = MatchBoard::forQuestion(Question{});
    EXPECT_EQ(empty.rowCount(), 0);
    EXPECT_TRUE(empty.bank().isEmpty());
    EXPECT_TRUE(empty.canCheck());
    EXPECT_TRUE(empty.isCorrect());
}

} // namespace
