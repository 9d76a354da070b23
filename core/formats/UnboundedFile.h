// SPDX-License-Identifier: GPL-3.0-or-later
// Pattern files in and out of the unbounded universe. Golly's macrocell
// (".mc", ".mc.gz") goes straight between the file's nodes and HashLife's
// tree, so a pattern of billions of cells costs what its distinct squares
// cost; RLE and the other text formats are read through the pattern
// reader's runs, with no list of cells and no limit on the pattern's size,
// and RLE is written for a universe of fewer than MaxRleCells cells. Cells
// go where Golly puts them on an unbounded plane: at an RLE's "#CXRLE Pos",
// at a macrocell's root square, else an RLE centred on its header's size
// and the other formats at their own coordinates. Plain C++ only.
#pragma once

#include "core/engine/UnboundedUniverse.h"
#include "core/formats/PatternText.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Life {

// Above this RLE is not offered: its text would take gigabytes.
inline constexpr std::uint64_t MaxRleCells = 100'000'000;

struct UnboundedReadResult {
    PatternError Error;                 // Problem None when the read succeeded
    UnboundedRuleRefusal Refusal = UnboundedRuleRefusal::None; // the file's rule cannot run unbounded
    bool NamesRule = false;             // the file names its rule (set in the universe)
    bool Macrocell = false;
    bool BoundedGrid = false;           // the rule names a grid (":T…", ":P…"), left out here
    bool History = false;               // "LifeHistory", run as Life (its odd states live)
    bool Ok() const { return Error.Problem == PatternProblem::None && Refusal == UnboundedRuleRefusal::None; }
};

// The file's cells added to the universe (usually cleared first) and its
// rule set, when it names one. Gzip-compressed text is inflated first, up
// to half of memoryAvailable. A rule the universe refuses (birth on 0) is
// reported in Refusal and nothing is read.
UnboundedReadResult ReadUnbounded(std::string_view text, TUnboundedUniverse &universe, std::uint64_t memoryAvailable);

// Macrocell as Golly writes it ("[M2]", "#R" with the rule, then the nodes,
// the root last); Golly reads it back with the same cells at the same
// places. The cells are moved into HashLife's tree to be written.
std::string WriteMacrocell(TUnboundedUniverse &universe);

// RLE with "#CXRLE Pos=x,y" (the box's top-left) and the universe's rule;
// nothing when the universe has MaxRleCells cells or more, or a box wider
// or higher than 2^63 - 2 cells.
std::optional<std::string> WriteUnboundedRle(const TUnboundedUniverse &universe);

} // namespace Life
