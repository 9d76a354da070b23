// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/PatternText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Life;

namespace {

using Cells = std::vector<PatternCell>;

// Checks the text-pattern reader against good samples in RLE, plaintext, Life 1.06 and Life 1.05,
// and against malformed inputs. Each sample goes through ReadTextPattern, which returns either a
// TextPattern with its format, cells, width, height and optional rule, or a PatternError.
// DescribePatternError turns that error into an English or Russian message. As the samples show,
// cells are {row, column} pairs in row-major order, shifted so the top live row and the leftmost
// live column are zero; Glider here is the usual example. Later tests cover the cell limit tied to
// free memory, rule notations, telling text from binary bytes, and how bad input is quoted in
// messages.
const Cells Glider{{0, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}};

// On failure, the EXPECT prints the English message and the input. An empty TextPattern is then
// returned so the caller's checks fail instead of reading an empty optional.
TextPattern readOk(const std::string &text)
{
    const auto r = ReadTextPattern(text);
    EXPECT_TRUE(r.Pattern.has_value()) << DescribePatternError(r.Error, true) << "\n" << text;
    return r.Pattern.value_or(TextPattern{});
}

} // namespace

// Width and height are those of the box around the live cells, not the header's x and y. The rule
// stays nullopt when the text names none.
struct GoodSample {
    const char *name;
    std::string text;
    PatternFormat format;
    Cells cells;
    int width, height;
    std::optional<PatternRule> rule;
};

// Lets googletest show a failing sample by its name instead of dumping the struct's bytes.
void PrintTo(const GoodSample &s, std::ostream *os) { *os << s.name; }

class PatternSamples : public ::testing::TestWithParam<GoodSample> {};

TEST_P(PatternSamples, ReadsCellsBoxAndRule)
{
    const GoodSample &s = GetParam();
    const TextPattern p = readOk(s.text);
    EXPECT_EQ(p.Format, s.format);
    // In Life106NegativeAndUnsorted each line gives the column, then the row. Both minima are -1
    // and are subtracted, so "0 -1" becomes {0, 1}. The cells still come out sorted row by row,
    // although the lines are not.
    EXPECT_EQ(p.Cells, s.cells);
    // RleMissingBangAndCountsBeforeDollar declares y = 5, but its last live row is 3, so Height is
    // 4. In RleTextAfterBangIgnoredAndWrappedCount, the "1" ending a line and the "2" starting the
    // next make one count of 12 dead cells, so the box shrinks to 1 x 1.
    EXPECT_EQ(p.Width, s.width);
    EXPECT_EQ(p.Height, s.height);
    // Masks hold one bit per neighbour count, so {0x000C, 0x0048} means survival on 2 and 3 and
    // birth on 3 and 6. A header rule wins over a #r comment, and a suffix such as :T20,30 is
    // dropped.
    EXPECT_EQ(p.Rule, s.rule);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, PatternSamples,
    ::testing::Values(
        GoodSample{"RleCommentsCrlf",
                   "#N Glider\r\n#O Richard K. Guy\r\n#C The smallest spaceship.\r\n"
                   "x = 3, y = 3, rule = B3/S23\r\nbob$2bo$3o!\r\n",
                   PatternFormat::Rle, Glider, 3, 3, ConwayRule},
        GoodSample{"RleMissingBangAndCountsBeforeDollar",
                   "x = 4, y = 5\n2o$\n2$2b2o", // 2$ leaves a blank row
                   PatternFormat::Rle, {{0, 0}, {0, 1}, {3, 2}, {3, 3}}, 4, 4, std::nullopt},
        GoodSample{"RleTextAfterBangIgnoredAndWrappedCount",
                   "x=3,y=1,rule=b36/s23\no1\n2b!o junk that must not be read\n",
                   PatternFormat::Rle, {{0, 0}}, 1, 1, PatternRule{0x000C, 0x0048}},
        GoodSample{"RleRuleFromCommentInSurvivalFirstOrder",
                   "#r 23/36\nx = 3, y = 1\n3o!",
                   PatternFormat::Rle, {{0, 0}, {0, 1}, {0, 2}}, 3, 1, PatternRule{0x000C, 0x0048}},
        GoodSample{"RleHeaderRuleWinsAndTorusSuffixIgnored",
                   "#r 23/36\nx = 1, y = 1, rule = B3/S23:T20,30\no!",
                   PatternFormat::Rle, {{0, 0}}, 1, 1, ConwayRule},
        GoodSample{"RleWithoutHeaderAndOtherAliveTags",
                   "bA$2bx$yoz!",
                   PatternFormat::Rle, Glider, 3, 3, std::nullopt},
        GoodSample{"RleLeadingBlankLinesAndDeadTop",
                   "\n   \nx = 3, y = 4\n$bo.$2bo$3o!",
                   PatternFormat::Rle, Glider, 3, 3, std::nullopt},
        GoodSample{"PlaintextCommentsBlankRowsShortLines",
                   "!Name: Glider-ish\r\n!A comment\r\n.O\r\n\r\n..*\r\nOOO..\r\n",
                   PatternFormat::Plaintext, {{0, 1}, {2, 2}, {3, 0}, {3, 1}, {3, 2}}, 3, 4, std::nullopt},
        GoodSample{"PlaintextWithoutNameLine",
                   ".O.\n..O\nOOO\n",
                   PatternFormat::Plaintext, Glider, 3, 3, std::nullopt},
        GoodSample{"Life106NegativeAndUnsorted",
                   "#Life 1.06\r\n#D a glider\r\n1 1\r\n0 -1\r\n-1 1\r\n1 0\r\n0 1\r\n",
                   PatternFormat::Life106, Glider, 3, 3, std::nullopt},
        GoodSample{"Life106WithRuleLine",
                   "#Life 1.06\n#R 23/36\n5 5\n",
                   PatternFormat::Life106, {{0, 0}}, 1, 1, PatternRule{0x000C, 0x0048}},
        GoodSample{"Life105SeveralBlocks",
                   "#Life 1.05\r\n#D Two pieces\r\n#D   second line\r\n#R 23/3\r\n"
                   "#P -2 -1\r\n.*\r\n..*\r\n***\r\n"
                   "#P 3 4\r\n**\r\n.\r\n*.*..\r\n",
                   PatternFormat::Life105,
                   {{0, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}, {5, 5}, {5, 6}, {7, 5}, {7, 7}},
                   8, 8, ConwayRule},
        GoodSample{"Life105BareBlockBirthOnlyRuleAndRowsBeforeAnyBlock",
                   "#Life 1.05\n#R B234\n*\n#P\n.*\n",
                   PatternFormat::Life105, {{0, 0}, {0, 1}}, 2, 1, PatternRule{0, 0x001C}},
        GoodSample{"Life105WithoutHeaderAndConwayMark",
                   "#P 0 0\n#N\n***\n",
                   PatternFormat::Life105, {{0, 0}, {0, 1}, {0, 2}}, 3, 1, ConwayRule}),
    [](const auto &info) { return std::string(info.param.name); });

struct BadSample {
    const char *name;
    std::string text;
    PatternProblem problem;
    int line;
};

void PrintTo(const BadSample &s, std::ostream *os) { *os << s.name; }

class PatternErrors : public ::testing::TestWithParam<BadSample> {};

TEST_P(PatternErrors, NamesTheProblemAndTheLine)
{
    const BadSample &s = GetParam();
    const auto r = ReadTextPattern(s.text);
    EXPECT_FALSE(r.Pattern.has_value());
    EXPECT_EQ(r.Error.Problem, s.problem) << DescribePatternError(r.Error, true);
    EXPECT_EQ(r.Error.Line, s.line) << DescribePatternError(r.Error, true);
}

// In Life105SeveralBlocks the least corner is subtracted, so block #P 3 4 lands at row 4-(-1)=5,
// column 3-(-2)=5, giving an 8 x 8 box. Here, a blank between a count and its tag, or at the start
// of the line a count runs onto, is blamed on that line. A width or height of 70000 is refused
// although the header says 1 x 1.
INSTANTIATE_TEST_SUITE_P(
    Malformed, PatternErrors,
    ::testing::Values(
        BadSample{"Empty", "  \r\n\n", PatternProblem::NotAPattern, 0},
        BadSample{"Prose", "hello world\n", PatternProblem::NotAPattern, 1},
        BadSample{"UnknownLifeVersion", "#Life 1.07\n0 0\n", PatternProblem::UnknownVersion, 1},
        BadSample{"RleUnknownTag", "#C x\nx = 3, y = 3\nbo$2bq$3o!", PatternProblem::BadCharacter, 3},
        BadSample{"RleMultiStateTag", "x = 3, y = 1\r\n3O!", PatternProblem::BadCharacter, 2},
        BadSample{"RleRuleNine", "x = 3, y = 3, rule = B9/S23\n3o!", PatternProblem::BadRule, 1},
        BadSample{"RleCommentRuleNine", "#r 23/9\nx = 1, y = 1\no!", PatternProblem::BadRule, 1},
        BadSample{"RleBlankInsideRun", "x = 3, y = 1\nb\n2 bo!", PatternProblem::BadCount, 3},
        BadSample{"RleBlankAfterCountEndingTheLine", "x = 3, y = 1\no22\n 5o!", PatternProblem::BadCount, 3},
        BadSample{"RleLeadingZero", "x = 3, y = 1\n03o!", PatternProblem::BadCount, 2},
        BadSample{"RleHugeCount", "x = 3, y = 1\n12345678901o!", PatternProblem::BadCount, 2},
        BadSample{"RleHeaderNotNumbers", "x = a, y = 3\n3o!", PatternProblem::BadHeader, 1},
        BadSample{"RleHeaderWithoutEquals", "x 3 y 3\n3o!", PatternProblem::BadHeader, 1},
        BadSample{"RleTooWide", "x = 1, y = 1\n70000o!", PatternProblem::TooLarge, 2},
        BadSample{"RleTooHigh", "x = 1, y = 1\no70000$o!", PatternProblem::TooLarge, 2},
        BadSample{"PlaintextStrayCharacter", "!Name: x\n.O.\n.O?\n", PatternProblem::BadCharacter, 3},
        BadSample{"Life106ThreeNumbers", "#Life 1.06\n0 0\n1 2 3\n", PatternProblem::BadCoordinates, 3},
        BadSample{"Life106Spread", "#Life 1.06\n-40000 0\n40000 0\n", PatternProblem::TooLarge, 3},
        BadSample{"Life105HalfCorner", "#Life 1.05\n#P 1\n*\n", PatternProblem::BadCoordinates, 2},
        BadSample{"Life105BadRow", "#Life 1.05\n#P 0 0\n*x*\n", PatternProblem::BadCharacter, 3},
        BadSample{"Life105BadRule", "#Life 1.05\n#R 2/3/4\n*\n", PatternProblem::BadRule, 2}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PatternText, TooManyLiveCellsStopsBeforeExhaustingMemory)
{
    // This builds 65535 columns by 70 rows, every cell live: 4,587,450 cells. The text ends in "$"
    // with no "!".
    std::string text = "x = 65535, y = 70\n";
    for (int i = 0; i < 70; ++i)
        text += "65535o$";
    const auto r = ReadTextPattern(text);
    ASSERT_FALSE(r.Pattern.has_value());
    EXPECT_EQ(r.Error.Problem, PatternProblem::TooManyCells);

    // The limit follows the memory there is: 4,587,450 cells are read with
    // a gigabyte free, in a list of 8 bytes a cell.
    EXPECT_EQ(PatternCellsFor(0), MaxPatternCells);
    // 2^30 / 32 = 33,554,432 cells, well above the 4,587,450 read next.
    EXPECT_EQ(PatternCellsFor(std::uint64_t(1) << 30), (std::size_t(1) << 30) / 32);
    const auto many = ReadTextPattern(text, {.MaxCells = PatternCellsFor(std::uint64_t(1) << 30)});
    ASSERT_TRUE(many.Pattern) << DescribePatternError(many.Error, true);
    EXPECT_EQ(many.Pattern->Cells.size(), 65535u * 70u);
    // The last cell is the rightmost of the last row, so row-major order holds at this size too.
    EXPECT_EQ(many.Pattern->Cells.back(), (PatternCell{69, 65534}));
    // A limit only one below the real count is already refused.
    EXPECT_EQ(ReadTextPattern(text, {.MaxCells = 65535 * 70 - 1}).Error.Problem, PatternProblem::TooManyCells);
}

TEST(PatternText, RuleForms)
{
    struct Case { const char *text; std::optional<PatternRule> rule; };
    // The letterless form gives survival first, as in "23/3". Letters may come in either order and
    // case, and blanks and a :P suffix are dropped. A count of 9, a lone number, three parts, or a
    // letter on one side only is refused. B0/S8 shows the bit per count: survival 8 is 0x0100 and
    // birth 0 is 0x0001.
    const Case cases[] = {
        {"B3/S23", ConwayRule},
        {"b3/s23", ConwayRule},
        {"S23/B3", ConwayRule},
        {"B3S23", ConwayRule},
        {"23/3", ConwayRule},
        {" 23/3 ", ConwayRule},
        {"B3/S23:P40,30", ConwayRule},
        {"/3", PatternRule{0, 0x0008}},
        {"012345678/", PatternRule{0x01FF, 0}},
        {"B234", PatternRule{0, 0x001C}},
        {"B0/S8", PatternRule{0x0100, 0x0001}},
        {"B9/S23", std::nullopt},
        {"239/3", std::nullopt},
        {"23", std::nullopt},
        {"", std::nullopt},
        {"B3/S23/B1", std::nullopt},
        {"1/2/3", std::nullopt},
        {"3/B2", std::nullopt},
        {"Life", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ParsePatternRule(c.text), c.rule) << c.text;
    // Written back with birth first.
    EXPECT_EQ(FormatPatternRule(PatternRule{0x000C, 0x0048}), "B36/S23");
}

TEST(PatternText, TellsTextPatternsFromBinaryFieldFiles)
{
    auto bytes = [](std::string s) { return std::vector<std::uint8_t>(s.begin(), s.end()); };
    // Neither of the two binary byte runs is taken for text.
    EXPECT_FALSE(LooksLikeTextPattern(std::vector<std::uint8_t>{15, 100, 0x90, 0x01, 0xF4, 0x01, 10, 3}));
    EXPECT_FALSE(LooksLikeTextPattern(std::vector<std::uint8_t>{0, 0, 0x90, 0x01, 0xF4, 0x01, 10, 3}));
    EXPECT_FALSE(LooksLikeTextPattern({}));
    EXPECT_FALSE(LooksLikeTextPattern(bytes("hello")));
    EXPECT_FALSE(LooksLikeTextPattern(bytes("  \n ")));
    // Accepted: each format's opening line, a plaintext row, a leading blank line, a UTF-8
    // byte-order mark and headerless RLE.
    for (const char *text : {"#Life 1.06\n", "x = 3, y = 3\n", "!Name: glider\n", ".O.\n", "\r\n*..\n",
                             "\xEF\xBB\xBF#C bom\n", "2bo$obo!", "o$o!"})
        EXPECT_TRUE(LooksLikeTextPattern(bytes(text))) << text;
}

TEST(PatternText, MessagesNameTheLineInBothLanguages)
{
    const auto r = ReadTextPattern("x = 3, y = 3\nbo$2bq$3o!");
    EXPECT_EQ(DescribePatternError(r.Error, true), "Line 2: unexpected \"q\"");
    EXPECT_EQ(DescribePatternError(r.Error, false), "Строка 2: недопустимый символ «q»");
    // A control byte in the quoted text is written as an escape, not raw.
    const PatternError control{PatternProblem::BadCharacter, 4, "\x01"};
    EXPECT_EQ(DescribePatternError(control, true), "Line 4: unexpected \"\\x01\"");

    // A refused rule or line is quoted cut short after 80 characters, and
    // other families of Golly's are named.
    const std::string longRule = "x = 1, y = 1, rule = B3/S23" + std::string(100000, '9') + "\no!\n";
    const auto bad = ReadTextPattern(longRule);
    ASSERT_EQ(bad.Error.Problem, PatternProblem::BadRule);
    // The 6 characters of "B3/S23" plus 74 nines make the 80 that are kept, then a mark showing
    // the cut.
    const std::string quoted = "B3/S23" + std::string(74, '9') + "\xE2\x80\xA6";
    EXPECT_EQ(DescribePatternError(bad.Error, true), "Line 1: the rule \"" + quoted + "\" is not understood");
    EXPECT_EQ(DescribePatternError(bad.Error, false), "Строка 1: правило «" + quoted + "» не распознано");
    // "x = " is 4 characters, so 76 of the 200 letters are kept.
    const auto header = ReadTextPattern("x = " + std::string(200, 'a') + "\no!\n");
    EXPECT_EQ(DescribePatternError(header.Error, true),
              "Line 1: the header line \"x = " + std::string(76, 'a') + "\xE2\x80\xA6\" cannot be read");
    const auto wolfram = ReadTextPattern("x = 3, y = 1, rule = W110\n3o!\n");
    EXPECT_EQ(DescribePatternError(wolfram.Error, true),
              "Line 1: the rule \"W110\" cannot be used: it is Wolfram's one-dimensional rule 110, whose cells stand in a row");
}
