// SPDX-License-Identifier: GPL-3.0-or-later
// The bounded field seen through the universe interface: cells by position
// on a plane with its margin and on a torus, the rule it takes and refuses,
// steps that end as the field's own generations end, and a picture at a
// scale.
#include "core/engine/FieldUniverse.h"
#include "core/formats/RuleText.h"
#include "tests/support/Patterns.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

using namespace Life;

namespace {

std::unique_ptr<TFieldUniverse> Universe(int cols, int rows, bool wrap = false)
{
    auto field = std::make_unique<TLifeField>();
    field->SetUpFieldSize(static_cast<std::uint16_t>(cols), static_cast<std::uint16_t>(rows));
    field->SetWrap(wrap);
    return std::make_unique<TFieldUniverse>(std::move(field));
}

// (x, y) of each live cell the interface lists.
std::set<std::pair<std::int64_t, std::int64_t>> Listed(const TUniverse &u, const TCellRect &area)
{
    std::set<std::pair<std::int64_t, std::int64_t>> cells;
    u.ForEachCell(area, [&](std::int64_t x, std::int64_t y, int state) {
        EXPECT_EQ(state, 1);
        cells.insert({x, y});
    });
    return cells;
}

void Put(TUniverse &u, const JorTest::Cells &cells, int dRow, int dCol)
{
    for (auto [row, col] : cells)
        u.SetCell(col + dCol, row + dRow, 1);
}

} // namespace

TEST(FieldUniverse, CellsReachTheMarginOfAPlaneAndNoFurther)
{
    auto u = Universe(20, 10);
    EXPECT_TRUE(u->Bounded());
    EXPECT_EQ(u->Bounds(), (TCellRect{0, 0, 20, 10}));
    EXPECT_FALSE(u->BoundingBox());
    u->SetCell(0, 0, 1);
    u->SetCell(-4, -4, 1);   // the margin's corners
    u->SetCell(27, 17, 1);
    u->SetCell(-5, 3, 1);    // beyond it: ignored
    u->SetCell(3, 18, 1);
    u->SetCell(5, 5, 2);     // a state the field has not
    EXPECT_EQ(u->Population(), 3u);
    EXPECT_EQ(u->GetCell(-4, -4), 1);
    EXPECT_EQ(u->GetCell(-5, 3), 0);
    EXPECT_EQ(u->BoundingBox(), (TCellRect{-4, -4, 32, 22}));
    EXPECT_EQ(Listed(*u, {-100, -100, 200, 200}),
              (std::set<std::pair<std::int64_t, std::int64_t>>{{-4, -4}, {0, 0}, {27, 17}}));
    EXPECT_EQ(Listed(*u, {0, 0, 20, 10}), (std::set<std::pair<std::int64_t, std::int64_t>>{{0, 0}}));
    // The field's own cells are the universe's: (row, column) is (y, x).
    EXPECT_EQ(u->Field().GetCell(17, 27), 1);

    auto torus = Universe(20, 10, true);
    torus->SetCell(-1, -1, 1);
    torus->SetCell(19, 9, 1);
    EXPECT_EQ(torus->Population(), 1u);
    EXPECT_EQ(torus->GetCell(-1, -1), 0);
    u->Clear();
    EXPECT_EQ(u->Population(), 0u);
}

// Many generations in one call make the same cells as the field's own
// single steps, and end where those end.
TEST(FieldUniverse, StepMatchesTheFieldsSingleStepsAndItsEnds)
{
    for (bool wrap : {false, true}) {
        auto u = Universe(64, 48, wrap);
        std::mt19937 rng(7);
        for (int y = 10; y < 30; ++y)
            for (int x = 10; x < 40; ++x)
                u->SetCell(x, y, rng() % 3 == 0);
        TLifeField stepped = u->Field();
        const TStepResult r = u->Step(40);
        EXPECT_EQ(r.End, StepEnd::Finished);
        EXPECT_EQ(r.Done, 40u);
        for (int g = 0; g < 40; ++g)
            ASSERT_EQ(stepped.StepGeneration(GenerationOrder::Next), GenerationEnd::Running);
        EXPECT_EQ(u->Field().CurrentPlane, stepped.CurrentPlane) << (wrap ? "torus" : "plane");
        EXPECT_EQ(u->Generation(), 41);
    }

    auto block = Universe(10, 10);
    Put(*block, {{2, 2}, {2, 3}, {3, 2}, {3, 3}}, 0, 0);
    EXPECT_EQ(block->Step(5).End, StepEnd::Static);
    EXPECT_EQ(block->Generation(), 1);

    auto single = Universe(10, 10);
    single->SetCell(4, 4, 1);
    const TStepResult died = single->Step(5);
    EXPECT_EQ(died.End, StepEnd::Died);
    EXPECT_EQ(died.Done, 1u);
}

TEST(FieldUniverse, ALongStepReportsAndStopsWhenAsked)
{
    auto u = Universe(40, 40, true);
    Put(*u, JorTest::PatternCells(JorTest::GliderRows), 5, 5);   // for ever on a torus
    std::vector<std::uint64_t> reported;
    const TStepResult r = u->Step(100000, {[&](std::uint64_t done) { reported.push_back(done); },
                                           [&] { return reported.size() == 3; }});
    EXPECT_EQ(r.End, StepEnd::Cancelled);
    ASSERT_EQ(reported.size(), 3u);
    EXPECT_EQ(r.Done, reported.back());
    EXPECT_EQ(u->Generation(), 1 + std::int64_t(r.Done));
    EXPECT_EQ(u->Population(), 5u);
}

TEST(FieldUniverse, TakesTheRulesTheFieldRunsAndRefusesTheOthers)
{
    auto u = Universe(30, 30);
    const TRule highLife = *ReadRule("B36/S23").Rule;
    EXPECT_TRUE(u->SetRule(highLife));
    EXPECT_EQ(u->Rule(), highLife);
    EXPECT_EQ(u->Field().Rule(), highLife);
    TRule generations = highLife;
    generations.Family = RuleFamily::Generations;
    generations.States = 3;
    EXPECT_FALSE(u->SetRule(generations));
    EXPECT_EQ(u->Rule(), highLife);

    // The replicator of HighLife grows where Conway's rule would not.
    Put(*u, {{0, 2}, {0, 3}, {0, 4}, {1, 1}, {1, 4}, {2, 0}, {2, 4}, {3, 0}, {3, 3}, {4, 0}, {4, 1}, {4, 2}}, 12, 12);
    auto conway = u->Clone();
    ASSERT_TRUE(conway->SetRule(TRule::Conway()));
    u->Step(12);
    conway->Step(12);
    EXPECT_NE(u->Population(), conway->Population());
    EXPECT_EQ(u->Rule(), highLife);   // the clone is a universe of its own
}

TEST(FieldUniverse, RenderShowsEachBlockThatHoldsACell)
{
    auto u = Universe(16, 8);
    u->SetCell(0, 0, 1);
    u->SetCell(5, 2, 1);
    u->SetCell(15, 7, 1);
    std::vector<std::uint8_t> pixels;
    u->Render({0, 0, 16, 8}, 0, pixels);
    ASSERT_EQ(pixels.size(), 128u);
    EXPECT_EQ(pixels[0], 1);
    EXPECT_EQ(pixels[2 * 16 + 5], 1);
    EXPECT_EQ(pixels[7 * 16 + 15], 1);
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 1), 3);

    u->Render({0, 0, 16, 8}, 2, pixels);   // 4 x 4 blocks: a 4 x 2 picture
    EXPECT_EQ(pixels, (std::vector<std::uint8_t>{1, 1, 0, 0, 0, 0, 0, 1}));
    u->Render({4, 2, 4, 4}, 1, pixels);    // a window into the field
    EXPECT_EQ(pixels, (std::vector<std::uint8_t>{1, 0, 0, 0}));
}
