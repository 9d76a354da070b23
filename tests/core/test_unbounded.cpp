// SPDX-License-Identifier: GPL-3.0-or-later
// The unbounded universe: its two algorithms against each other and against
// the bounded field (a pattern far from the field's edges), garbage
// collection under a small memory limit, the far corners of the 64-bit
// plane, the picture from the tree, and the rules it refuses.
#include "core/engine/LifeField.h"
#include "core/engine/UnboundedUniverse.h"
#include "core/formats/RuleText.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <set>
#include <utility>

using namespace Life;

namespace {

using Cells = std::set<std::pair<std::int64_t, std::int64_t>>;

Cells CellsOf(const TUniverse &u)
{
    Cells cells;
    const auto box = u.BoundingBox();
    if (box)
        u.ForEachCell(*box, [&](std::int64_t x, std::int64_t y, int) { cells.insert({x, y}); });
    return cells;
}

TRule RuleOf(const char *text)
{
    const TRuleReadResult r = ReadRule(text);
    EXPECT_TRUE(r.Rule) << text;
    return r.Rule ? *r.Rule : TRule{};
}

void Soup(TUniverse &u, std::int64_t x0, std::int64_t y0, int side, unsigned seed, double density = 0.4)
{
    std::mt19937 rng(seed);
    std::bernoulli_distribution alive(density);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (alive(rng))
                u.SetCell(x0 + x, y0 + y, 1);
}

void Place(TUniverse &u, const Cells &cells, std::int64_t dx = 0, std::int64_t dy = 0)
{
    for (const auto &[x, y] : cells)
        u.SetCell(x + dx, y + dy, 1);
}

const char *const Rules[] = {"B3/S23", "B36/S23", "B3678/S34678", "B35678/S5678", "B368/S245",
                             "B2-a/S12", "B3/S2-i34q", "B2ce3-ir/S1e2-a3", "B34/S34", "B3/S012345678"};

} // namespace

// Tiles, HashLife stepping one by one and HashLife jumping agree with the
// bounded field on a soup that never comes near the field's edge.
TEST(Unbounded, AlgorithmsAgreeWithTheBoundedField)
{
    constexpr int Side = 1200, Gens = 256, Every = 32;
    for (const char *text : Rules) {
        SCOPED_TRACE(text);
        const TRule rule = RuleOf(text);
        TUnboundedUniverse tiles, single, jumps;
        for (TUnboundedUniverse *u : {&tiles, &single, &jumps}) {
            ASSERT_TRUE(u->SetRule(rule));
            Soup(*u, -12, -12, 24, 7);
        }
        tiles.SetAlgorithm(UnboundedAlgorithm::Tiles);
        single.SetAlgorithm(UnboundedAlgorithm::HashLife);
        TLifeField field;
        field.SetUpFieldSize(Side, Side);
        field.SetRule(rule.Table);
        field.SetOwnRules(true);
        for (const auto &[x, y] : CellsOf(tiles))
            field.SetCell(static_cast<std::int32_t>(y + Side / 2), static_cast<std::int32_t>(x + Side / 2), 1);
        for (int g = 1; g <= Gens; ++g) {
            field.StepGeneration(GenerationOrder::Next);
            tiles.Step(1);
            single.Step(1);
            if (g % Every)
                continue;
            jumps.Step(Every);
            const Cells expected = CellsOf(tiles);
            ASSERT_EQ(CellsOf(single), expected) << "generation " << g;
            ASSERT_EQ(CellsOf(jumps), expected) << "generation " << g;
            EXPECT_EQ(jumps.Population(), expected.size());
            Cells bounded;
            for (int r = -4; r < Side + 8; ++r)
                for (int c = -4; c < Side + 8; ++c)
                    if (field.GetCell(r, c))
                        bounded.insert({c - Side / 2, r - Side / 2});
            ASSERT_EQ(bounded, expected) << "generation " << g;
            EXPECT_EQ(tiles.Generation(), jumps.Generation());
        }
    }
}

// Sparse debris over many tiles: objects meet the edges of tiles and of
// the bands the tiles step by, where only part of a tile is computed.
TEST(Unbounded, TilesAgreeWithHashLifeOnSparseDebris)
{
    for (const char *text : {"B3/S23", "B36/S23", "B2-a/S12"}) {
        SCOPED_TRACE(text);
        TUnboundedUniverse tiles, tree;
        for (TUnboundedUniverse *u : {&tiles, &tree}) {
            ASSERT_TRUE(u->SetRule(RuleOf(text)));
            for (int i = 0; i < 40; ++i)
                Soup(*u, -200 + 37 * (i % 8), -150 + 41 * (i / 8), 6, 100 + i, 0.5);
            // Gliders in the four diagonal directions, each crossing the
            // corner of a tile, at a few offsets from it.
            for (int i = 0; i < 16; ++i) {
                const int sx = i & 1 ? 1 : -1, sy = i & 2 ? 1 : -1;
                const std::int64_t cx = 128 * (i + 1) - sx * 20 + (i / 4), cy = -64 * 6 - sy * 20 + (i / 8);
                for (const auto &[x, y] : Cells{{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}})
                    u->SetCell(cx + sx * (x - 1), cy + sy * (y - 1), 1);
            }
        }
        tiles.SetAlgorithm(UnboundedAlgorithm::Tiles);
        tree.SetAlgorithm(UnboundedAlgorithm::HashLife);
        for (int g = 1; g <= 300; ++g) {
            tiles.Step(1);
            if (g % 10 == 0) {
                tree.Step(10);
                ASSERT_EQ(CellsOf(tiles), CellsOf(tree)) << "generation " << g;
            }
        }
    }
}

// Long jumps against many single steps, with the cells moving between the
// algorithms as the requests change, and a period found again far ahead.
TEST(Unbounded, JumpsEqualSingleStepsAndPeriodsHold)
{
    TUnboundedUniverse a, b;
    for (TUnboundedUniverse *u : {&a, &b})
        Soup(*u, 100, -40, 48, 11, 0.5);
    // Auto: steps of one by tiles, then jumps by HashLife, then back.
    for (std::uint64_t n : {1ull, 1ull, 1000ull, 3ull, 1ull, 777ull, 1ull}) {
        b.Step(n);
        for (std::uint64_t i = 0; i < n; ++i)
            a.Step(1);
        ASSERT_EQ(CellsOf(a), CellsOf(b)) << "generation " << a.Generation();
    }
    EXPECT_FALSE(b.InHashLife());
    EXPECT_EQ(a.Generation(), b.Generation());

    // A glider gun's population at a far generation follows from its period.
    TUnboundedUniverse gun;
    const char *rows[] = {"........................O", "......................O.O",
                          "............OO......OO............OO", "...........O...O....OO............OO",
                          "OO........O.....O...OO", "OO........O...O.OO....O.O", "..........O.....O.......O",
                          "...........O...O", "............OO"};
    for (int y = 0; y < 9; ++y)
        for (int x = 0; rows[y][x]; ++x)
            if (rows[y][x] == 'O')
                gun.SetCell(x, y, 1);
    gun.Step(1'000'000'000'000ull);
    // 36 cells of gun and 5 per glider, one glider each 30 generations;
    // at 10^12 the newest glider is mid-shape, so compare with a step of
    // 30 (one more glider exactly).
    const std::uint64_t p = gun.Population();
    gun.Step(30);
    EXPECT_EQ(gun.Population(), p + 5);
    EXPECT_EQ(gun.Generation(), 1 + 1'000'000'000'030ll);
}

// Garbage collection under a small limit leaves the same populations.
TEST(Unbounded, GarbageCollectionKeepsTheResults)
{
    TUnboundedUniverse free, tight;
    ASSERT_TRUE(tight.SetMemoryLimit(1 << 20));
    for (TUnboundedUniverse *u : {&free, &tight}) {
        u->SetAlgorithm(UnboundedAlgorithm::HashLife);
        Soup(*u, 0, 0, 64, 3, 0.5);
    }
    for (int i = 0; i < 12; ++i) {
        free.Step(512);
        tight.Step(512);
        ASSERT_EQ(tight.Population(), free.Population()) << "step " << i;
    }
    EXPECT_GT(tight.Collections(), 0u);
    EXPECT_EQ(CellsOf(tight), CellsOf(free));
    // More than the machine has is refused.
    EXPECT_FALSE(tight.SetMemoryLimit(std::numeric_limits<std::uint64_t>::max()));
    EXPECT_EQ(tight.MemoryLimit(), 1u << 20);
}

// The far corners: cells are kept, read and stepped there as anywhere.
TEST(Unbounded, FarCornersOfThe64BitPlane)
{
    constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t Min = std::numeric_limits<std::int64_t>::min();
    const Cells glider = {{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
    // Gliders heading away from each corner keep within the plane for 40
    // generations when they start 20 cells inside it.
    const std::pair<std::int64_t, std::int64_t> corners[] = {{Min + 20, Min + 20}, {Max - 20, Max - 20},
                                                             {Min + 20, Max - 20}, {Max - 20, Min + 20}};
    for (auto algorithm : {UnboundedAlgorithm::Tiles, UnboundedAlgorithm::HashLife}) {
        TUnboundedUniverse origin;
        origin.SetAlgorithm(algorithm);
        Place(origin, glider);
        origin.Step(40);
        const Cells expected = CellsOf(origin);
        for (const auto &[cx, cy] : corners) {
            SCOPED_TRACE(testing::Message() << cx << "," << cy);
            TUnboundedUniverse u;
            u.SetAlgorithm(algorithm);
            Place(u, glider, cx, cy);
            EXPECT_EQ(u.GetCell(cx + 1, cy), 1);
            EXPECT_EQ(u.GetCell(cx, cy), 0);
            u.Step(40);
            Cells moved;
            for (const auto &[x, y] : CellsOf(u))
                moved.insert({x - cx, y - cy});
            EXPECT_EQ(moved, expected);
        }
        // Cells at opposite corners at once: a bounding box wider than 2^63.
        TUnboundedUniverse both;
        both.SetAlgorithm(algorithm);
        both.SetCell(Min, Min, 1);
        both.SetCell(Max, Max, 1);
        EXPECT_EQ(both.GetCell(Max, Max), 1);
        EXPECT_EQ(both.GetCell(Min, Min), 1);
        EXPECT_EQ(both.Population(), 2u);
        const auto box = both.BoundingBox();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->X, Min);
        EXPECT_EQ(box->Width, Max);
        both.Step(1);
        EXPECT_EQ(both.Population(), 0u);
    }
}

// The picture at 1:2^k lights exactly the blocks that hold a cell, for any
// alignment of the area, from tiles and from the tree.
TEST(Unbounded, RenderLightsTheBlocksWithCells)
{
    for (auto algorithm : {UnboundedAlgorithm::Tiles, UnboundedAlgorithm::HashLife}) {
        TUnboundedUniverse u;
        Soup(u, -300, -200, 500, 5, 0.002);
        u.SetAlgorithm(algorithm);
        const Cells cells = CellsOf(u);
        for (int shift : {0, 1, 3, 4, 7}) {
            for (const TCellRect area : {TCellRect{-256, -256, 512, 512}, TCellRect{-301, -77, 389, 260}}) {
                std::vector<std::uint8_t> pixels;
                u.Render(area, shift, pixels);
                const std::int64_t pw = area.Width >> shift, ph = area.Height >> shift;
                ASSERT_EQ(pixels.size(), static_cast<std::size_t>(pw * ph));
                std::vector<std::uint8_t> expected(pixels.size(), 0);
                for (const auto &[x, y] : cells) {
                    const std::int64_t px = (x - area.X) >> shift, py = (y - area.Y) >> shift;
                    if (x >= area.X && y >= area.Y && px < pw && py < ph)
                        expected[static_cast<std::size_t>(py * pw + px)] = 1;
                }
                EXPECT_EQ(pixels, expected) << "shift " << shift << " area " << area.X << "," << area.Y;
            }
        }
    }
}

TEST(Unbounded, EditingAndRules)
{
    TUnboundedUniverse u;
    Soup(u, 0, 0, 40, 9, 0.5);
    const std::uint64_t before = u.Population();
    std::uint64_t inside = 0;
    u.ForEachCell({10, 10, 5, 5}, [&](std::int64_t, std::int64_t, int) { ++inside; });
    u.ClearRect({10, 10, 5, 5});
    EXPECT_EQ(u.Population(), before - inside);
    // Cells in rows from the top, left to right.
    std::pair<std::int64_t, std::int64_t> last{std::numeric_limits<std::int64_t>::min(), 0};
    bool ordered = true;
    u.ForEachCell(*u.BoundingBox(), [&](std::int64_t x, std::int64_t y, int) {
        ordered = ordered && std::make_pair(y, x) > last;
        last = {y, x};
    });
    EXPECT_TRUE(ordered);
    const auto clone = u.Clone();
    u.Step(100);
    EXPECT_EQ(clone->Population(), before - inside);

    EXPECT_FALSE(u.SetRule(RuleOf("B03/S23")));
    EXPECT_EQ(TUnboundedUniverse::Refusal(RuleOf("B0/S8")), UnboundedRuleRefusal::BirthOnZero);
    EXPECT_FALSE(TUnboundedUniverse::DescribeRefusal(UnboundedRuleRefusal::BirthOnZero, true).empty());
    EXPECT_FALSE(TUnboundedUniverse::DescribeRefusal(UnboundedRuleRefusal::BirthOnZero, false).empty());
    EXPECT_EQ(u.Rule(), TRule::Conway());
    EXPECT_TRUE(u.SetRule(RuleOf("B36/S23")));

    // Single steps find a still life (Static) and an empty plane (Died), and
    // count the generations asked for: nothing changes after them.
    TUnboundedUniverse block;
    Place(block, {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    const TStepResult still = block.Step(20);
    EXPECT_EQ(still.End, StepEnd::Static);
    EXPECT_EQ(still.Done, 20u);
    TUnboundedUniverse lone;
    lone.SetCell(5, 5, 1);
    const TStepResult died = lone.Step(1000);
    EXPECT_EQ(died.End, StepEnd::Died);
    EXPECT_EQ(died.Done, 1000u);

    // Cancelling a jump leaves the universe at the generations done.
    TUnboundedUniverse big;
    Soup(big, 0, 0, 200, 1, 0.5);
    int polls = 0;
    const TStepResult r = big.Step((1ull << 40) + 1, {{}, [&] { return ++polls > 3; }});
    EXPECT_EQ(r.End, StepEnd::Cancelled);
    EXPECT_EQ(big.Generation(), 1 + static_cast<std::int64_t>(r.Done));
}
