// SPDX-License-Identifier: GPL-3.0-or-later
// Pattern files from other Life programs beyond plain text: macrocell,
// gzip-compressed files, LifeHistory, rules with Hensel's letters and the
// rule families that are refused. Macrocell files are checked against
// bgolly's own RLE of the same cells.
#include "core/formats/Gzip.h"
#include "core/formats/PatternText.h"
#include "core/formats/RuleText.h"
#include "tests/core/BgollyRun.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace Life;

namespace {

std::string Slurp(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TextPattern Read(const std::string &text, PatternReadOptions options = {})
{
    const auto r = ReadTextPattern(text, options);
    EXPECT_TRUE(r.Pattern) << DescribePatternError(r.Error, true);
    return r.Pattern.value_or(TextPattern{});
}

void ExpectSameCells(const TextPattern &a, const TextPattern &b, const std::string &what)
{
    EXPECT_EQ(a.Cells, b.Cells) << what;
    EXPECT_EQ(a.Width, b.Width) << what;
    EXPECT_EQ(a.Height, b.Height) << what;
}

struct TempDir {
    fs::path path = fs::temp_directory_path() / ("jorlife-files-" + std::to_string(::getpid()));
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
};

// bgolly's conversion of a file: "-m 0 -o out" writes it unchanged in the
// format the output's name asks for.
bool Convert(const std::string &bgolly, const fs::path &in, const fs::path &out)
{
    const std::string cmd = bgolly + " -a HashLife -m 0 -o " + out.string() + " " + in.string() + " > /dev/null 2>&1";
    return std::system(cmd.c_str()) == 0 && fs::exists(out);
}

} // namespace

TEST(PatternFiles, MacrocellHasTheCellsGollyWrites)
{
    const std::string bgolly = JorTest::FindBgolly();
    if (bgolly.empty())
        GTEST_SKIP() << "bgolly not installed";
    TempDir dir;
    // Our RLE written out by bgolly as macrocell: leaves of 8 x 8, nodes up a
    // few levels, empty quadrants.
    const std::string rles[] = {
        "x = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n",
        "x = 36, y = 9, rule = B3/S23\n24bo$22bobo$12b2o6b2o12b2o$11bo3bo4b2o12b2o$2o8bo5bo3b2o$2o8bo3bob2o4bobo$"
        "10bo5bo7bo$11bo3bo$12b2o!\n",
        "x = 200, y = 90, rule = B2-a/S12\no$199bo70$100b3o18$o198bo!\n",
    };
    for (const std::string &rle : rles) {
        std::ofstream(dir.path / "in.rle") << rle;
        ASSERT_TRUE(Convert(bgolly, dir.path / "in.rle", dir.path / "out.mc"));
        const std::string mc = Slurp(dir.path / "out.mc");
        ASSERT_TRUE(mc.starts_with("[M2]")) << mc;
        const TextPattern fromMc = Read(mc, {.AcceptNonTotalistic = true});
        EXPECT_EQ(fromMc.Format, PatternFormat::Macrocell);
        const TextPattern fromRle = Read(rle, {.AcceptNonTotalistic = true});
        ExpectSameCells(fromMc, fromRle, rle);
        EXPECT_EQ(fromMc.FullRule, fromRle.FullRule) << mc;
    }
    // Golly's own macrocell samples that fit a field, against bgolly's RLE of them.
    for (const char *name : {"gotts-dots.mc", "jagged.mc", "totalperiodic.mc", "hexadecimal.mc.gz"}) {
        const fs::path path = fs::path("/usr/share/golly/Patterns/HashLife") / name;
        if (!fs::exists(path))
            continue;
        ASSERT_TRUE(Convert(bgolly, path, dir.path / "sample.rle")) << name;
        ExpectSameCells(Read(Slurp(path)), Read(Slurp(dir.path / "sample.rle")), name);
    }
}

TEST(PatternFiles, MacrocellThatCannotBeTakenSaysWhy)
{
    struct Case { const char *text; PatternProblem problem; int line; };
    const Case cases[] = {
        // Multi-state: level-1 nodes of states.
        {"[M2] (golly 3.3)\n#R LifeHistory\n1 0 1 2 0\n2 1 1 1 0\n", PatternProblem::MultiState, 3},
        // A node naming a node not yet given, or one of the wrong level.
        {"[M2]\n$.*$\n4 1 0 0 2\n", PatternProblem::BadCoordinates, 3},
        {"[M2]\n$.*$\n4 1 0 0 0\n5 1 0 0 0\n", PatternProblem::BadCoordinates, 4},
        {"[M2]\n$.*$\n4 1 0 x 0\n", PatternProblem::BadCharacter, 3},
        {"[M2]\n$.o$\n", PatternProblem::BadCharacter, 2},
        {"[M2]\n#R B2/S/3\n", PatternProblem::BadRule, 2},
    };
    for (const Case &c : cases) {
        const auto r = ReadTextPattern(c.text);
        ASSERT_FALSE(r.Pattern) << c.text;
        EXPECT_EQ(r.Error.Problem, c.problem) << c.text << DescribePatternError(r.Error, true);
        EXPECT_EQ(r.Error.Line, c.line) << c.text;
    }
    // Two cells 2^17 - 1 apart on a diagonal: wider than any field.
    std::string wide = "[M2]\n*$\n";
    for (int node = 2, level = 4; level <= 17; ++node, ++level)
        wide += std::to_string(level) + " " + std::to_string(node - 1) + " 0 0 " + std::to_string(node - 1) + "\n";
    EXPECT_EQ(ReadTextPattern(wide).Error.Problem, PatternProblem::TooLarge);
    // A pattern of 2^20 x 2^20 cells of which only a few are live is taken.
    const auto sparse = ReadTextPattern("[M2]\n*$\n4 1 0 0 0\n5 2 0 0 0\n6 0 0 0 3\n");
    ASSERT_TRUE(sparse.Pattern);
    EXPECT_EQ(sparse.Pattern->Cells, (std::vector<PatternCell>{{0, 0}}));
}

TEST(PatternFiles, GzipIsReadByItsContent)
{
    const std::string rle = "#C a glider\nx = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n";
    const TextPattern plain = Read(rle);
    const std::string packed = Gzip(rle);
    ASSERT_TRUE(IsGzip(packed));
    const std::vector<std::uint8_t> bytes(packed.begin(), packed.end());
    EXPECT_TRUE(LooksLikeTextPattern(bytes));
    ExpectSameCells(Read(packed), plain, "gzip");
    // Two members, as "cat a.gz b.gz" makes: the second continues the text.
    ExpectSameCells(Read(Gzip("x = 3, y = 3\nbo$2bo$") + Gzip("3o!\n")), plain, "two members");
    // Damaged or cut short.
    std::string damaged = packed;
    damaged[damaged.size() / 2] ^= 0x55;
    damaged[damaged.size() / 2 + 1] ^= 0x55;
    const auto bad = ReadTextPattern(damaged);
    ASSERT_FALSE(bad.Pattern);
    EXPECT_EQ(bad.Error.Problem, PatternProblem::BadCompressed);
    EXPECT_EQ(ReadTextPattern(packed.substr(0, packed.size() - 9)).Error.Problem, PatternProblem::BadCompressed);
    EXPECT_EQ(DescribePatternError(bad.Error, true), "the compressed file is damaged");
    // A bomb: a megabyte of blanks from a kilobyte, against a smaller bound.
    const std::string bomb = Gzip(std::string(1 << 20, ' '));
    EXPECT_LT(bomb.size(), 2000u);
    const InflateResult limited = Gunzip(bomb, 100000);
    EXPECT_FALSE(limited.Data);
    EXPECT_TRUE(limited.TooLarge);
    EXPECT_EQ(Gunzip(bomb).Data->size(), std::size_t(1) << 20);
}

TEST(PatternFiles, LifeHistoryIsLifeWithOddStatesAlive)
{
    // States A, C, E are live cells; B, D, F are not.
    const auto r = ReadTextPattern("x = 6, y = 2, rule = LifeHistory:T30,20\nABCDEF$.2C!\n");
    ASSERT_TRUE(r.Pattern) << DescribePatternError(r.Error, true);
    EXPECT_EQ(r.Pattern->Cells, (std::vector<PatternCell>{{0, 0}, {0, 2}, {0, 4}, {1, 1}, {1, 2}}));
    EXPECT_EQ(r.Pattern->Rule, std::optional(ConwayRule));
    ASSERT_TRUE(r.Pattern->FullRule);
    EXPECT_TRUE(r.Pattern->FullRule->History);
    EXPECT_EQ(r.Pattern->FullRule->Grid, (GridSuffix{true, 30, 20}));
    // Outside LifeHistory those letters are still refused.
    EXPECT_EQ(ReadTextPattern("x = 2, y = 1, rule = B3/S23\nAB!\n").Error.Problem, PatternProblem::BadCharacter);
    // Golly's bounded-grid samples.
    const fs::path torus = "/usr/share/golly/Patterns/Life/Bounded-Grids/torus.rle";
    if (fs::exists(torus)) {
        const TextPattern t = Read(Slurp(torus));
        EXPECT_EQ(t.Cells.size(), 5u);
        EXPECT_EQ(t.FullRule->Grid, (GridSuffix{true, 31, 20}));
    }
}

TEST(PatternFiles, RulesWithLettersAndRefusedFamilies)
{
    // MCell files name their family in "#GAME"; their cells are never read as ours.
    const auto mcell = ReadTextPattern("#MCell 2.0\n#GAME Generations\n#RULE 2367/3457/5\n#BOARD 800x800\n#L 3A\n");
    ASSERT_FALSE(mcell.Pattern);
    EXPECT_EQ(mcell.Error.Problem, PatternProblem::MCell);
    EXPECT_EQ(DescribePatternError(mcell.Error, true),
              "Line 1: this is an MCell file of the family Generations, which this program does not read");

    const std::string rle = "x = 3, y = 1, rule = B2-a/S12\n3o!\n";
    // Taken only by a caller that can run it.
    const auto refused = ReadTextPattern(rle);
    ASSERT_FALSE(refused.Pattern);
    EXPECT_EQ(refused.Error.Problem, PatternProblem::BadRule);
    EXPECT_EQ(DescribePatternError(refused.Error, true),
              "Line 1: the rule \"B2-a/S12\" cannot be used: only neighbour counts can be set here, and B2-a/S12 also "
              "depends on where the neighbours are");
    const TextPattern taken = Read(rle, {.AcceptNonTotalistic = true});
    EXPECT_FALSE(taken.Rule);
    ASSERT_TRUE(taken.FullRule);
    EXPECT_EQ(WriteLifeRule(taken.FullRule->Rule), "B2-a/S12");
    // Written back as Golly writes it, grid suffix included.
    LifeRule withGrid = *taken.FullRule;
    withGrid.Grid = GridSuffix{true, 30, 20};
    EXPECT_EQ(WriteRle(taken, withGrid), "x = 3, y = 1, rule = B2-a/S12:T30,20\n3o!\n");
    const TextPattern life106 = Read("#Life 1.06\n#R B2ak3nr4iy/S3-nr4ent5er\n0 0\n", {.AcceptNonTotalistic = true});
    EXPECT_EQ(WriteLifeRule(life106.FullRule->Rule), "B2ak3nr4iy/S3-nr4ent5er");
    const TextPattern life105 = Read("#Life 1.05\n#R 12/2-a\n*\n", {.AcceptNonTotalistic = true});
    EXPECT_EQ(WriteLifeRule(life105.FullRule->Rule), "B2-a/S12");

    struct Case { const char *text; const char *says; };
    const Case cases[] = {
        {"x = 1, y = 1, rule = B2/S/3\no!", "Generations"},
        {"x = 1, y = 1, rule = 23/3/2\no!", "Generations"},
        {"x = 1, y = 1, rule = R2,C0,M1,S2..3,B3..3,NM\no!", "Larger than Life"},
        {"x = 1, y = 1, rule = B2/S34H\no!", "hexagonal"},
        {"x = 1, y = 1, rule = B1/S1V\no!", "von Neumann"},
        {"x = 1, y = 1, rule = WireWorld\no!", "\"WireWorld\" is a rule table"},
        {"x = 1, y = 1, rule = B3/S23:T0,20\no!", "endless"},
        {"x = 1, y = 1, rule = B3/S23:K30*,20\no!", "torus (:T) or a plane (:P)"},
    };
    for (const Case &c : cases) {
        const auto r = ReadTextPattern(c.text);
        ASSERT_FALSE(r.Pattern) << c.text;
        EXPECT_EQ(r.Error.Problem, PatternProblem::BadRule) << c.text;
        EXPECT_NE(DescribePatternError(r.Error, true).find(c.says), std::string::npos)
            << DescribePatternError(r.Error, true);
        EXPECT_FALSE(DescribePatternError(r.Error, false).empty());
    }
}
