// SPDX-License-Identifier: GPL-3.0-or-later
// The torus: a field whose opposite edges are neighbours, and the plane: a
// field with dead cells beyond its edge. The field object runs them through
// every path that makes generations (the run's single step, the batch of
// jorlife-run, the go-to loop, ComputeNextPlane and its commit), and bgolly
// runs the same cells on its bounded grid of the field's size (":Tcols,rows",
// ":Pcols,rows"); the two are compared cell by cell.
#include "core/engine/LifeField.h"
#include "core/formats/PatternText.h"
#include "core/formats/RuleText.h"
#include "tests/core/BgollyRun.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace Life;
using JorTest::GollyCells;

namespace {

struct TempDir {
    fs::path path = fs::temp_directory_path() / ("jorlife-torus-" + std::to_string(::getpid()));
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
};

TLifeField Torus(int cols, int rows, const std::string &rule, bool ownRules = false,
                 FieldEdges edges = FieldEdges::Torus)
{
    TLifeField f;
    f.SetUpFieldSize(static_cast<std::uint16_t>(cols), static_cast<std::uint16_t>(rows));
    f.SetEdges(edges);
    f.SetRule(ReadLifeRule(rule).Rule->Rule);
    f.SetOwnRules(ownRules);
    return f;
}

void Soup(TLifeField &f, unsigned seed, int percent)
{
    std::mt19937 rng(seed);
    for (int r = 0; r < f.FieldRows; ++r)
        for (int c = 0; c < f.FieldCols; ++c)
            if (static_cast<int>(rng() % 100) < percent)
                f.SetCell(r, c, 1);
}

void Glider(TLifeField &f, int row, int col)
{
    for (auto [dr, dc] : {std::pair{0, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}})
        f.SetCell((row + dr) % f.FieldRows, (col + dc) % f.FieldCols, 1);
}

// The visible cells, (column, row). A torus or a plane has no margin: a
// live cell anywhere else in the plane fails the test.
GollyCells Cells(const TLifeField &f)
{
    GollyCells cells;
    for (int r = 0; r < f.FieldRows; ++r)
        for (int c = 0; c < f.FieldCols; ++c)
            if (f.GetCell(r, c))
                cells.insert({c, r});
    std::size_t all = 0;
    for (std::uint8_t b : f.CurrentPlane)
        all += static_cast<std::size_t>(std::popcount(b));
    EXPECT_EQ(all, cells.size()) << "live cells outside the visible field of a torus or a plane";
    return cells;
}

// bgolly's cells of the same torus or plane after each checkpoint's
// generations. A rule that births on 0 goes to Larger than Life (QuickLife
// shows such a rule's background complemented), written in its notation.
std::vector<GollyCells> GollyTorus(const std::string &bgolly, const TLifeField &f, const std::vector<int> &checkpoints,
                                   const fs::path &dir, const std::string &largerThanLife = {})
{
    const bool torus = f.Edges() == FieldEdges::Torus;
    const int w = f.FieldCols, h = f.FieldRows;
    TextPattern p;
    for (const auto &[x, y] : Cells(f))
        p.Cells.push_back({y, x});
    std::sort(p.Cells.begin(), p.Cells.end());
    p.Width = w;
    p.Height = h;
    LifeRule rule;
    rule.Rule = f.Rule().Table;
    rule.Grid = GridSuffix{torus, static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h)};
    const std::string grid = (torus ? ":T" : ":P") + std::to_string(w) + "," + std::to_string(h);
    std::ofstream(dir / "start.rle") << (largerThanLife.empty() ? WriteRle(p, rule) : WriteRle(p, largerThanLife + grid));
    JorTest::WriteGridScript(dir / "script.txt", dir / "start.rle", w, h, checkpoints);
    return JorTest::RunBgollyScript(bgolly, largerThanLife.empty() ? "QuickLife" : "Larger than Life",
                                    dir / "script.txt");
}

enum class Path { Step, Batch, GoTo, Compute };

// The field after `generations` more generations along one path; an end
// (died, static) leaves it as it is, as bgolly's torus then stays.
void Advance(TLifeField &f, Path path, int generations)
{
    if (generations <= 0)
        return;
    switch (path) {
    case Path::Step:
        for (int i = 0; i < generations; ++i)
            if (f.StepGeneration(GenerationOrder::Timer) != GenerationEnd::Running)
                break;
        break;
    case Path::Batch:
        f.BeginBatch();
        for (int i = 0; i < generations; ++i)
            if (f.RunGeneration(GenerationOrder::Next, &f.Generation) != GenerationEnd::Running)
                break;
        f.EndBatch();
        break;
    case Path::GoTo:
        f.RunGenerations(static_cast<std::uint32_t>(generations));
        break;
    case Path::Compute:
        for (int i = 0; i < generations; ++i) {
            f.ComputeNextPlane();
            f.CommitGeneration();
        }
        break;
    }
}

// Every path against bgolly's grid, a torus or a plane.
void RunsAsBgollyOnItsGrid(FieldEdges edges)
{
    const std::string bgolly = JorTest::FindBgolly();
    if (bgolly.empty())
        GTEST_SKIP() << "bgolly not installed";
    TempDir dir;
    struct Case {
        int cols, rows;
        const char *rule;
        int percent;
        const char *largerThanLife = "";  // the rule for Larger than Life, for birth on 0
    };
    // Odd sizes across words (64 cells) and tiles (1,024 bits of the plane),
    // a field three cells high, and a sparse soup on a larger field so that
    // most tiles rest while the edges change.
    const Case cases[] = {
        {20, 20, "B3/S23", 35},    {37, 23, "B36/S23", 40},   {64, 3, "B3/S23", 50},
        {65, 130, "B2-a/S12", 30}, {130, 65, "B3/S23", 40},   {37, 23, "B37/S2-i34q", 45},
        {211, 97, "B3/S23", 3},    {1, 40, "B1/S012", 30},    {41, 1, "B2/S", 30},
        {33, 21, "B0/S8", 40, "R1,C0,M1,S9..9,B0..0,NM"},
        {30, 30, "B0123/S012345678", 50, "R1,C0,M1,S1..9,B0..3,NM"},
    };
    const std::vector<int> checkpoints = {1, 2, 5, 17, 64, 150};
    unsigned seed = 7;
    for (const Case &c : cases) {
        // A rule with 0 in a set needs "Make your own rules" (a plane has
        // cells without a live neighbour, which Conway mode skips).
        const std::string rule = c.rule;
        TLifeField start = Torus(c.cols, c.rows, c.rule, rule.starts_with("B0") || rule.find("/S0") != std::string::npos, edges);
        Soup(start, seed++, c.percent);
        const std::string what = std::to_string(c.cols) + "x" + std::to_string(c.rows) + " " + c.rule;
        const std::vector<GollyCells> golly = GollyTorus(bgolly, start, checkpoints, dir.path, c.largerThanLife);
        ASSERT_EQ(golly.size(), checkpoints.size()) << what;
        for (Path path : {Path::Step, Path::Batch, Path::GoTo, Path::Compute}) {
            TLifeField f = start;
            int done = 0;
            for (std::size_t k = 0; k < checkpoints.size(); ++k) {
                Advance(f, path, checkpoints[k] - done);
                done = checkpoints[k];
                ASSERT_EQ(Cells(f), golly[k]) << what << ", path " << static_cast<int>(path) << ", generation "
                                              << checkpoints[k];
            }
        }
    }
}

TEST(Torus, RunsAsBgollyOnItsTorus) { RunsAsBgollyOnItsGrid(FieldEdges::Torus); }

TEST(Plane, RunsAsBgollyOnItsPlane) { RunsAsBgollyOnItsGrid(FieldEdges::Plane); }

// Golly's bounded plane: a glider that meets the edge of :P20,20 ends as a
// block, where the classic field's margin lets it leave and die.
TEST(Plane, GliderBecomesABlockAtTheEdge)
{
    for (Path path : {Path::Step, Path::Batch, Path::GoTo, Path::Compute}) {
        TLifeField f = Torus(20, 20, "B3/S23", false, FieldEdges::Plane);
        Glider(f, 9, 9);
        Advance(f, path, 200);
        EXPECT_EQ(Cells(f), (GollyCells{{18, 18}, {18, 19}, {19, 18}, {19, 19}})) << static_cast<int>(path);
    }
    TLifeField f = Torus(20, 20, "B3/S23", false, FieldEdges::Plane);
    Glider(f, 9, 9);
    EXPECT_EQ(f.RunGenerations(1000).end, GoToEnd::Static);
    // Cells written beyond the edge are no part of the plane.
    TLifeField m = Torus(10, 10, "B3/S23", false, FieldEdges::Plane);
    for (int c : {3, 4, 5})
        m.SetCell(-1, c, 1);
    EXPECT_EQ(m.StepGeneration(GenerationOrder::Next), GenerationEnd::Died);
}

TEST(Torus, GliderComesBackAfterFourTimesTheWidth)
{
    // Across every edge and corner; on the larger fields most tiles are
    // empty and rest, so the wrapped neighbours must wake them.
    for (int w : {5, 20, 64, 150}) {
        for (Path path : {Path::Step, Path::Batch, Path::GoTo}) {
            TLifeField f = Torus(w, w, "B3/S23");
            Glider(f, w - 2, w - 1);
            const GollyCells start = Cells(f);
            Advance(f, path, 2 * w);
            EXPECT_NE(Cells(f), start) << w;
            EXPECT_EQ(Cells(f).size(), 5u) << w;
            Advance(f, path, 2 * w);
            EXPECT_EQ(Cells(f), start) << "width " << w << ", path " << static_cast<int>(path);
        }
    }
    // The go-to loop finds the period and skips whole ones.
    TLifeField f = Torus(12, 12, "B3/S23");
    Glider(f, 3, 4);
    const GollyCells start = Cells(f);
    const GoToResult r = f.RunGenerations(48 * 1000);
    EXPECT_EQ(r.end, GoToEnd::Finished);
    EXPECT_EQ(r.committed, 48000u);
    EXPECT_GE(r.repeatsChecked, 1u);
    EXPECT_EQ(Cells(f), start);
}

TEST(Torus, EndsAndTheMarginAreThoseOfATorus)
{
    // A block across the corner is still on a torus; on the classic field
    // its four cells are apart and die.
    TLifeField f = Torus(9, 7, "B3/S23");
    for (auto [r, c] : {std::pair{0, 0}, {0, 8}, {6, 0}, {6, 8}})
        f.SetCell(r, c, 1);
    TLifeField classic = f;
    classic.SetWrap(false);
    EXPECT_EQ(f.StepGeneration(GenerationOrder::Timer), GenerationEnd::Static);
    EXPECT_EQ(f.RunGenerations(100).end, GoToEnd::Static);
    EXPECT_EQ(Cells(f).size(), 4u);
    EXPECT_EQ(classic.StepGeneration(GenerationOrder::Timer), GenerationEnd::Running);
    EXPECT_EQ(classic.StepGeneration(GenerationOrder::Timer), GenerationEnd::Died);

    // A blinker across the left edge: period 2, never static.
    TLifeField b = Torus(10, 10, "B3/S23");
    for (int c : {9, 0, 1})
        b.SetCell(5, c, 1);
    const GollyCells phase = Cells(b);
    EXPECT_EQ(b.StepGeneration(GenerationOrder::Next), GenerationEnd::Running);
    EXPECT_EQ(Cells(b), (GollyCells{{0, 4}, {0, 5}, {0, 6}}));
    const GoToResult r = b.RunGenerations(1000001);
    EXPECT_EQ(r.end, GoToEnd::Finished);
    EXPECT_EQ(Cells(b), phase);

    // Cells written outside the visible field are no part of a torus, and
    // the margin's clean-up has nothing to do.
    TLifeField m = Torus(10, 10, "B3/S23");
    m.SetCell(-2, 3, 1);
    m.SetCell(4, 11, 1);
    EXPECT_EQ(m.StepGeneration(GenerationOrder::Next), GenerationEnd::Died);
    TLifeField d = Torus(10, 10, "B3/S23");
    Glider(d, 0, 0);
    const Matr before = d.CurrentPlane;
    d.DropOffFieldCells();
    EXPECT_EQ(d.CurrentPlane, before);
}

TEST(Torus, EditsAndSwitchesBetweenStepsAreTaken)
{
    // A field edited between steps (at its edges, where the step keeps its
    // own copies of the far side), or switched between torus and classic,
    // runs on as a fresh field with the same cells does.
    TLifeField f = Torus(70, 45, "B3/S23");
    Soup(f, 99, 30);
    std::mt19937 rng(5);
    for (int round = 0; round < 40; ++round) {
        const int steps = static_cast<int>(rng() % 4);
        Advance(f, round % 2 ? Path::Step : Path::Batch, steps);
        for (int k = 0; k < 6; ++k) {
            const int edge = static_cast<int>(rng() % 4);
            const int r = edge == 0 ? 0 : edge == 1 ? f.FieldRows - 1 : static_cast<int>(rng() % f.FieldRows);
            const int c = edge == 2 ? 0 : edge == 3 ? f.FieldCols - 1 : static_cast<int>(rng() % f.FieldCols);
            f.SetCell(r, c, static_cast<std::uint8_t>(rng() % 2));
        }
        if (round % 10 == 9)
            f.SetEdges(f.Wrap ? FieldEdges::Plane : f.DeadBeyondEdge ? FieldEdges::Margin : FieldEdges::Torus);
        TLifeField fresh;
        fresh.SetUpFieldSize(f.FieldCols, f.FieldRows);
        fresh.SetEdges(f.Edges());
        fresh.SetRule(f.Rule());
        fresh.CurrentPlane = f.CurrentPlane;
        for (TLifeField *x : {&f, &fresh})
            Advance(*x, Path::Step, 3);
        ASSERT_EQ(f.CurrentPlane, fresh.CurrentPlane) << "round " << round;
    }
}

TEST(Torus, MemoryNeedCoversWhatTheFieldHolds)
{
    for (auto [cols, rows] : {std::pair{92, 70}, {910, 515}, {3000, 41}, {37, 2500}}) {
        for (FieldEdges edges : {FieldEdges::Margin, FieldEdges::Torus, FieldEdges::Plane}) {
            TLifeField f;
            f.SetUpFieldSize(static_cast<std::uint16_t>(cols), static_cast<std::uint16_t>(rows));
            f.SetEdges(edges);
            Soup(f, 3, 20);
            std::uint64_t most = 0;
            TGoToPoll poll;
            poll.Progress = [&](std::uint32_t) { most = std::max(most, f.AllocatedBytes()); };
            f.RunGenerations(40, poll);
            f.StepGeneration(GenerationOrder::Timer);
            most = std::max(most, f.AllocatedBytes());
            const std::uint64_t need = TLifeField::MemoryNeed(cols, rows);
            EXPECT_GE(need, most) << cols << "x" << rows;
            // Truthful, not a guess: within the go-to loop's copy of the
            // plane and a little scratch of what it holds.
            EXPECT_LE(need, most + f.PlaneBytes + (256u << 10)) << cols << "x" << rows;
        }
    }
}

} // namespace
