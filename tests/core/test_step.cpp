// SPDX-License-Identifier: GPL-3.0-or-later
// The generation step: small known patterns, then the fast step against the
// cell-by-cell algorithm on random planes, rules and sizes, with every
// kernel this CPU can run.
#include "LiteralLife.h"
#include "core/engine/LifeField.h"
#include "core/engine/StepKernel.h"

#include <gtest/gtest.h>

using namespace Life;

namespace {

class StepTest : public ::testing::Test {
protected:
    void SetUp() override { field.SetUpFieldSize(20, 12); }

    void Step()
    {
        field.ComputeNextPlane();
        field.CommitGeneration();
    }

    TLifeField field;
};

TEST_F(StepTest, BlinkerBlockAndSingleCell)
{
    field.SetCell(5, 4, 1);
    field.SetCell(5, 5, 1);
    field.SetCell(5, 6, 1);
    const Matr horizontal = field.CurrentPlane;
    field.ComputeNextPlane();
    EXPECT_EQ(field.GetNextCell(4, 5) + field.GetNextCell(5, 5) + field.GetNextCell(6, 5), 3);
    EXPECT_EQ(field.GetNextCell(5, 4) + field.GetNextCell(5, 6), 0);
    EXPECT_FALSE(field.PlanesEqual());
    field.CommitGeneration();
    EXPECT_TRUE(std::all_of(field.NextPlane.begin(), field.NextPlane.end(), [](auto b) { return b == 0; }));
    Step();
    EXPECT_EQ(field.CurrentPlane, horizontal);

    field.SetUpFieldSize(20, 12);
    for (auto [r, c] : {std::pair{2, 2}, {2, 3}, {3, 2}, {3, 3}})
        field.SetCell(r, c, 1);
    field.ComputeNextPlane();
    EXPECT_TRUE(field.PlanesEqual());

    field.SetUpFieldSize(20, 12);
    field.SetCell(4, 4, 1);
    field.ComputeNextPlane();
    EXPECT_TRUE(std::all_of(field.NextPlane.begin(), field.NextPlane.end(), [](auto b) { return b == 0; }));
}

TEST_F(StepTest, BirthOnZeroWithOwnRulesFillsTheComputedRegion)
{
    field.SetOwnRules(true);
    field.SetRule(Life::HenselRule::Totalistic(0, 1));  // {0}
    field.ComputeNextPlane();
    for (int r = -5; r <= field.FieldRows + 8; ++r)
        for (int c = -5; c <= field.FieldCols + 8; ++c) {
            const bool inside = r >= -4 && r <= field.FieldRows + 7 && c >= -4 && c <= field.FieldCols + 7;
            EXPECT_EQ(field.GetNextCell(r, c), inside ? 1 : 0) << r << "," << c;
        }
    // The same rule in Conway mode skips every cell of an empty field.
    field.CommitGeneration();
    field.SetUpFieldSize(20, 12);
    field.SetOwnRules(false);
    field.ComputeNextPlane();
    EXPECT_TRUE(std::all_of(field.NextPlane.begin(), field.NextPlane.end(), [](auto b) { return b == 0; }));
}

TEST_F(StepTest, EmptySetsKillEverything)
{
    field.SetRule(Life::HenselRule::Totalistic(0, 0));
    std::mt19937 rng(3);
    LiteralLife::RandomFill(field.CurrentPlane, rng, 50);
    for (bool own : {false, true}) {
        field.SetOwnRules(own);
        field.ComputeNextPlane();
        EXPECT_TRUE(std::all_of(field.NextPlane.begin(), field.NextPlane.end(), [](auto b) { return b == 0; }));
        std::fill(field.NextPlane.begin(), field.NextPlane.end(), 0);
    }
}

TEST_F(StepTest, GliderInTheMarginMeetsTheDeadRing)
{
    // A glider heading down-right, run without clean-up: it must match the
    // literal algorithm all the way into the bottom-right edge of the region.
    for (auto [r, c] : {std::pair{8, 16}, {9, 17}, {10, 15}, {10, 16}, {10, 17}})
        field.SetCell(r, c, 1);
    LiteralLife::Field oracle = LiteralLife::FromField(field);
    for (int g = 0; g < 80; ++g) {
        field.ComputeNextPlane();
        oracle.Compute(12, 8, false);
        ASSERT_EQ(field.NextPlane, oracle.next) << "generation " << g;
        field.CommitGeneration();
        oracle.Commit();
    }
}

TEST_F(StepTest, WidestKernelIsChosenByDefaultAndTheChoiceIsTheFieldsOwn)
{
    const auto kernels = StepKernels::AvailableKernels();
    ASSERT_FALSE(kernels.empty());
    EXPECT_EQ(kernels.front().isa, StepKernels::Isa::Portable);
    EXPECT_EQ(field.ActiveKernel().isa, kernels.back().isa);
    EXPECT_FALSE(field.ChooseKernel("no-such-kernel"));
    EXPECT_EQ(field.ActiveKernel().isa, kernels.back().isa);
    EXPECT_TRUE(field.ChooseKernel("portable"));
    EXPECT_EQ(field.ActiveKernel().isa, StepKernels::Isa::Portable);
    const TLifeField other;
    EXPECT_EQ(other.ActiveKernel().isa, kernels.back().isa);
    EXPECT_TRUE(field.ChooseKernel(""));
    EXPECT_EQ(field.ActiveKernel().isa, kernels.back().isa);
}

// Two fields of different sizes, rules, modes and kernels, stepped in turn,
// one left computed but uncommitted while the other steps, edited and run
// through the go-to loop: each follows its own cell-by-cell run as if it
// were alone.
TEST(TwoFields, StepIndependently)
{
    std::mt19937 rng(31);
    TLifeField a, b;
    a.SetUpFieldSize(60, 40);
    b.SetUpFieldSize(113, 17);
    b.SetRule(Life::HenselRule::Totalistic(0x1FF & ~0x10, 0x48));
    b.SetOwnRules(true);
    ASSERT_TRUE(b.ChooseKernel("portable"));
    LiteralLife::RandomFill(a.CurrentPlane, rng, 35);
    LiteralLife::RandomFill(b.CurrentPlane, rng, 35);
    LiteralLife::Field oa = LiteralLife::FromField(a), ob = LiteralLife::FromField(b);
    for (int g = 0; g < 200; ++g) {
        a.ComputeNextPlane();
        b.DropOffFieldCells();
        ob.DropOff();
        b.ComputeNextPlane();
        ob.Compute(b.Rule().SurviveMask(), b.Rule().BirthMask(), true);
        ASSERT_EQ(b.NextPlane, ob.next) << "generation " << g;
        b.CommitGeneration();
        ob.Commit();
        oa.Compute(12, 8, false);
        ASSERT_EQ(a.NextPlane, oa.next) << "generation " << g;
        a.CommitGeneration();
        oa.Commit();
        if (g % 17 == 0) {
            const int r = static_cast<int>(rng() % 17), c = static_cast<int>(rng() % 113);
            b.SetCell(r, c, 1);
            ob.Set(r, c, 1);
        }
    }
    // The go-to loop keeps one field on its step engine's own copy until it
    // ends; the other steps from inside its progress reports.
    TLifeField alone = a;
    alone.RunGenerations(3000);
    TGoToPoll poll;
    int stepsOfB = 0;
    poll.Progress = [&](std::uint32_t) {
        b.ComputeNextPlane();
        ob.Compute(b.Rule().SurviveMask(), b.Rule().BirthMask(), true);
        EXPECT_EQ(b.NextPlane, ob.next);
        b.CommitGeneration();
        ob.Commit();
        ++stepsOfB;
    };
    a.RunGenerations(3000, poll);
    EXPECT_GT(stepsOfB, 1);
    EXPECT_EQ(a.CurrentPlane, alone.CurrentPlane);
}

struct Shape {
    int cols, rows;
};

// Sizes round the word and tile boundaries of the line length (cols + 16).
const Shape kShapes[] = {{0, 0},  {1, 1},   {0, 5},  {5, 0},   {2, 3},   {7, 1},   {1, 9},  {16, 4},
                         {47, 3}, {48, 6},  {49, 2}, {111, 4}, {112, 3}, {113, 5}, {43, 35}, {30, 20},
                         {240, 3}, {496, 2}, {497, 2}, {1000, 1}};

TEST_F(StepTest, FastStepEqualsLiteralOnRandomPlanes)
{
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> mask(0, 511);
    std::uniform_int_distribution<int> density(1, 90);
    for (const auto &kernel : StepKernels::AvailableKernels()) {
        ASSERT_TRUE(field.ChooseKernel(kernel.name));
        for (const Shape &shape : kShapes) {
            for (int trial = 0; trial < 6; ++trial) {
                field.SetUpFieldSize(static_cast<std::uint16_t>(shape.cols), static_cast<std::uint16_t>(shape.rows));
                const bool own = trial % 2 == 1;
                field.SetOwnRules(own);
                const auto survive = trial < 2 ? std::uint16_t(12) : static_cast<std::uint16_t>(mask(rng));
                const auto birth = trial < 2 ? std::uint16_t(8) : static_cast<std::uint16_t>(mask(rng));
                field.SetRule(Life::HenselRule::Totalistic(survive, birth));
                LiteralLife::RandomFill(field.CurrentPlane, rng, static_cast<unsigned>(density(rng)));
                LiteralLife::Field oracle = LiteralLife::FromField(field);
                field.ComputeNextPlane();
                oracle.Compute(field.Rule().SurviveMask(), field.Rule().BirthMask(), own);
                ASSERT_EQ(field.NextPlane, oracle.next)
                    << kernel.name << " " << shape.cols << "x" << shape.rows << " S" << field.Rule().SurviveMask() << " B"
                    << field.Rule().BirthMask() << (own ? " own" : " conway");
                ASSERT_EQ(field.PlanesEqual(), oracle.Equal());
                field.CommitGeneration();
            }
        }
    }
}

// One generation of the running evolution, drop-off first, on the field and
// on the cell-by-cell oracle; a field that died is filled again.
void OneGeneration(TLifeField &field, LiteralLife::Field &oracle, std::mt19937 &rng)
{
    field.DropOffFieldCells();
    oracle.DropOff();
    ASSERT_EQ(field.CurrentPlane, oracle.cur) << "drop-off";
    field.ComputeNextPlane();
    if (!field.Rule().Table.IsTotalistic())
        oracle.Compute(field.Rule().Table, field.OwnRulesSelected());
    else
        oracle.Compute(field.Rule().SurviveMask(), field.Rule().BirthMask(), field.OwnRulesSelected());
    ASSERT_EQ(field.NextPlane, oracle.next);
    ASSERT_EQ(field.PlaneEmpty(), oracle.Empty());
    ASSERT_EQ(field.PlanesEqual(), oracle.Equal());
    field.CommitGeneration();
    oracle.Commit();
    if (oracle.Empty()) {
        LiteralLife::RandomFill(field.CurrentPlane, rng, 30);
        oracle.cur = field.CurrentPlane;
    }
}

// Long runs as the running evolution does them, with edits, direct writes,
// rule and mode changes in between: activity tracking must never keep a tile
// that should have changed.
TEST_F(StepTest, LongRunsWithEditsMatchTheLiteralRun)
{
    std::mt19937 rng(99);
    const Shape shapes[] = {{60, 40}, {113, 17}, {9, 70}, {3, 3}, {200, 60}, {7, 150}};
    const std::uint16_t rules[][2] = {{12, 8}, {12, 8}, {12, 8}, {0x1FF & ~0x10, 0x48}, {12, 9}, {0x20, 0x0E}};
    for (const auto &kernel : StepKernels::AvailableKernels()) {
        ASSERT_TRUE(field.ChooseKernel(kernel.name));
        for (const Shape &shape : shapes) {
            field.SetUpFieldSize(static_cast<std::uint16_t>(shape.cols), static_cast<std::uint16_t>(shape.rows));
            field.SetRule(Life::HenselRule::Totalistic(12, 8));
            field.SetOwnRules(false);
            LiteralLife::RandomFill(field.CurrentPlane, rng, 35);
            LiteralLife::Field oracle = LiteralLife::FromField(field);
            std::uniform_int_distribution<int> event(0, 99);
            for (int g = 0; g < 400; ++g) {
                const int e = event(rng);
                if (e < 6) {
                    // A few mouse edits in the visible field.
                    for (int k = 0; k < 3 && shape.cols && shape.rows; ++k) {
                        const int r = static_cast<int>(rng() % shape.rows), c = static_cast<int>(rng() % shape.cols);
                        const int v = static_cast<int>(rng() % 2);
                        field.SetCell(r, c, static_cast<std::uint8_t>(v));
                        oracle.Set(r, c, v);
                    }
                } else if (e < 8) {
                    // A loaded plane, written byte by byte.
                    LiteralLife::RandomFill(field.CurrentPlane, rng, 20);
                    oracle.cur = field.CurrentPlane;
                } else if (e < 10) {
                    const auto &rule = rules[rng() % std::size(rules)];
                    field.SetRule(Life::HenselRule::Totalistic(rule[0], rule[1]));
                    field.SetOwnRules(rng() % 2 == 0);
                } else if (e < 12) {
                    // A static end: NextPlane cleared, nothing committed.
                    field.ComputeNextPlane();
                    std::fill(field.NextPlane.begin(), field.NextPlane.end(), 0);
                }
                ASSERT_NO_FATAL_FAILURE(OneGeneration(field, oracle, rng))
                    << kernel.name << " " << shape.cols << "x" << shape.rows << " generation " << g;
            }
        }
    }
}

// Rules with letters run on the same tiles, activity marks, drop-off and
// end tests as the count kernels: long runs switching between tables (Hensel
// rules, a B0 rule and tables of no symmetry at all) and count rules, with
// edits and mode changes, against the cell-by-cell table.
TEST_F(StepTest, RulesWithLettersMatchTheLiteralRun)
{
    std::mt19937 rng(2020);
    auto letters = [](std::uint16_t survive, std::uint16_t birth, std::initializer_list<std::tuple<bool, int, char, bool>> edits) {
        HenselRule rule = HenselRule::Totalistic(survive, birth);
        for (const auto &[survival, count, letter, on] : edits)
            rule.SetLetter(survival, count, letter, on);
        return rule;
    };
    std::vector<HenselRule> rules = {
        letters(0b110, 0b100, {{false, 2, 'a', false}}),                      // B2-a/S12
        letters(0b1100, 0b1000, {{true, 4, 'w', true}, {false, 6, 'i', true}}), // B36i/S234w
        letters(0b10, 0b1001, {{false, 3, 'c', false}}),                       // B03-c/S1
        HenselRule::Totalistic(12, 8),
    };
    for (int k = 0; k < 3; ++k) {
        HenselRule table;
        for (unsigned i = 0; i < 512; ++i)
            table.Set(i, rng() % 3 == 0);
        rules.push_back(table);
    }
    const Shape shapes[] = {{60, 40}, {113, 17}, {9, 70}, {3, 3}, {200, 60}};
    for (const Shape &shape : shapes) {
        field.SetUpFieldSize(static_cast<std::uint16_t>(shape.cols), static_cast<std::uint16_t>(shape.rows));
        field.SetRule(rules[0]);
        field.SetOwnRules(false);
        LiteralLife::RandomFill(field.CurrentPlane, rng, 30);
        LiteralLife::Field oracle = LiteralLife::FromField(field);
        for (int g = 0; g < 300; ++g) {
            const int e = static_cast<int>(rng() % 100);
            if (e < 6) {
                const int r = static_cast<int>(rng() % shape.rows), c = static_cast<int>(rng() % shape.cols);
                field.SetCell(r, c, 1);
                oracle.Set(r, c, 1);
            } else if (e < 10) {
                field.SetRule(rules[rng() % rules.size()]);
                field.SetOwnRules(rng() % 2 == 0);
            } else if (e < 12) {
                field.SetRule(Life::HenselRule::Totalistic(12, 8));  // the count buttons: back to counts
            }
            ASSERT_NO_FATAL_FAILURE(OneGeneration(field, oracle, rng))
                << shape.cols << "x" << shape.rows << " generation " << g;
        }
        // The go-to loop under a rule with letters: the same plane as the
        // generations stepped one by one (its repeat skip included).
        field.SetRule(rules[0]);
        field.SetOwnRules(false);
        TLifeField stepped = field;
        const GoToResult result = field.RunGenerations(500);
        for (std::uint32_t i = 0; i < result.committed; ++i) {
            stepped.ComputeNextPlane();
            stepped.CommitGeneration();
            stepped.DropOffFieldCells();
        }
        EXPECT_EQ(field.CurrentPlane, stepped.CurrentPlane) << shape.cols << "x" << shape.rows;
    }
}

} // namespace
