// SPDX-License-Identifier: GPL-3.0-or-later
// A two-state rule on the Moore neighbourhood as a table of the next state
// for each of the 512 neighbourhoods of a cell. Totalistic rules (B3/S23)
// and isotropic non-totalistic ones in Hensel's notation (B2-a/S12) are both
// tables; a totalistic table keeps its survive/birth masks for the fast
// kernels. Plain C++ only.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Life {

// Neighbourhood index bits, row by row from the top-left: bit 4 is the cell.
//   NW 0  N 1  NE 2
//   W  3  C 4  E  5
//   SW 6  S 7  SE 8
inline constexpr unsigned HenselCentre = 4;

class HenselRule
{
public:
    // Count n is a member of survive / birth when bit n is set.
    static HenselRule Totalistic(std::uint16_t survive, std::uint16_t birth);

    bool Next(unsigned index) const { return (table_[index >> 6] >> (index & 63)) & 1u; }
    void Set(unsigned index, bool alive);

    // Each configuration of letter `letter` of count `count` (a Hensel
    // letter, or 0 for the whole count), with the cell dead (birth) or
    // alive (survival).
    void SetLetter(bool survival, int count, char letter, bool on);
    bool HasLetter(bool survival, int count, char letter) const;

    // The next state depends only on the cell and its neighbour count.
    bool IsTotalistic() const;
    // The masks of a totalistic rule; for any other rule, the counts whose
    // every configuration is a member.
    std::uint16_t SurviveMask() const { return mask(true); }
    std::uint16_t BirthMask() const { return mask(false); }

    const std::array<std::uint64_t, 8> &Table() const { return table_; }
    bool operator==(const HenselRule &) const = default;

private:
    std::uint16_t mask(bool survival) const;
    std::array<std::uint64_t, 8> table_{};
};

// Hensel's letters of count n (0..8) in Golly's order ("ce", "ceaikn", ...);
// empty for 0 and 8.
std::string_view HenselLetters(int count);

// The letter of a neighbourhood (the cell's own bit ignored): 0 for counts 0
// and 8.
char HenselLetterOf(unsigned index);

} // namespace Life
