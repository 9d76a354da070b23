// SPDX-License-Identifier: GPL-3.0-or-later
// Patterns taken from and put into the field: the live cells of an area as a
// text pattern, a pattern written at a place, and a random fill. Plain C++
// only; the window code paints afterwards.
#pragma once

#include "core/editing/EditState.h"
#include "core/engine/Planes.h"
#include "core/formats/PatternText.h"

#include <random>

namespace Life {

class TLifeField;

// Every cell of the visible field.
TCellRange VisibleField(const TLifeField &field);

// The live cells of the range, moved to the corner of their bounding box;
// an empty pattern (0 x 0) when none is alive.
TextPattern LiveCellsIn(const TLifeField &field, const TCellRange &range);

// Whether the pattern's box, its top-left cell at (top, left), lies wholly in
// the visible field.
bool PatternFits(const TLifeField &field, const TextPattern &pattern, std::int32_t top, std::int32_t left);

// Writes the pattern's box with its top-left cell at (top, left): its live
// cells alive, the rest of the box dead. The box must fit the field.
void PlacePattern(TLifeField &field, const TextPattern &pattern, std::int32_t top, std::int32_t left);

// After the field has been set up anew at another size: the live cells of
// `plane`, the plane of a field of cols x rows cells, written at (row + dRow,
// col + dCol) of the field. Cells beyond the field's new size, and those of
// the old margin, are left out; the result is how many live cells of the
// old visible field were.
std::int64_t KeepCellsFrom(TLifeField &field, const Matr &plane, std::int32_t cols, std::int32_t rows,
                           std::int64_t dRow = 0, std::int64_t dCol = 0);

// Where the live cells of a visible field of cols x rows cells go in one of
// newCols x newRows: the middle of their box on its middle (the shift), and
// how many of them would then lie beyond it.
struct TCentredCells {
    std::int64_t DRow = 0, DCol = 0;
    std::int64_t Lost = 0;
};
TCentredCells CentreCellsIn(const Matr &plane, std::int32_t cols, std::int32_t rows, std::int64_t newCols,
                            std::int64_t newRows);

// A universe for a pattern of width x height cells that no field of the
// window holds: room of half the pattern's size on each side of it, and at
// least MinUniverseMargin cells, so that what it sends out has somewhere to
// go; no smaller than leastCols x leastRows (the window's field) and no
// larger than 65,535 cells each way, the largest side of a universe and of a
// pattern read (MaxPatternSide), so that the pattern always fits.
inline constexpr std::uint32_t MinUniverseMargin = 64;
struct TUniverseSize {
    std::uint32_t Cols = 0, Rows = 0;
};
TUniverseSize UniverseForPattern(std::uint32_t width, std::uint32_t height, std::uint32_t leastCols,
                                 std::uint32_t leastRows);

// Each cell of the range becomes alive or dead with even odds, each drawn on
// its own: one bit of the generator's output per cell.
void RandomFill(TLifeField &field, const TCellRange &range, std::mt19937_64 &random);

} // namespace Life
