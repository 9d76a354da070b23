// SPDX-License-Identifier: GPL-3.0-or-later
// Rules as values, shared by the pattern readers and the rule reader:
// the totalistic masks the engine holds, any 3 x 3 rule with its grid, and
// what is wrong with a rule text. Plain C++ only.
#pragma once

#include "core/engine/ConwayRule.h"
#include "core/engine/HenselRule.h"

#include <cstdint>
#include <optional>

namespace Life {

// A rule as the engine holds it: bit n set when count n is a member.
struct PatternRule {
    std::uint16_t Survive = 0;
    std::uint16_t Birth = 0;
    bool operator==(const PatternRule &) const = default;
};

inline constexpr PatternRule ConwayRule{ConwaySurvive, ConwayBirth};

// A bounded grid of Golly's: ":T30,20" a torus, ":P30,20" a plane.
struct GridSuffix {
    bool Torus = false;
    std::uint32_t Width = 0;
    std::uint32_t Height = 0;
    bool operator==(const GridSuffix &) const = default;
};

inline constexpr std::uint32_t MaxGridSide = 65535;

// Any rule this program can run, as read from text.
struct LifeRule {
    HenselRule Rule = HenselRule::Totalistic(ConwayRule.Survive, ConwayRule.Birth);
    bool History = false;              // "LifeHistory": Life whose odd states are live cells
    std::optional<GridSuffix> Grid;    // the text's ":T…" or ":P…"
    bool operator==(const LifeRule &) const = default;
};

enum class RuleProblem {
    None,
    Empty,
    BadCharacter,      // Detail: the character
    NotACount,         // Detail: "9"; a cell has eight neighbours
    LetterTwice,       // Detail: "B" or "S"
    CountsWithoutLetter, // Detail: the digits that have no B or S before them
    MisplacedSlash,    // a "/" at the start or end, or two in a row
    TooManySlashes,    // bare counts with more than one "/"
    MissingSlash,      // bare counts without the "/" between survival and birth
    Topology,          // Detail: a ":T…" or ":P…" suffix
    NotTotalistic,     // Detail: the rule in Golly's form; only where counts alone are taken
    LetterNotForCount, // Detail: the count and the letter, "8c"
    LetterWithoutCount, // Detail: the letter
    MisplacedMinus,    // a "-" not right after a count
    Generations,       // a third part: "B2/S/3", "23/3/2"
    LargerThanLife,    // "R2,C0,M1,S…"
    Neighbourhood,     // Detail: "H" (hexagonal) or "V" (von Neumann)
    RuleTable,         // Detail: the name
    BadGrid,           // Detail: a grid suffix that cannot be read or is not a torus or plane
    UnboundedGrid,     // Detail: the suffix, with a dimension of 0 (infinite)
    Wolfram,           // "W110": a one-dimensional rule; Detail: its number
    Map,               // "MAP…": a rule given as the new state of each of the 512 neighbourhoods
    BadStates,         // Detail: a Generations rule's number of states, not 2..256
    CountBeyondNeighbourhood, // Detail: the count and "V" or "H", "5V"
    LettersOffMoore,   // Detail: "V" or "H"; Hensel's letters are for the eight neighbours
    BadLargerThanLife, // Detail: the part of an "R…" rule that does not fit its form
    LargerThanLifeValue, // Detail: the part whose value is out of range, "R501", "S1..122"
};

} // namespace Life
