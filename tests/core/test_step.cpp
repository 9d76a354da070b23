// The generation step: small known patterns, then the fast step against the
// cell-by-cell algorithm on random planes, rules and sizes, with every
// kernel this CPU can run.
#include "core/program/CoreState.h"
#include "LiteralLife.h"
#include "core/engine/LifeField.h"
#include "core/engine/StepKernel.h"

#include <gtest/gtest.h>

using namespace Life;

namespace {

class StepTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Life::ResetCoreState();
        Engine.SetUpFieldSize(20, 12);
    }
    void TearDown() override { Engine.ChooseKernel(""); }

    void Step()
    {
        Engine.ComputeNextPlane();
        Engine.CommitGeneration();
    }
};

TEST_F(StepTest, BlinkerBlockAndSingleCell)
{
    Engine.SetCell(5, 4, 1);
    Engine.SetCell(5, 5, 1);
    Engine.SetCell(5, 6, 1);
    const Matr horizontal = Engine.CurrentPlane;
    Engine.ComputeNextPlane();
    EXPECT_EQ(Engine.GetNextCell(4, 5) + Engine.GetNextCell(5, 5) + Engine.GetNextCell(6, 5), 3);
    EXPECT_EQ(Engine.GetNextCell(5, 4) + Engine.GetNextCell(5, 6), 0);
    EXPECT_FALSE(Engine.PlanesEqual());
    Engine.CommitGeneration();
    EXPECT_TRUE(std::all_of(Engine.NextPlane.begin(), Engine.NextPlane.end(), [](auto b) { return b == 0; }));
    Step();
    EXPECT_EQ(Engine.CurrentPlane, horizontal);

    Engine.SetUpFieldSize(20, 12);
    for (auto [r, c] : {std::pair{2, 2}, {2, 3}, {3, 2}, {3, 3}})
        Engine.SetCell(r, c, 1);
    Engine.ComputeNextPlane();
    EXPECT_TRUE(Engine.PlanesEqual());

    Engine.SetUpFieldSize(20, 12);
    Engine.SetCell(4, 4, 1);
    Engine.ComputeNextPlane();
    EXPECT_TRUE(std::all_of(Engine.NextPlane.begin(), Engine.NextPlane.end(), [](auto b) { return b == 0; }));
}

TEST_F(StepTest, BirthOnZeroWithOwnRulesFillsTheComputedRegion)
{
    Engine.SetOwnRules(true);
    Engine.BirthSet = 1;  // {0}
    Engine.SurviveSet = 0;
    Engine.ComputeNextPlane();
    for (int r = -5; r <= Engine.FieldRows + 8; ++r)
        for (int c = -5; c <= Engine.FieldCols + 8; ++c) {
            const bool inside = r >= -4 && r <= Engine.FieldRows + 7 && c >= -4 && c <= Engine.FieldCols + 7;
            EXPECT_EQ(Engine.GetNextCell(r, c), inside ? 1 : 0) << r << "," << c;
        }
    // The same rule in Conway mode skips every cell of an empty field.
    Engine.CommitGeneration();
    Engine.SetUpFieldSize(20, 12);
    Engine.SetOwnRules(false);
    Engine.ComputeNextPlane();
    EXPECT_TRUE(std::all_of(Engine.NextPlane.begin(), Engine.NextPlane.end(), [](auto b) { return b == 0; }));
}

TEST_F(StepTest, EmptySetsKillEverything)
{
    Engine.SurviveSet = 0;
    Engine.BirthSet = 0;
    std::mt19937 rng(3);
    LiteralLife::RandomFill(Engine.CurrentPlane, rng, 50);
    for (bool own : {false, true}) {
        Engine.SetOwnRules(own);
        Engine.ComputeNextPlane();
        EXPECT_TRUE(std::all_of(Engine.NextPlane.begin(), Engine.NextPlane.end(), [](auto b) { return b == 0; }));
        std::fill(Engine.NextPlane.begin(), Engine.NextPlane.end(), 0);
    }
}

TEST_F(StepTest, GliderInTheMarginMeetsTheDeadRing)
{
    // A glider heading down-right, run without clean-up: it must match the
    // literal algorithm all the way into the bottom-right edge of the region.
    for (auto [r, c] : {std::pair{8, 16}, {9, 17}, {10, 15}, {10, 16}, {10, 17}})
        Engine.SetCell(r, c, 1);
    LiteralLife::Field oracle = LiteralLife::FromEngine();
    for (int g = 0; g < 80; ++g) {
        Engine.ComputeNextPlane();
        oracle.Compute(12, 8, false);
        ASSERT_EQ(Engine.NextPlane, oracle.next) << "generation " << g;
        Engine.CommitGeneration();
        oracle.Commit();
    }
}

TEST_F(StepTest, WidestKernelIsChosenByDefault)
{
    const auto kernels = StepKernels::AvailableKernels();
    ASSERT_FALSE(kernels.empty());
    EXPECT_EQ(kernels.front().isa, StepKernels::Isa::Portable);
    EXPECT_EQ(Engine.ActiveKernel().isa, kernels.back().isa);
    EXPECT_FALSE(Engine.ChooseKernel("no-such-kernel"));
    EXPECT_TRUE(Engine.ChooseKernel("portable"));
    EXPECT_EQ(Engine.ActiveKernel().isa, StepKernels::Isa::Portable);
    EXPECT_TRUE(Engine.ChooseKernel(""));
    EXPECT_EQ(Engine.ActiveKernel().isa, kernels.back().isa);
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
        ASSERT_TRUE(Engine.ChooseKernel(kernel.name));
        for (const Shape &shape : kShapes) {
            for (int trial = 0; trial < 6; ++trial) {
                Engine.SetUpFieldSize(static_cast<std::uint16_t>(shape.cols), static_cast<std::uint16_t>(shape.rows));
                const bool own = trial % 2 == 1;
                Engine.SetOwnRules(own);
                Engine.SurviveSet = trial < 2 ? 12 : static_cast<std::uint16_t>(mask(rng));
                Engine.BirthSet = trial < 2 ? 8 : static_cast<std::uint16_t>(mask(rng));
                LiteralLife::RandomFill(Engine.CurrentPlane, rng, static_cast<unsigned>(density(rng)));
                LiteralLife::Field oracle = LiteralLife::FromEngine();
                Engine.ComputeNextPlane();
                oracle.Compute(Engine.SurviveSet, Engine.BirthSet, own);
                ASSERT_EQ(Engine.NextPlane, oracle.next)
                    << kernel.name << " " << shape.cols << "x" << shape.rows << " S" << Engine.SurviveSet << " B"
                    << Engine.BirthSet << (own ? " own" : " conway");
                ASSERT_EQ(Engine.PlanesEqual(), oracle.Equal());
                Engine.CommitGeneration();
            }
        }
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
        ASSERT_TRUE(Engine.ChooseKernel(kernel.name));
        for (const Shape &shape : shapes) {
            Engine.SetUpFieldSize(static_cast<std::uint16_t>(shape.cols), static_cast<std::uint16_t>(shape.rows));
            Engine.SurviveSet = 12;
            Engine.BirthSet = 8;
            Engine.SetOwnRules(false);
            LiteralLife::RandomFill(Engine.CurrentPlane, rng, 35);
            LiteralLife::Field oracle = LiteralLife::FromEngine();
            std::uniform_int_distribution<int> event(0, 99);
            for (int g = 0; g < 400; ++g) {
                const int e = event(rng);
                if (e < 6) {
                    // A few mouse edits in the visible field.
                    for (int k = 0; k < 3 && shape.cols && shape.rows; ++k) {
                        const int r = static_cast<int>(rng() % shape.rows), c = static_cast<int>(rng() % shape.cols);
                        const int v = static_cast<int>(rng() % 2);
                        Engine.SetCell(r, c, static_cast<std::uint8_t>(v));
                        oracle.Set(r, c, v);
                    }
                } else if (e < 8) {
                    // A loaded plane, written byte by byte.
                    LiteralLife::RandomFill(Engine.CurrentPlane, rng, 20);
                    oracle.cur = Engine.CurrentPlane;
                } else if (e < 10) {
                    const auto &rule = rules[rng() % std::size(rules)];
                    Engine.SurviveSet = rule[0];
                    Engine.BirthSet = rule[1];
                    Engine.SetOwnRules(rng() % 2 == 0);
                } else if (e < 12) {
                    // A static end: NextPlane cleared, nothing committed.
                    Engine.ComputeNextPlane();
                    std::fill(Engine.NextPlane.begin(), Engine.NextPlane.end(), 0);
                }
                Engine.DropOffFieldCells();
                oracle.DropOff();
                ASSERT_EQ(Engine.CurrentPlane, oracle.cur) << kernel.name << " drop-off, generation " << g;
                Engine.ComputeNextPlane();
                oracle.Compute(Engine.SurviveSet, Engine.BirthSet, Engine.OwnRulesSelected());
                ASSERT_EQ(Engine.NextPlane, oracle.next) << kernel.name << " " << shape.cols << "x" << shape.rows
                                                  << " generation " << g;
                ASSERT_EQ(Engine.PlaneEmpty(), oracle.Empty());
                ASSERT_EQ(Engine.PlanesEqual(), oracle.Equal());
                Engine.CommitGeneration();
                oracle.Commit();
                if (oracle.Empty()) {
                    LiteralLife::RandomFill(Engine.CurrentPlane, rng, 30);
                    oracle.cur = Engine.CurrentPlane;
                }
            }
        }
    }
}

} // namespace
