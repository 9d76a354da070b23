// SPDX-License-Identifier: GPL-3.0-or-later
// A universe saved as Golly's extended RLE and read back: the text itself,
// round trips of soups over every edge, where a read file's cells land, what
// is refused, and bgolly as the judge that Golly reads our files where we
// put their cells and reads its own files where we do.
#include "core/editing/FieldPatterns.h"
#include "core/engine/LifeField.h"
#include "core/formats/Gzip.h"
#include "core/formats/RuleText.h"
#include "core/formats/UniverseFile.h"
#include "tests/core/BgollyRun.h"
#include "tests/support/CellSets.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <utility>

namespace fs = std::filesystem;
using namespace Life;

namespace {

using JorTest::Cells;
using JorTest::LiveCells;

HenselRule RuleOf(const std::string &text)
{
    const LifeRuleReadResult r = ReadLifeRule(text);
    EXPECT_TRUE(r.Rule) << text;
    return r.Rule ? r.Rule->Rule : HenselRule{};
}

TLifeField Universe(int cols, int rows, const std::string &rule = "B3/S23")
{
    TLifeField field;
    field.SetUpFieldSize(static_cast<std::uint16_t>(cols), static_cast<std::uint16_t>(rows));
    field.SetRule(RuleOf(rule));
    return field;
}

// Live cells at the given density inside the rectangle, the rest untouched.
void Soup(TLifeField &field, int top, int left, int height, int width, int percent, unsigned seed)
{
    std::mt19937 random(seed);
    for (int r = top; r < top + height; ++r)
        for (int c = left; c < left + width; ++c)
            field.SetCell(r, c, static_cast<int>(random() % 100) < percent ? 1 : 0);
}

UniverseReadResult Read(const std::string &text, TLifeField &field)
{
    const UniverseReadResult r = ReadUniverse(text, field, std::uint64_t(1) << 40);
    EXPECT_TRUE(r.Ok()) << DescribePatternError(r.Error, true) << "\n" << text.substr(0, 300);
    return r;
}

class Bgolly
{
public:
    Bgolly() : path_(JorTest::FindBgolly())
    {
        dir_ = fs::temp_directory_path() / ("jorlife-universe-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    ~Bgolly() { fs::remove_all(dir_); }
    bool Missing() const { return path_.empty(); }

    // The file loaded on its cols x rows grid, then after each of `steps`
    // single generations: (row, col) from the grid's top-left.
    std::vector<Cells> Load(const std::string &text, int cols, int rows, int steps = 0, const char *file = "u.rle")
    {
        std::ofstream(dir_ / file, std::ios::binary) << text;
        std::ofstream script(dir_ / "script.txt");
        const int left = -(cols / 2), top = -(rows / 2);
        const std::string copy = "copy " + std::to_string(left) + " " + std::to_string(top) + " " +
                                 std::to_string(left + cols - 1) + " " + std::to_string(top + rows - 1) + "\nshowcut\n";
        script << "load " << (dir_ / file).string() << "\n" << copy;
        for (int g = 0; g < steps; ++g)
            script << "step 1\n" << copy;
        script.close();
        // QuickLife cannot read macrocell.
        const char *algorithm = text.starts_with("[M2]") ? "HashLife" : "QuickLife";
        std::vector<Cells> result;
        for (const JorTest::GollyCells &cells : JorTest::RunBgollyScript(path_, algorithm, dir_ / "script.txt")) {
            result.emplace_back();
            for (auto [x, y] : cells)
                result.back().insert({y, x});
        }
        return result;
    }

    // bgolly's own file of the pattern after `generations`: RLE, or
    // macrocell when out ends in ".mc".
    std::string Run(const std::string &text, int generations, const std::string &out = "out.rle")
    {
        std::ofstream(dir_ / "in.rle", std::ios::binary) << text;
        const std::string algorithm = out.ends_with(".mc") ? "HashLife" : "QuickLife";
        const std::string cmd = path_ + " -a " + algorithm + " -q -q -m " + std::to_string(generations) + " -o " +
                                (dir_ / out).string() + " " + (dir_ / "in.rle").string() + " > /dev/null 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        std::ifstream in(dir_ / out, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::string path_;
    fs::path dir_;
};

} // namespace

TEST(UniverseFile, WrittenAsGollySavesABoundedGrid)
{
    // A glider whose box starts at row 2, column 3 of a 10 x 8 plane: Golly's
    // grid starts at x = -5, y = -4.
    TLifeField plane = Universe(10, 8);
    for (auto [r, c] : {std::pair{2, 4}, {3, 5}, {4, 3}, {4, 4}, {4, 5}})
        plane.SetCell(r, c, 1);
    EXPECT_EQ(WriteUniverseRle(plane, false), "#CXRLE Pos=-2,-2\nx = 3, y = 3, rule = B3/S23:P10,8\nbo$2bo$3o!\n");
    // A universe whose cells vanish beyond a margin says so in a comment,
    // which Golly passes over and this program reads back; without it a
    // ":P" file is Golly's plane.
    const std::string margin = WriteUniverseRle(plane, false, true);
    EXPECT_EQ(margin, "#CXRLE Pos=-2,-2\n#C JOR Life: cells vanish beyond a margin around the grid\n"
                      "x = 3, y = 3, rule = B3/S23:P10,8\nbo$2bo$3o!\n");
    TLifeField again;
    EXPECT_TRUE(ReadUniverse(margin, again, std::uint64_t(1) << 30).MarginEdges);
    EXPECT_EQ(again.CurrentPlane, plane.CurrentPlane);
    EXPECT_FALSE(ReadUniverse(WriteUniverseRle(plane, false), again, std::uint64_t(1) << 30).MarginEdges);
    EXPECT_EQ(WriteUniverseRle(plane, true, true).find("#C "), std::string::npos);

    // Odd sides halve downwards; the rule with letters in Golly's form.
    TLifeField torus = Universe(11, 9, "B2-a/S12");
    torus.SetCell(0, 0, 1);
    torus.SetCell(8, 10, 1);
    EXPECT_EQ(WriteUniverseRle(torus, true), "#CXRLE Pos=-5,-4\nx = 11, y = 9, rule = B2-a/S12:T11,9\no8$10bo!\n");

    // Empty: Golly's empty pattern, the grid still in its rule.
    EXPECT_EQ(WriteUniverseRle(Universe(10, 8), false), "#CXRLE Pos=0,0\nx = 0, y = 0, rule = B3/S23:P10,8\n!\n");
    TLifeField back = Universe(3, 3, "B36/S23");
    back.SetCell(1, 1, 1);
    const UniverseReadResult r = Read(WriteUniverseRle(Universe(10, 8), true), back);
    EXPECT_EQ(r.Grid, (GridSuffix{true, 10, 8}));
    EXPECT_EQ(back.FieldCols, 10);
    EXPECT_EQ(back.Rule().Table, RuleOf("B3/S23"));
    EXPECT_TRUE(LiveCells(back).empty());
}

TEST(UniverseFile, RoundTripKeepsCellsSizeEdgesAndRule)
{
    struct Case {
        int cols, rows;
        bool wrap;
        const char *rule;
        int percent;
    };
    // Widths about the 56-cell chunks the writer reads a row in, soups over
    // every edge, sparse and dense.
    const Case cases[] = {
        {1, 1, false, "B3/S23", 100},   {57, 3, true, "B36/S23", 50},    {112, 50, false, "B2-a/S12", 50},
        {113, 51, true, "B3/S2-i34q", 10}, {300, 200, false, "B3/S23", 90}, {56, 56, true, "B2/S", 3},
    };
    unsigned seed = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.cols) + "x" + std::to_string(c.rows) + " " + c.rule);
        TLifeField field = Universe(c.cols, c.rows, c.rule);
        Soup(field, 0, 0, c.rows, c.cols, c.percent, seed++);
        const std::string text = WriteUniverseRle(field, c.wrap);

        TLifeField back = Universe(5, 5);
        const UniverseReadResult r = Read(text, back);
        EXPECT_EQ(r.Grid, (GridSuffix{c.wrap, std::uint32_t(c.cols), std::uint32_t(c.rows)}));
        EXPECT_EQ(back.FieldCols, c.cols);
        EXPECT_EQ(back.FieldRows, c.rows);
        EXPECT_EQ(back.Rule(), field.Rule());
        EXPECT_EQ(LiveCells(back), LiveCells(field));
        EXPECT_EQ(r.Population, LiveCells(field).size());
        EXPECT_EQ(r.CellsOutside, 0u);

        // The pattern reader and PlaceInUniverse put the cells in the same places.
        const PatternReadResult p = ReadTextPattern(text, {.AcceptNonTotalistic = true});
        ASSERT_TRUE(p.Pattern);
        TLifeField placed = Universe(c.cols, c.rows);
        EXPECT_EQ(PlaceInUniverse(placed, *p.Pattern), 0u);
        EXPECT_EQ(LiveCells(placed), LiveCells(field));
        // Gzip-compressed, as Golly saves ".rle.gz".
        TLifeField unzipped;
        Read(Gzip(text), unzipped);
        EXPECT_EQ(unzipped.CurrentPlane, back.CurrentPlane);
    }
}

TEST(UniverseFile, PositionHeaderAndBoxAsTheReaderReportsThem)
{
    const auto p = ReadTextPattern("#CXRLE Pos=-7,3 Gen=120\n#C note\nx = 5, y = 4, rule = B3/S23:T20,16\n"
                                   "$2bo$3bo$b3o!\n");
    ASSERT_TRUE(p.Pattern);
    EXPECT_EQ(p.Pattern->Position, (std::pair<std::int64_t, std::int64_t>{-7, 3}));
    EXPECT_EQ(p.Pattern->HeaderSize, (std::pair<std::int64_t, std::int64_t>{5, 4}));
    EXPECT_EQ(p.Pattern->BoxLeft, 1);
    EXPECT_EQ(p.Pattern->BoxTop, 1);
    EXPECT_EQ(PatternOrigin(*p.Pattern, 20, 16), (GollyPoint{-7, 3}));

    // Golly takes "#CXRLE" only before any other line.
    const auto late = ReadTextPattern("#C note\n#CXRLE Pos=-7,3\nx = 1, y = 1\no!\n");
    ASSERT_TRUE(late.Pattern);
    EXPECT_FALSE(late.Pattern->Position);

    // Centred on an odd header in an odd grid; LifeHistory's odd states are
    // the live cells (bgolly's RuleLoader would show the even ones too).
    TLifeField history;
    const UniverseReadResult r = Read("x = 5, y = 3, rule = LifeHistory:T21,15\nA.C.E$BDF2A$5A!\n", history);
    EXPECT_EQ(LiveCells(history), (Cells{{6, 8}, {6, 10}, {6, 12}, {7, 11}, {7, 12}, {8, 8}, {8, 9}, {8, 10}, {8, 11}, {8, 12}}));
    EXPECT_EQ(r.Grid, (GridSuffix{true, 21, 15}));
    EXPECT_EQ(history.Rule().Table, RuleOf("B3/S23"));

    // The mapping between Golly's coordinates and the universe's cells.
    EXPECT_EQ(GollyPointOf({0, 0}, 11, 9), (GollyPoint{-5, -4}));
    EXPECT_EQ(UniverseCellOf({5, 4}, 11, 9), (UniverseCell{8, 10}));
    EXPECT_EQ(UniverseCellOf({0, 0}, 10, 8), (UniverseCell{4, 5}));
}

TEST(UniverseFile, RefusesWhatItCannotHold)
{
    TLifeField field = Universe(30, 20);
    field.SetCell(5, 5, 1);
    const Matr before = field.CurrentPlane;
    const auto refused = [&](const std::string &text, std::uint64_t memory, PatternProblem problem) {
        const UniverseReadResult r = ReadUniverse(text, field, memory);
        EXPECT_EQ(r.Error.Problem, problem) << text;
        EXPECT_FALSE(DescribePatternError(r.Error, true).empty());
        EXPECT_FALSE(DescribePatternError(r.Error, false).empty());
        EXPECT_EQ(field.FieldCols, 30);
        EXPECT_EQ(field.CurrentPlane, before);
        return r;
    };
    refused("x = 3, y = 1, rule = B3/S23\n3o!\n", UINT64_MAX, PatternProblem::NoGrid);
    refused("bo$2bo$3o!\n", UINT64_MAX, PatternProblem::NoGrid);
    refused("#CXRLE Pos=1\nx = 1, y = 1, rule = B3/S23:P9,9\no!\n", UINT64_MAX, PatternProblem::BadHeader);
    refused("x = 1, y = 1, rule = B3/S23:P0,9\no!\n", UINT64_MAX, PatternProblem::BadRule);

    // The largest grid: its need is known before anything is allocated, and
    // a machine without it is told how much.
    const std::string huge = "x = 1, y = 1, rule = B3/S23:P65535,65535\no!\n";
    const UniverseReadResult header = ReadUniverseHeader(huge, 0);
    EXPECT_TRUE(header.Ok());
    EXPECT_EQ(header.Grid, (GridSuffix{false, 65535, 65535}));
    EXPECT_EQ(header.MemoryNeed, TLifeField::MemoryNeed(65535, 65535));
    const UniverseReadResult r = refused(huge, std::uint64_t(256) << 20, PatternProblem::NotEnoughMemory);
    EXPECT_EQ(r.Error.Detail, std::to_string((TLifeField::MemoryNeed(65535, 65535) + (1u << 20) - 1) >> 20));

    // Compressed text inflates as far as a pattern's, whatever the memory:
    // a bomb of zeros stops at its first block, which is no text, and text
    // beyond the bound is said to be so (here a bound of 1 MB, built from
    // members of 256 KB each).
    std::string zeros;
    for (int i = 0; i < 64; ++i)
        zeros += Gzip(std::string(1 << 20, '\0'));
    EXPECT_EQ(ReadUniverse(zeros, field, std::uint64_t(1) << 40).Error.Problem, PatternProblem::NotAPattern);
    EXPECT_EQ(ReadUniverseHeader(zeros, std::uint64_t(1) << 40).Error.Problem, PatternProblem::NotAPattern);
    std::string text = Gzip("x = 1, y = 1, rule = B3/S23:P9,9\n");
    for (int i = 0; i < 5; ++i)
        text += Gzip(std::string(1 << 18, 'b'));
    text += Gzip("o!\n");
    const PatternReadResult beyond = ReadTextPattern(text, {.InflateLimit = 1 << 20});
    EXPECT_EQ(beyond.Error.Problem, PatternProblem::InflatesTooFar);
    EXPECT_EQ(DescribePatternError(beyond.Error, true),
              "the compressed data inflates to more than 1 MB, more than any pattern file this program reads");
    TLifeField fromLarge;
    const UniverseReadResult large = ReadUniverse(text, fromLarge, std::uint64_t(64) << 20);
    EXPECT_TRUE(large.Ok());
    EXPECT_EQ(large.CellsOutside, 1u);

    // The pattern reader keeps its own limits on such a grid.
    const auto many = ReadTextPattern("x = 65535, y = 65535, rule = B3/S23:T65535,65535\n65535o$65535o!\n");
    ASSERT_TRUE(many.Pattern);
    EXPECT_EQ(many.Pattern->Cells.size(), 2u * 65535u);
    std::string tooMany = "x = 65535, y = 65535, rule = B3/S23:T65535,65535\n";
    for (int row = 0; row < 70; ++row)
        tooMany += "65535o$";
    EXPECT_EQ(ReadTextPattern(tooMany + "!\n").Error.Problem, PatternProblem::TooManyCells);
}

// The acceptance size: a 7,280 x 4,080 universe, half of it alive, through
// the text and back. (Its speed is measured in bench_universefile.)
TEST(UniverseFile, LargeSoupRoundTrip)
{
    TLifeField field = Universe(7280, 4080);
    std::mt19937_64 random(19);
    RandomFill(field, VisibleField(field), random);
    const std::string text = WriteUniverseRle(field, true);
    TLifeField back;
    const UniverseReadResult r = Read(text, back);
    EXPECT_GT(r.Population, 14'000'000u);
    EXPECT_EQ(back.CurrentPlane, field.CurrentPlane);
}

TEST(UniverseGolly, GollyReadsWhatWeWrite)
{
    Bgolly golly;
    if (golly.Missing())
        GTEST_SKIP() << "bgolly not installed";
    struct Case {
        int cols, rows;
        bool wrap;
        const char *rule;
        int steps; // on a plane only: our edges are not yet a torus's
    };
    // A soup in the middle that stays clear of the edges for the steps run.
    const Case cases[] = {
        {37, 23, false, "B3/S23", 4},  {40, 30, false, "B36/S23", 6}, {71, 64, false, "B3/S2-i34q", 12},
        {31, 17, true, "B3/S23", 0},   {64, 48, true, "B2-a/S12", 0},
    };
    unsigned seed = 40;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.cols) + "x" + std::to_string(c.rows) + " " + c.rule);
        TLifeField field = Universe(c.cols, c.rows, c.rule);
        Soup(field, c.rows / 2 - 5, c.cols / 2 - 4, 10, 9, 45, seed++);
        if (c.wrap) // and cells on the edges, which a torus keeps
            Soup(field, 0, 0, c.rows, c.cols, 5, seed++);
        const std::vector<Cells> gollyCells = golly.Load(WriteUniverseRle(field, c.wrap), c.cols, c.rows, c.steps);
        ASSERT_EQ(static_cast<int>(gollyCells.size()), c.steps + 1);
        EXPECT_EQ(gollyCells[0], LiveCells(field));
        for (int g = 1; g <= c.steps; ++g) {
            field.ComputeNextPlane();
            field.CommitGeneration();
            EXPECT_EQ(gollyCells[g], LiveCells(field)) << "generation " << g;
        }
    }
    // An empty universe: read without a warning, and the grid runs.
    EXPECT_EQ(golly.Load(WriteUniverseRle(Universe(10, 8), false), 10, 8, 1), std::vector<Cells>(2));
}

TEST(UniverseGolly, WeReadWhatGollyWritesWhereGollyPutsIt)
{
    Bgolly golly;
    if (golly.Missing())
        GTEST_SKIP() << "bgolly not installed";
    // bgolly's own output after 30 generations carries no position: centred
    // on its header when read again.
    const std::string start = "x = 3, y = 3, rule = B3/S23:P41,31\nbo$2bo$3o!\n";
    const std::string bgollySaved = golly.Run(start, 30);
    ASSERT_NE(bgollySaved.find(":P41,31"), std::string::npos) << bgollySaved;

    const std::string texts[] = {
        bgollySaved,
        // As Golly's Save writes it: "#CXRLE" with the generation, comments, the header.
        "#CXRLE Pos=-7,3 Gen=120\n#C saved by Golly\nx = 5, y = 4, rule = B3/S23:T20,16\n$2bo$3bo$b3o!\n",
        // Partly beyond the grid: those cells are left out.
        "#CXRLE Pos=8,-9\nx = 4, y = 3, rule = B3/S23:P20,16\n4o$4o$4o!\n",
        // A header larger than the grid: the grid's top-left corner.
        "x = 30, y = 2, rule = B3/S23:P20,16\n2o$o18bo!\n",
        // Odd header, odd grid.
        "x = 5, y = 3, rule = B3/S23:T21,15\nobo$3b2o$5o!\n",
        "x = 6, y = 2, rule = B3/S23:P21,15\n6o$bo!\n",
        // Golly's macrocell, its root square centred on 0 0.
        "[M2] (golly 3.3)\n#R B3/S23:P41,31\n$$$$$$*$.*$\n.......*$\n**$\n4 0 1 2 3\n",
        golly.Run("x = 150, y = 61, rule = B3/S23:T200,100\n3o146bo$60$149bo!\n", 0, "out.mc"),
        golly.Run("#CXRLE Pos=-90,20\nx = 3, y = 3, rule = B3/S23:P181,71\nbo$2bo$3o!\n", 20, "out.mc"),
    };
    for (const std::string &text : texts) {
        SCOPED_TRACE(text);
        const UniverseReadResult header = ReadUniverseHeader(text, UINT64_MAX);
        ASSERT_TRUE(header.Ok());
        const int cols = static_cast<int>(header.Grid.Width), rows = static_cast<int>(header.Grid.Height);
        const std::vector<Cells> gollyCells = golly.Load(text, cols, rows);
        ASSERT_EQ(gollyCells.size(), 1u);
        TLifeField field;
        const UniverseReadResult r = Read(text, field);
        EXPECT_EQ(LiveCells(field), gollyCells[0]);
        EXPECT_EQ(r.Population, gollyCells[0].size());
        const auto p = ReadTextPattern(text, {.AcceptNonTotalistic = true});
        ASSERT_TRUE(p.Pattern);
        EXPECT_EQ(r.Population + r.CellsOutside, p.Pattern->Cells.size());
    }
}
