// SPDX-License-Identifier: GPL-3.0-or-later
// A universe in a file: the field made as large as the user wants, written as
// Golly writes a pattern on a bounded grid (extended RLE: "#CXRLE Pos=x,y"
// for where the cells sit, then the rule with the grid's suffix, ":Pw,h" for
// edges beyond which cells vanish, ":Tw,h" for a torus), and read back into
// a field the way Golly loads such a file. Neither direction holds a list of
// the cells, so a universe of millions of live cells goes through in the
// memory of its text and its field. Plain C++ only.
#pragma once

#include "core/formats/PatternText.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Life {

class TLifeField;

// Golly's coordinates on a bounded grid of cols x rows cells: x to the right,
// y down, the grid covering x = -(cols / 2) ... -(cols / 2) + cols - 1 and
// y = -(rows / 2) ... -(rows / 2) + rows - 1 (integer halves).
struct GollyPoint {
    std::int64_t X = 0;
    std::int64_t Y = 0;
    bool operator==(const GollyPoint &) const = default;
};

// A cell of the universe, (row, column) as TLifeField addresses it.
struct UniverseCell {
    std::int64_t Row = 0;
    std::int64_t Col = 0;
    bool operator==(const UniverseCell &) const = default;
};

inline GollyPoint GollyPointOf(UniverseCell cell, std::uint32_t cols, std::uint32_t rows)
{
    return {cell.Col - std::int64_t(cols / 2), cell.Row - std::int64_t(rows / 2)};
}

inline UniverseCell UniverseCellOf(GollyPoint point, std::uint32_t cols, std::uint32_t rows)
{
    return {point.Y + std::int64_t(rows / 2), point.X + std::int64_t(cols / 2)};
}

// The live cells of the universe (rows 0 .. FieldRows - 1, columns 0 ..
// FieldCols - 1) as Golly saves them: "#CXRLE Pos=x,y" for the top-left of
// their box, the header with the field's rule in Golly's form and the grid
// FieldCols x FieldRows (":T" when wrap, else ":P"), then the runs. An empty
// universe is written as Golly writes one: "x = 0, y = 0" and the rule with
// its grid, which is enough to restore it.
// With marginEdges (a universe whose cells vanish beyond its margin) the
// file says so in a comment, MarginEdgesComment, that this program reads
// back and Golly passes over.
std::string WriteUniverseRle(const TLifeField &field, bool wrap, bool marginEdges = false);

// Where Golly puts a read pattern's first cell (the origin of the file's own
// coordinates) on a grid of cols x rows: at the pattern's Position when the
// file gives one ("#CXRLE Pos=", a macrocell's root square); else an RLE is
// centred on its header's size, or put at the grid's top-left corner when
// that size is 0 or larger than the grid; a file without a header (plaintext,
// Life 1.05 and 1.06) keeps its own coordinates, its 0 0 on the grid's
// middle cell.
GollyPoint PatternOrigin(const TextPattern &pattern, std::uint32_t cols, std::uint32_t rows);

// The pattern's live cells set in the universe where PatternOrigin puts them
// (other cells untouched). Returns how many fell outside the universe and
// were left out.
std::uint64_t PlaceInUniverse(TLifeField &field, const TextPattern &pattern);

struct UniverseReadResult {
    PatternError Error;              // Problem None when the read succeeded
    GridSuffix Grid;                 // the universe's size, and Torus when it wraps
    bool MarginEdges = false;        // not a torus: the file's cells vanish beyond a margin (MarginEdgesComment),
                                     // else dead cells lie beyond the edge (Golly's plane)
    LifeRule Rule;                   // the file's rule, Grid in it
    std::uint64_t MemoryNeed = 0;    // TLifeField::MemoryNeed of the grid
    std::uint64_t Population = 0;    // live cells set in the field (ReadUniverse)
    std::uint64_t CellsOutside = 0;  // live cells of the file beyond the grid, left out as Golly does
    bool Ok() const { return Error.Problem == PatternProblem::None; }
};

// The file's universe without its cells: size, edges, rule and what its
// field would take in memory, with nothing allocated for the field. A
// pattern whose rule has no bounded grid is NoGrid.
UniverseReadResult ReadUniverseHeader(std::string_view text, std::uint64_t memoryAvailable);

// The file's universe read into field: a grid whose MemoryNeed is more than
// memoryAvailable is refused (NotEnoughMemory) before anything is allocated,
// the field untouched. Otherwise the field is set to the grid's size (its
// Generation kept) with the file's rule (LifeHistory runs as Life), and the
// live cells are set where Golly puts them. An error found later in the
// cells leaves part of them in the field: read into a field of its own and
// take it once the read succeeds. RLE of any size is read without a list of
// its cells; the other formats (a macrocell file with a grid, say) within the
// pattern reader's limits, the cells as many as PatternCellsFor allows.
// Gzip-compressed text is inflated first, up to MaxInflatedBytes, as a
// pattern's is.
UniverseReadResult ReadUniverse(std::string_view text, TLifeField &field, std::uint64_t memoryAvailable);

} // namespace Life
