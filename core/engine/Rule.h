// SPDX-License-Identifier: GPL-3.0-or-later
// The rule a universe runs, as one value: what the rules dialog shows, what a
// file or Rule as text sets, what Life.Ini and jorlife.conf keep, and what
// every engine reads. Nothing else holds a rule beside it: the dialog's rows,
// the status text and the stored bytes are all derived from this value when
// they are needed. Plain C++ only.
//
// Three families, as Golly names them:
//   LifeLike        two states; the next state from the cell and its live
//                   neighbours, by a 512-entry table (counts alone or
//                   Hensel's letters); on the von Neumann or hexagonal
//                   neighbourhood the table ignores the cells outside it.
//   Generations     Table says which live cells (state 1) survive and which
//                   dead cells (state 0) are born; a live cell that does not
//                   survive goes to state 2, and states 2..States-1 age by one
//                   each generation until they die.
//   LargerThanLife  counts of live cells within Range (Moore, von Neumann or
//                   circular), the cell itself counted when CentreCounts;
//                   thresholds SurviveMin..SurviveMax, BirthMin..BirthMax;
//                   States > 2 decay as Generations' states do.
#pragma once

#include "core/engine/ConwayRule.h"
#include "core/engine/HenselRule.h"

#include <bit>
#include <cstdint>

namespace Life {

enum class RuleFamily : std::uint8_t { LifeLike, Generations, LargerThanLife };

enum class RuleNeighbourhood : std::uint8_t {
    Moore,       // the eight around the cell ("NM" in Larger than Life)
    VonNeumann,  // "V": the four orthogonal ones; "NN": the diamond of radius Range
    Hexagonal,   // "H": Moore without NE and SW, as Golly lays a hexagonal grid on squares
    Circular,    // "NC": Larger than Life's disc of radius Range
};

// The neighbours a cell counts, as HenselRule index bits (the cell's own bit 4
// never among them): Moore all eight, von Neumann N W E S, hexagonal all but
// NE and SW.
constexpr std::uint16_t NeighbourBits(RuleNeighbourhood n)
{
    return n == RuleNeighbourhood::VonNeumann ? 0x0AA : n == RuleNeighbourhood::Hexagonal ? 0x1AB : 0x1EF;
}
// How many neighbours that is: 8, 4 or 6.
constexpr int NeighbourCount(RuleNeighbourhood n) { return std::popcount(NeighbourBits(n)); }

// The cells of a Larger than Life neighbourhood of radius `range`, the cell
// itself included: the square, the diamond, or Golly's disc of the cells
// with x*x + y*y <= r*r + r.
inline std::int64_t LargerThanLifeCells(int range, RuleNeighbourhood n)
{
    const std::int64_t r = range;
    if (n == RuleNeighbourhood::VonNeumann)
        return 2 * r * (r + 1) + 1;
    if (n != RuleNeighbourhood::Circular)
        return (2 * r + 1) * (2 * r + 1);
    std::int64_t cells = 0;
    for (std::int64_t y = -r; y <= r; ++y)
        for (std::int64_t x = -r; x <= r; ++x)
            cells += x * x + y * y <= r * r + r;
    return cells;
}

struct TRule {
    RuleFamily Family = RuleFamily::LifeLike;
    // LifeLike and Generations: the next state of a live (state 1) or dead
    // (state 0) cell from its 3 x 3 neighbourhood of live cells.
    HenselRule Table = HenselRule::Totalistic(ConwaySurvive, ConwayBirth);
    RuleNeighbourhood Neighbourhood = RuleNeighbourhood::Moore;
    // Generations: 2..256; LargerThanLife: 2..256 (Golly's C0 and C1 are 2);
    // LifeLike: 2.
    int States = 2;
    // LargerThanLife only.
    int Range = 1;
    bool CentreCounts = false;
    int SurviveMin = 0, SurviveMax = 0, BirthMin = 0, BirthMax = 0;
    // "Make your own rules": every cell is computed, also those without a
    // live neighbour (what a rule with birth on 0 needs). A choice of the
    // rules dialog kept with the rule it was made for.
    bool OwnRules = false;

    static TRule Conway() { return {}; }
    static TRule LifeLike(const HenselRule &table, bool ownRules = false)
    {
        TRule r;
        r.Table = table;
        r.OwnRules = ownRules;
        return r;
    }
    static TRule Totalistic(std::uint16_t survive, std::uint16_t birth, bool ownRules = false)
    {
        return LifeLike(HenselRule::Totalistic(survive, birth), ownRules);
    }

    // Counts on the von Neumann or hexagonal neighbourhood, as a 3 x 3 table
    // that ignores the cells outside it: what the classic kernels' table step
    // runs. Moore gives Totalistic.
    static HenselRule CountTable(RuleNeighbourhood n, std::uint16_t survive, std::uint16_t birth)
    {
        HenselRule table = HenselRule::Totalistic(0, 0);
        for (unsigned i = 0; i < 512; ++i) {
            const int count = std::popcount(i & NeighbourBits(n));
            const std::uint16_t set = (i >> HenselCentre) & 1u ? survive : birth;
            table.Set(i, (set >> count) & 1u);
        }
        return table;
    }
    // The survive (or birth) counts of a totalistic table on the rule's
    // neighbourhood: what a V or H rule is written with.
    std::uint16_t NeighbourhoodMask(bool survival) const
    {
        std::uint16_t mask = 0;
        const unsigned bits = NeighbourBits(Neighbourhood);
        unsigned index = survival ? 1u << HenselCentre : 0;
        for (int n = 0; n <= NeighbourCount(Neighbourhood); ++n) {
            if (Table.Next(index))
                mask = static_cast<std::uint16_t>(mask | (1u << n));
            if (n < NeighbourCount(Neighbourhood))
                index |= 1u << std::countr_zero(bits & ~index);
        }
        return mask;
    }

    // Two states on the Moore neighbourhood: what the classic field, the
    // count kernels and the Hensel tables run.
    bool IsMooreLifeLike() const
    {
        return Family == RuleFamily::LifeLike && Neighbourhood == RuleNeighbourhood::Moore;
    }
    bool IsTwoState() const { return States <= 2 && Family != RuleFamily::Generations; }
    // Counts alone say the rule (no Hensel letters).
    bool IsTotalistic() const { return Family == RuleFamily::LargerThanLife || Table.IsTotalistic(); }
    // The survive/birth masks, bit n for count n: exact for a totalistic
    // table, the counts every arrangement of which is a member otherwise.
    std::uint16_t SurviveMask() const { return Table.SurviveMask(); }
    std::uint16_t BirthMask() const { return Table.BirthMask(); }
    // A dead cell with no live neighbour is born: empty space is not empty.
    bool BirthOnZero() const
    {
        if (Family == RuleFamily::LargerThanLife)
            return BirthMin <= 0 && 0 <= BirthMax;
        return Table.Next(0);
    }

    bool operator==(const TRule &) const = default;
};

} // namespace Life
