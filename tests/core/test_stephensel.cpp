// SPDX-License-Identifier: GPL-3.0-or-later
// The word-parallel step of any 3 x 3 rule against a plain cell-by-cell
// reference on random planes, margins included, whole and in bands of rows.
#include "core/engine/StepHensel.h"

#include "core/engine/PlaneLayout.h"
#include "core/engine/LifeField.h"
#include "core/formats/RuleText.h"

#include <gtest/gtest.h>

#include <random>

using namespace Life;

namespace {

// Bit k of a plane sits in byte k / 8 at position k % 8, low bit first; PutBit below sets or
// clears that one bit and keeps the byte's other seven.
int Bit(const Matr &p, std::int64_t k) { return (p[k >> 3] >> (k & 7)) & 1; }
void PutBit(Matr &p, std::int64_t k, int v)
{
    p[k >> 3] = static_cast<std::uint8_t>(v ? p[k >> 3] | (1u << (k & 7)) : p[k >> 3] & ~(1u << (k & 7)));
}

// What the step must leave in `next`: rows first..last of the computed region
// by the rule, the four bits after each row cleared, the rest untouched.
Matr Reference(const Matr &plane, Matr next, int cols, const HenselRule &rule, int first, int last)
{
    // Every bit from column -4 of the first row to column cols + 11 of the last is cleared first,
    // so the four bits after each row's column cols + 7, which the loop below never writes, end as
    // zero.
    const std::int64_t from = FieldBit(cols, first, -4), to = FieldBit(cols, last, cols + 11);
    for (std::int64_t k = from; k <= to; ++k)
        PutBit(next, k, 0);
    for (int r = first; r <= last; ++r)
        for (int c = -4; c <= cols + 7; ++c) {
            // Neighbour (dr, dc) goes to bit (dr + 1) * 3 + dc + 1: top-left is bit 0, the cell
            // itself bit 4, bottom-right bit 8, so a lone live centre gives index 16.
            unsigned index = 0;
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc)
                    if (Bit(plane, FieldBit(cols, r + dr, c + dc)))
                        index |= 1u << ((dr + 1) * 3 + dc + 1);
            PutBit(next, FieldBit(cols, r, c), rule.Next(index));
        }
    // next came in by value, so the caller's garbage plane stays unchanged for the next
    // comparison.
    return next;
}

Matr RandomPlane(std::mt19937 &rng, int cols, int rows, int percent)
{
    Matr p(PlaneBytesForField(cols, rows));
    std::uniform_int_distribution<int> d(0, 99);
    // The whole plane, margins included, is filled: a 1 x 1 field has 17 x 17 = 289 bits.
    const std::int64_t bits = std::int64_t(cols + 16) * (rows + 16);
    for (std::int64_t k = 0; k < bits; ++k)
        PutBit(p, k, d(rng) < percent);
    return p;
}

HenselRule RuleOf(const char *text)
{
    // A text that does not parse fails the test but still yields an empty table, so the loops run
    // on.
    const auto r = ReadLifeRule(text);
    EXPECT_TRUE(r.Rule.has_value()) << text;
    return r.Rule ? r.Rule->Rule : HenselRule{};
}

} // namespace

TEST(StepHensel, MatchesCellByCellOnRandomPlanes)
{
    std::mt19937 rng(7);
    std::vector<HenselRule> rules;
    for (const char *t : {"B2-a/S12", "B37/S2-i34q", "B2ak3nr4iy/S3-nr4ent5er", "B3/S23", "B0/S8", "B02ae3-a/S1c8",
                          "B1e2ak5y7c8/S0-4e6i", "B/S", "B012345678/S012345678", "B0125-ai/S012345678"})
        rules.push_back(RuleOf(t));
    // And tables no rule text gives, which are not even symmetric.
    for (int k = 0; k < 3; ++k) {
        HenselRule r;
        for (unsigned i = 0; i < 512; ++i)
            r.Set(i, rng() & 1);
        rules.push_back(r);
    }
    for (const auto &[cols, rows] : {std::pair{1, 1}, {5, 3}, {37, 11}, {64, 9}, {113, 40}}) {
        for (const HenselRule &rule : rules) {
            const HenselLogic logic(rule);
            for (int percent : {10, 50, 90}) {
                const Matr plane = RandomPlane(rng, cols, rows, percent);
                // The output starts as random bits rather than zeros, so a bit the step forgets to
                // write, or writes outside its rows, shows up as a mismatch.
                const Matr garbage = RandomPlane(rng, cols, rows, 50);
                Matr next = garbage;
                StepHensel(plane.data(), next.data(), cols, rows, logic);
                ASSERT_EQ(next, Reference(plane, garbage, cols, rule, -4, rows + 7))
                    << cols << "x" << rows << " " << WriteLifeRule(rule) << " " << percent << "%";
                // In bands of rows, each leaving the others' bits alone.
                Matr banded = garbage;
                std::uniform_int_distribution<int> cut(1, 5);
                // Bands of 1 to 5 rows, the last clipped at rows + 7, cover the computed rows once
                // each; stitched together they must equal the whole step.
                for (int r = -4; r <= rows + 7;) {
                    const int last = std::min(rows + 7, r + cut(rng) - 1);
                    StepHensel(plane.data(), banded.data(), cols, rows, logic, r, last);
                    r = last + 1;
                }
                ASSERT_EQ(banded, next) << cols << "x" << rows << " " << WriteLifeRule(rule);
                Matr one = garbage;
                // A single band of one row, checked against a reference that leaves every other
                // row as garbage.
                StepHensel(plane.data(), one.data(), cols, rows, logic, 2, 2);
                ASSERT_EQ(one, Reference(plane, garbage, cols, rule, 2, 2)) << cols << "x" << rows;
            }
        }
    }
}

TEST(StepHensel, TotalisticRuleMatchesTheEngine)
{
    // Conway's rule through the table gives what the engine's own kernels give.
    std::mt19937 rng(3);
    TLifeField field;
    field.SetUpFieldSize(90, 40);
    field.SetOwnRules(true);
    for (int r = 0; r < 40; ++r)
        for (int c = 0; c < 90; ++c)
            field.SetCell(r, c, static_cast<std::uint8_t>(rng() & 1));
    for (int g = 0; g < 5; ++g) {
        const Matr before = field.CurrentPlane;
        Matr mine(before.size());
        // The table is built from the engine's own survive and birth masks and applied to the
        // plane before the step, so the whole committed plane, margins included, must match bit
        // for bit.
        StepHensel(before.data(), mine.data(), 90, 40, HenselRule::Totalistic(field.Rule().SurviveMask(), field.Rule().BirthMask()));
        field.ComputeNextPlane();
        field.CommitGeneration();
        ASSERT_EQ(mine, field.CurrentPlane) << g;
    }
}
