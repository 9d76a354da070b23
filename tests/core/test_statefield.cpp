// SPDX-License-Identifier: GPL-3.0-or-later
// The multi-state field against a plain cell-by-cell reference written from
// the rules' definitions, on random fields under many rules of each family,
// on the plane, the torus and the classic field's margin; its runs against
// the classic field's where both can run a rule; and its ends.
#include "core/analysis/StateFieldSubject.h"
#include "core/engine/LifeField.h"
#include "core/engine/StateField.h"
#include "core/formats/RuleText.h"

#include <gtest/gtest.h>

#include <random>

using namespace Life;

namespace {

// The region's cells, one int a cell, and one generation of them.
struct Reference {
    // Width and height of the field's region. When torus is set, At wraps coordinates; otherwise
    // cells outside read as dead.
    std::int64_t width, height;
    bool torus;
    std::vector<int> cells;

    int At(std::int64_t x, std::int64_t y) const
    {
        if (torus) {
            // Taking the modulus twice maps negative offsets into range: x = -1 with width 18
            // gives ((-1 % 18) + 18) % 18 = 17.
            x = ((x % width) + width) % width;
            y = ((y % height) + height) % height;
        } else if (x < 0 || y < 0 || x >= width || y >= height) {
            return 0;
        }
        return cells[static_cast<std::size_t>(y * width + x)];
    }

    void Step(const TRule &rule)
    {
        // The next generation is built in its own vector, so every cell reads only old states. It
        // replaces cells only after the whole region is done.
        std::vector<int> next(cells.size());
        // A Life-like rule has two states whatever States holds.
        const int states = rule.Family == RuleFamily::LifeLike ? 2 : rule.States;
        for (std::int64_t y = 0; y < height; ++y) {
            for (std::int64_t x = 0; x < width; ++x) {
                const int s = At(x, y);
                bool on = false;
                if (rule.Family == RuleFamily::LargerThanLife) {
                    const std::int64_t r = rule.Range;
                    // Only neighbours in state 1 are counted, so dying states add nothing.
                    int count = 0;
                    for (std::int64_t dy = -r; dy <= r; ++dy)
                        for (std::int64_t dx = -r; dx <= r; ++dx) {
                            // von Neumann keeps |dx| + |dy| <= r, circular keeps dx² + dy² <= r² +
                            // r, and Moore keeps the full square. With r = 2, circular takes (2,1)
                            // at 5 but not (2,2) at 8.
                            const bool inside = rule.Neighbourhood == RuleNeighbourhood::VonNeumann ? std::abs(dx) + std::abs(dy) <= r
                                                : rule.Neighbourhood == RuleNeighbourhood::Circular ? dx * dx + dy * dy <= r * r + r
                                                                                                     : true;
                            // The centre cell is counted only when CentreCounts is set.
                            if (inside && (dx || dy || rule.CentreCounts))
                                count += At(x + dx, y + dy) == 1;
                        }
                    // A dead cell is born inside the birth range and a state-1 cell lives inside
                    // the survive range. For states above 1 this value is worked out but not used.
                    on = s == 0 ? count >= rule.BirthMin && count <= rule.BirthMax
                                : count >= rule.SurviveMin && count <= rule.SurviveMax;
                } else {
                    // The eight neighbours, each counted where the
                    // neighbourhood has it.
                    static const int dxs[8] = {-1, 0, 1, -1, 1, -1, 0, 1}, dys[8] = {-1, -1, -1, 0, 0, 1, 1, 1};
                    static const bool hex[8] = {true, true, false, true, true, false, true, true};
                    static const bool vn[8] = {false, true, false, true, true, false, true, false};
                    // anyLive counts all eight neighbours, whatever the neighbourhood counts.
                    int count = 0, anyLive = 0;
                    for (int k = 0; k < 8; ++k) {
                        const bool live = At(x + dxs[k], y + dys[k]) == 1;
                        anyLive += live;
                        const bool counted = rule.Neighbourhood == RuleNeighbourhood::Hexagonal ? hex[k]
                                             : rule.Neighbourhood == RuleNeighbourhood::VonNeumann ? vn[k]
                                                                                                 : true;
                        count += live && counted;
                    }
                    // The mask is chosen by whether the cell is in state 1. Bit count of it
                    // decides the outcome, so count 3 needs bit 3 set.
                    const std::uint16_t set = rule.NeighbourhoodMask(s == 1);
                    // Without OwnRules, a cell with no live neighbour among the eight is never on,
                    // even if bit 0 is set. With OwnRules the mask alone decides.
                    on = ((set >> count) & 1) && (anyLive > 0 || rule.OwnRules);
                }
                // A cell in state 1 that is not kept goes to state 2 if the rule has more than two
                // states, else to 0. States above 1 advance one step per generation and wrap to 0
                // after the last, so with 4 states the path is 2, 3, 0.
                int n = 0;
                if (s == 0)
                    n = on ? 1 : 0;
                else if (s == 1)
                    n = on ? 1 : (states > 2 ? 2 : 0);
                else
                    n = s + 1 < states ? s + 1 : 0;
                next[static_cast<std::size_t>(y * width + x)] = n;
            }
        }
        cells = next;
    }
};

// A rule of the family with random counts, thresholds and states; the
// neighbourhood's counts kept within it.
TRule RandomRule(std::mt19937 &rng, RuleFamily family)
{
    // Both ends of the range can be drawn.
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    TRule rule;
    rule.Family = family;
    if (family == RuleFamily::LargerThanLife) {
        rule.Range = pick(1, 4);
        rule.Neighbourhood = std::array{RuleNeighbourhood::Moore, RuleNeighbourhood::VonNeumann,
                                        RuleNeighbourhood::Circular}[static_cast<std::size_t>(pick(0, 2))];
        rule.CentreCounts = pick(0, 1);
        rule.States = pick(2, 5);
        // most is the number of cells in the neighbourhood. It caps the survive range, and birth
        // starts at 1 and stops at most / 2 + 1.
        const int most = static_cast<int>(LargerThanLifeCells(rule.Range, rule.Neighbourhood));
        rule.SurviveMin = pick(0, most / 2);
        rule.SurviveMax = pick(rule.SurviveMin, most);
        rule.BirthMin = pick(1, most / 2);
        rule.BirthMax = pick(rule.BirthMin, most / 2 + 1);
        return rule;
    }
    rule.Neighbourhood = std::array{RuleNeighbourhood::Moore, RuleNeighbourhood::VonNeumann,
                                    RuleNeighbourhood::Hexagonal}[static_cast<std::size_t>(pick(0, 2))];
    const int n = NeighbourCount(rule.Neighbourhood);
    // A mask covers counts 0 to n, which is n + 1 bits.
    const auto mask = [&] { return static_cast<std::uint16_t>(pick(0, (1 << (n + 1)) - 1)); };
    // The second mask has bit 0 cleared, so count 0 is never in it.
    rule.Table = TRule::CountTable(rule.Neighbourhood, mask(), static_cast<std::uint16_t>(mask() & ~1u));
    // Generations rules get 2 to 6 states. Life-like rules always get 2.
    rule.States = family == RuleFamily::Generations ? pick(2, 6) : 2;
    return rule;
}

// Writes the same random states to the field and the reference. density is the percent chance that
// a cell is non-zero, and a non-zero state is drawn evenly from 1 to states - 1.
void Fill(std::mt19937 &rng, TStateField &field, Reference &ref, int density)
{
    const TCellRect region = field.Region();
    const int states = field.Rule().Family == RuleFamily::LifeLike ? 2 : field.Rule().States;
    for (std::int64_t y = 0; y < region.Height; ++y)
        for (std::int64_t x = 0; x < region.Width; ++x) {
            int s = std::uniform_int_distribution<int>(0, 99)(rng) < density
                        ? std::uniform_int_distribution<int>(1, states - 1)(rng)
                        : 0;
            // Some empty ground, so that the live box is smaller than the region.
            if (y < region.Height / 4 || x > region.Width * 3 / 4)
                s = 0;
            // The field is addressed from the region's origin, while the reference is indexed from
            // 0.
            field.SetCell(region.X + x, region.Y + y, s);
            ref.cells[static_cast<std::size_t>(y * region.Width + x)] = s;
        }
}

void ExpectSame(const TStateField &field, const Reference &ref, const std::string &what)
{
    // Compares every cell of the region. The ASSERT leaves at the first mismatch, and the caller
    // checks HasFatalFailure.
    const TCellRect region = field.Region();
    for (std::int64_t y = 0; y < region.Height; ++y)
        for (std::int64_t x = 0; x < region.Width; ++x)
            ASSERT_EQ(field.GetCell(region.X + x, region.Y + y), ref.At(x, y)) << what << " at " << x << "," << y;
}

} // namespace

TEST(StateField, EachStepAsTheReferenceUnderManyRules)
{
    // A fixed seed makes the random rules and fields, and so any failure, repeat from run to run.
    std::mt19937 rng(20261217);
    const RuleFamily families[] = {RuleFamily::LifeLike, RuleFamily::Generations, RuleFamily::LargerThanLife};
    const FieldEdge edges[] = {FieldEdge::Plane, FieldEdge::Torus, FieldEdge::Margin};
    for (RuleFamily family : families) {
        for (FieldEdge edge : edges) {
            for (int trial = 0; trial < 12; ++trial) {
                TRule rule = RandomRule(rng, family);
                // OwnRules is set on trials 0, 3, 6 and 9.
                rule.OwnRules = trial % 3 == 0;
                // A torus smaller than the neighbourhood counts cells more than once.
                const std::uint32_t cols = trial == 5 ? 5 : 18 + trial, rows = trial == 5 ? 6 : 13 + trial;
                TStateField field(cols, rows, edge, rule);
                const TCellRect region = field.Region();
                // The reference is sized from the field's region, not from cols and rows, and
                // wraps only on the torus.
                Reference ref{region.Width, region.Height, edge == FieldEdge::Torus,
                              std::vector<int>(static_cast<std::size_t>(region.Width * region.Height))};
                // Density cycles through 15, 25, 35, 45 and 55 percent as the trials go on.
                Fill(rng, field, ref, 15 + 10 * (trial % 5));
                const std::string what = WriteRule(rule) + (rule.OwnRules ? " own" : "") + " edge " +
                                         std::to_string(int(edge)) + " trial " + std::to_string(trial);
                for (int g = 0; g < 12; ++g) {
                    // ComputeNext followed by Commit makes one generation. The cells are compared
                    // only after Commit.
                    field.ComputeNext();
                    field.Commit();
                    ref.Step(rule);
                    ExpectSame(field, ref, what + " generation " + std::to_string(g + 1));
                    // A failed ASSERT in ExpectSame returns only from that helper, so this check
                    // stops the whole test at the first mismatch.
                    if (HasFatalFailure())
                        return;
                }
            }
        }
    }
}

TEST(StateField, LargeRangesAndRangeBeyondTheTorus)
{
    std::mt19937 rng(7);
    // Each text sets range, C and M values, survive and birth ranges, and a neighbourhood letter.
    // At range 12 the neighbourhood is 25 cells wide, larger than the 11 by 9 torus, so wrapped
    // cells are counted more than once.
    for (const char *text : {"R12,C0,M1,S30..150,B40..90,NM", "R9,C3,M0,S20..60,B25..40,NN",
                             "R10,C4,M1,S40..200,B60..120,NC", "R6,C0,M1,S1..50,B0..10,NM"}) {
        const TRule rule = *ReadRule(text).Rule;
        for (FieldEdge edge : {FieldEdge::Plane, FieldEdge::Torus}) {
            TStateField field(edge == FieldEdge::Torus ? 11 : 40, edge == FieldEdge::Torus ? 9 : 35, edge, rule);
            const TCellRect region = field.Region();
            Reference ref{region.Width, region.Height, edge == FieldEdge::Torus,
                          std::vector<int>(static_cast<std::size_t>(region.Width * region.Height))};
            Fill(rng, field, ref, 45);
            for (int g = 0; g < 6; ++g) {
                field.ComputeNext();
                field.Commit();
                ref.Step(rule);
                ExpectSame(field, ref, std::string(text) + " generation " + std::to_string(g + 1));
                if (HasFatalFailure())
                    return;
            }
        }
    }
}

// A Generations rule of two states is its Life-like rule: with the margin's
// clean-up and the go-to loop's ends, the multi-state field runs as the
// classic field does.
TEST(StateField, TwoStateRunsAsTheClassicField)
{
    std::mt19937 rng(99);
    for (bool wrap : {false, true}) {
        for (std::uint32_t m : {1u, 7u, 150u, 600u}) {
            TLifeField classic;
            classic.SetUpFieldSize(37, 23);
            classic.SetWrap(wrap);
            // Both fields are 37 by 23. The classic field's SetCell takes the row first, and the
            // multi-state field takes x, that is the column, first.
            TStateField field(37, 23, wrap ? FieldEdge::Torus : FieldEdge::Margin, *ReadRule("23/3/2").Rule);
            for (int r = 0; r < 23; ++r)
                for (int c = 0; c < 37; ++c)
                    if (std::uniform_int_distribution<int>(0, 99)(rng) < 30 && c < 20) {
                        classic.SetCell(r, c, 1);
                        field.SetCell(c, r, 1);
                    }
            // Both runs must stop for the same reason after the same number of committed
            // generations.
            const GoToResult a = classic.RunGenerations(m);
            const GoToResult b = field.RunGenerations(m);
            EXPECT_EQ(a.end, b.end) << m;
            EXPECT_EQ(a.committed, b.committed) << m;
            // The check reaches 4 cells before and 7 beyond the field. When wrapping, cells
            // outside the torus are expected to read 0 on the multi-state field.
            for (int r = -4; r <= 23 + 7; ++r)
                for (int c = -4; c <= 37 + 7; ++c)
                    ASSERT_EQ(wrap && (r < 0 || c < 0 || r >= 23 || c >= 37) ? 0 : classic.GetCell(r, c),
                              field.GetCell(c, r))
                        << "wrap " << wrap << " m " << m << " at " << r << "," << c;
        }
    }
}

TEST(StateField, EndsCellsAndCounts)
{
    // Brian's Brain: a lone live cell fades (state 2) and then is gone.
    TStateField brain(20, 10, FieldEdge::Plane, *ReadRule("/2/3").Rule);
    brain.SetCell(5, 5, 1);
    // A state the rule does not have reads back as 0.
    brain.SetCell(5, 6, 7); // no state 7 in a rule of 3
    EXPECT_EQ(brain.GetCell(5, 6), 0);
    EXPECT_EQ(brain.RunGeneration(GenerationOrder::Next), GenerationEnd::Running);
    EXPECT_EQ(brain.GetCell(5, 5), 2);
    // Population leaves out the fading state 2, while StateCounts counts cells by state.
    EXPECT_EQ(brain.Population(), 0u);
    EXPECT_EQ(brain.StateCounts()[2], 1u);
    EXPECT_FALSE(brain.Empty());
    EXPECT_EQ(brain.RunGeneration(GenerationOrder::Next), GenerationEnd::Running);
    EXPECT_TRUE(brain.Empty());
    // The step that finds the field dead reports Died and does not add a generation, so the count
    // stays at 2.
    EXPECT_EQ(brain.RunGeneration(GenerationOrder::Next), GenerationEnd::Died);
    EXPECT_EQ(brain.Generation(), 2);

    // On the von Neumann neighbourhood each cell of a block has two
    // neighbours: S2 keeps it, and the go-to loop ends at once as static.
    TStateField block(10, 10, FieldEdge::Margin, *ReadRule("B3/S2V").Rule);
    for (auto [x, y] : {std::pair{3, 3}, {4, 3}, {3, 4}, {4, 4}})
        block.SetCell(x, y, 1);
    const GoToResult still = block.RunGenerations(100);
    EXPECT_EQ(still.end, GoToEnd::Static);
    // The block is found static before any generation is committed.
    EXPECT_EQ(still.committed, 0u);

    // Birth on 0 with nothing alive: no all-dead end, the empty field fills.
    TStateField b0(12, 8, FieldEdge::Plane, *ReadRule("R1,C0,M0,S0..0,B0..0,NM").Rule);
    EXPECT_EQ(b0.RunGeneration(GenerationOrder::Next), GenerationEnd::Running);
    // Birth on a count of 0 brings every cell of the empty 12 by 8 field to life in one step, 96
    // cells.
    EXPECT_EQ(b0.Population(), 12u * 8u);

    // The universe interface: a bounding box, a picture and a step with
    // progress that can be cancelled.
    TStateField wars(30, 20, FieldEdge::Torus, *ReadRule("345/2/4").Rule);
    for (int x = 10; x < 16; ++x)
        for (int y = 8; y < 12; ++y)
            wars.SetCell(x, y, 1 + (x + y) % 3);
    // The rectangle reads x, y, width, height: 6 columns from 10 and 4 rows from 8.
    EXPECT_EQ(wars.BoundingBox(), (TCellRect{10, 8, 6, 4}));
    std::vector<std::uint8_t> pixels;
    wars.Render({8, 8, 8, 4}, 1, pixels);
    EXPECT_EQ(pixels, (std::vector<std::uint8_t>{0, 3, 3, 3, 0, 3, 3, 3}));
    std::mt19937 rng(5);
    for (int x = 0; x < 30; ++x)
        for (int y = 0; y < 20; ++y)
            wars.SetCell(x, y, std::uniform_int_distribution<int>(0, 3)(rng) == 0);
    std::uint64_t lastProgress = 0;
    TStepPoll poll;
    poll.Progress = [&](std::uint64_t done) { lastProgress = done; };
    // Cancels once the reported progress reaches 40. The result's Done must equal the last
    // progress reported, and the generation count must have moved by Done.
    poll.Cancelled = [&] { return lastProgress >= 40; };
    const TStepResult r = wars.Step(1000, poll);
    EXPECT_EQ(r.End, StepEnd::Cancelled);
    EXPECT_EQ(r.Done, lastProgress);
    EXPECT_EQ(wars.Generation(), static_cast<std::int64_t>(r.Done));
}

// Identify reads a multi-state field by its cells: a pattern repeats when
// every state does.
TEST(StateField, IdentifiesMultiStatePatterns)
{
    // Brian's Brain's smallest spaceship: two live cells with two fading
    // ones behind them, moving up a cell a generation.
    TStateField brain(40, 40, FieldEdge::Margin, *ReadRule("/2/3").Rule);
    // Each tuple gives x, y and state: the two live cells sit above the two cells in state 2.
    for (auto [x, y, s] : {std::tuple{20, 20, 1}, {21, 20, 1}, {20, 21, 2}, {21, 21, 2}})
        brain.SetCell(x, y, s);
    TStateFieldCopy ship(brain);
    // IdentifyPattern runs on the copy, so it can step the cells without changing brain.
    const TIdentifyResult r = IdentifyPattern(ship);
    EXPECT_EQ(r.Kind, TPatternKind::Spaceship);
    EXPECT_EQ(r.Period, 1);
    // A dy of -1 means the ship moves toward smaller y.
    EXPECT_EQ(std::pair(r.Dx, r.Dy), std::pair(std::int64_t{0}, std::int64_t{-1}));
    EXPECT_EQ(r.MinPopulation, 4u);
    EXPECT_EQ(brain.GetCell(20, 21), 2); // the field itself is left as it was

    TStateField lone(40, 40, FieldEdge::Plane, *ReadRule("/2/3").Rule);
    lone.SetCell(5, 5, 1);
    TStateFieldCopy dies(lone);
    const TIdentifyResult d = IdentifyPattern(dies);
    EXPECT_EQ(d.Kind, TPatternKind::Dies);
    // The lone cell fades to state 2 and is gone after two generations.
    EXPECT_EQ(d.Generations, 2);

    TStateField block(20, 20, FieldEdge::Torus, *ReadRule("B3/S2V").Rule);
    for (auto [x, y] : {std::pair{3, 3}, {4, 3}, {3, 4}, {4, 4}})
        block.SetCell(x, y, 1);
    TStateFieldCopy still(block);
    // The same block on a torus is also identified as a still life.
    EXPECT_EQ(IdentifyPattern(still).Kind, TPatternKind::StillLife);
}
