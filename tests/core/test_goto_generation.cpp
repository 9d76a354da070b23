// SPDX-License-Identifier: GPL-3.0-or-later
// The go-to-generation loop against the same loop run cell by cell.
#include "LiteralLife.h"
#include "core/engine/LifeField.h"
#include "core/engine/StepKernel.h"

#include <gtest/gtest.h>

using namespace Life;

namespace {

struct Expected {
    GoToEnd end = GoToEnd::Finished;
    std::uint32_t committed = 0;
    std::uint32_t lastProgress = 0;
};

Expected LiteralLoop(LiteralLife::Field &f, std::uint32_t m, std::uint16_t s, std::uint16_t b, bool own)
{
    Expected e;
    for (std::uint32_t i = 1; i <= m; ++i) {
        if (f.Empty()) {
            e.end = GoToEnd::Died;
            return e;
        }
        f.Compute(s, b, own);
        e.lastProgress = i;
        if (f.Equal()) {
            std::fill(f.next.begin(), f.next.end(), 0);
            e.end = GoToEnd::Static;
            return e;
        }
        f.Commit();
        ++e.committed;
        f.DropOff();
    }
    return e;
}

class GoToTest : public ::testing::Test {
protected:
    // Runs the cell-by-cell loop once and the engine's loop with every
    // kernel from the current plane, and compares everything.
    void Compare(std::uint32_t m, const std::string &what)
    {
        const Matr start = field.CurrentPlane;
        LiteralLife::Field oracle = LiteralLife::FromField(field);
        const Expected want = LiteralLoop(oracle, m, field.Rule().SurviveMask(), field.Rule().BirthMask(), field.OwnRulesSelected());
        for (const auto &kernel : StepKernels::AvailableKernels()) {
            ASSERT_TRUE(field.ChooseKernel(kernel.name));
            const std::string where = what + " " + kernel.name;
            field.CurrentPlane = start;
            std::uint32_t last = 0, calls = 0;
            bool increasing = true;
            TGoToPoll poll;
            poll.Progress = [&](std::uint32_t i) {
                increasing &= i > last;
                last = i;
                ++calls;
            };
            const GoToResult got = field.RunGenerations(m, poll);
            EXPECT_EQ(got.end, want.end) << where;
            EXPECT_EQ(got.committed, want.committed) << where;
            EXPECT_EQ(last, want.lastProgress) << where;
            EXPECT_TRUE(increasing) << where;
            EXPECT_LE(calls, 1100u) << where;
            EXPECT_EQ(field.CurrentPlane, oracle.cur) << where;
            EXPECT_TRUE(std::all_of(field.NextPlane.begin(), field.NextPlane.end(), [](auto v) { return v == 0; })) << where;
            EXPECT_EQ(field.Generation, 1) << where;
        }
        field.ChooseKernel("");
    }

    TLifeField field;
};

TEST_F(GoToTest, KnownEnds)
{
    field.SetUpFieldSize(20, 15);
    for (auto [r, c] : {std::pair{5, 4}, {5, 5}, {5, 6}})
        field.SetCell(r, c, 1);
    const Matr start = field.CurrentPlane;
    Compare(20001, "blinker");
    // A million generations of a period-2 field end on the plane they began with.
    const GoToResult million = field.RunGenerations(1000000);
    EXPECT_EQ(million.end, GoToEnd::Finished);
    EXPECT_EQ(million.committed, 1000000u);
    EXPECT_NE(field.CurrentPlane, start);  // 20001 generations before: the vertical phase
    field.RunGenerations(1);
    EXPECT_EQ(field.CurrentPlane, start);

    field.SetUpFieldSize(20, 15);
    for (auto [r, c] : {std::pair{2, 2}, {2, 3}, {3, 2}, {3, 3}})
        field.SetCell(r, c, 1);
    Compare(50, "block");

    field.SetUpFieldSize(20, 15);
    field.SetCell(4, 4, 1);
    Compare(50, "single cell");

    // A glider leaving the field: dropped once it is past the edge strip,
    // after which the field has died.
    field.SetUpFieldSize(40, 30);
    for (auto [r, c] : {std::pair{20, 31}, {21, 32}, {22, 30}, {22, 31}, {22, 32}})
        field.SetCell(r, c, 1);
    Compare(200, "glider leaving");

    // The same with a block in the edge strip: the glider lives on in the
    // margin until the dead ring round the computed region stops it.
    field.SetUpFieldSize(40, 30);
    for (auto [r, c] : {std::pair{20, 31}, {21, 32}, {22, 30}, {22, 31}, {22, 32}, {1, 10}, {1, 11}, {2, 10}, {2, 11}})
        field.SetCell(r, c, 1);
    Compare(200, "glider into the margin");
}

// Random soups settle into still lifes and oscillators of various periods,
// gliders leave and are dropped; the skip must land on the exact plane.
TEST_F(GoToTest, RandomFieldsMatchTheFullLoop)
{
    std::mt19937 rng(2024);
    const std::uint32_t counts[] = {1, 2, 3, 7, 64, 500, 3001, 20000};
    const std::pair<int, int> sizes[] = {{12, 9}, {30, 20}, {61, 7}, {5, 40}};
    for (auto [cols, rows] : sizes) {
        for (std::uint32_t m : counts) {
            field.SetUpFieldSize(static_cast<std::uint16_t>(cols), static_cast<std::uint16_t>(rows));
            LiteralLife::RandomFill(field.CurrentPlane, rng, 30 + static_cast<unsigned>(rng() % 40));
            Compare(m, std::to_string(cols) + "x" + std::to_string(rows) + " m=" + std::to_string(m));
        }
    }
}

// A full-HD field at pitch 10: the soup settles, with gliders dropped and
// debris in the margins, into oscillators whose common period is what the
// skip has to find. The reference is the same loop through the per-step
// operations, which never skip.
TEST_F(GoToTest, SettlingSoupMatchesStepByStep)
{
    field.SetUpFieldSize(182, 103);
    std::mt19937 rng(11);
    for (int r = 0; r < field.FieldRows; ++r)
        for (int c = 0; c < field.FieldCols; ++c)
            field.SetCell(r, c, static_cast<std::uint8_t>(rng() % 2));
    const Matr start = field.CurrentPlane;
    const std::uint32_t m = 30001;
    std::uint32_t committed = 0;
    GoToEnd end = GoToEnd::Finished;
    for (std::uint32_t i = 1; i <= m; ++i) {
        if (field.PlaneEmpty()) {
            end = GoToEnd::Died;
            break;
        }
        field.ComputeNextPlane();
        if (field.PlanesEqual()) {
            std::fill(field.NextPlane.begin(), field.NextPlane.end(), 0);
            end = GoToEnd::Static;
            break;
        }
        field.CommitGeneration();
        ++committed;
        field.DropOffFieldCells();
    }
    const Matr want = field.CurrentPlane;
    ASSERT_EQ(end, GoToEnd::Finished) << "the soup should still be oscillating";
    field.CurrentPlane = start;
    const GoToResult got = field.RunGenerations(m);
    EXPECT_EQ(got.end, end);
    EXPECT_EQ(got.committed, committed);
    EXPECT_EQ(field.CurrentPlane, want);
}

// Every plane made to hash alike: each repeat the search finds is checked
// against the planes, so the loop still ends exactly as the cell-by-cell
// loop does. After a collision the search rests, so a busy field is checked
// at most once in 64 generations, and a field that really repeats is still
// found and skipped through.
TEST_F(GoToTest, HashCollisionsAreCheckedAndRestTheSearch)
{
    field.SetRepeatHashForTest([](std::uint64_t) { return std::uint64_t{42}; });

    field.SetUpFieldSize(60, 45);
    std::mt19937 rng(7);
    LiteralLife::RandomFill(field.CurrentPlane, rng, 35);
    const Matr soup = field.CurrentPlane;
    Compare(640, "busy soup");
    field.CurrentPlane = soup;
    EXPECT_LE(field.RunGenerations(640).repeatsChecked, 640u / 64 + 1);

    field.SetUpFieldSize(20, 15);
    for (auto [r, c] : {std::pair{5, 4}, {5, 5}, {5, 6}})
        field.SetCell(r, c, 1);
    Compare(20001, "blinker");
    const GoToResult million = field.RunGenerations(1000000);
    EXPECT_EQ(million.committed, 1000000u);
    EXPECT_LE(million.repeatsChecked, 3u);
}

// A cancel request stops the loop after the generation it answers: the field
// is left where a loop asked for that many generations would leave it.
TEST_F(GoToTest, CancelStopsWhereTheLoopHadGot)
{
    field.SetUpFieldSize(400, 400);
    for (auto [r, c] : {std::pair{5, 6}, {6, 7}, {7, 5}, {7, 6}, {7, 7}})
        field.SetCell(r, c, 1);
    TLifeField twin = field;
    std::uint32_t last = 0;
    int asked = 0;
    TGoToPoll poll;
    poll.Progress = [&](std::uint32_t i) { last = i; };
    poll.Cancelled = [&] { return ++asked == 2; };
    const GoToResult r = field.RunGenerations(100000, poll);
    EXPECT_EQ(r.end, GoToEnd::Cancelled);
    EXPECT_EQ(asked, 2);
    EXPECT_GT(last, 0u);
    EXPECT_EQ(r.committed, last);
    EXPECT_EQ(twin.RunGenerations(r.committed).end, GoToEnd::Finished);
    EXPECT_EQ(field.CurrentPlane, twin.CurrentPlane);
    EXPECT_TRUE(std::all_of(field.NextPlane.begin(), field.NextPlane.end(), [](auto v) { return v == 0; }));
}

TEST_F(GoToTest, OwnRulesWithBirthOnZero)
{
    std::mt19937 rng(5);
    field.SetOwnRules(true);
    const std::uint16_t rules[][2] = {{0, 1}, {0x1FF, 1}, {0x0C, 0x09}, {0x1EE, 0x1F}};
    for (const auto &rule : rules) {
        field.SetRule(Life::HenselRule::Totalistic(rule[0], rule[1]));
        field.SetUpFieldSize(17, 11);
        LiteralLife::RandomFill(field.CurrentPlane, rng, 40);
        Compare(2000, "own rules");
    }
}

} // namespace
