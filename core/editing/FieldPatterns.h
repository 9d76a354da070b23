// SPDX-License-Identifier: GPL-3.0-or-later
// Patterns taken from and put into the field: the live cells of an area as a
// text pattern, a pattern written at a place, and a random fill. Plain C++
// only; the window code paints afterwards.
#pragma once

#include "core/editing/EditState.h"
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

// Each cell of the range becomes alive or dead with even odds, each drawn on
// its own: one bit of the generator's output per cell.
void RandomFill(TLifeField &field, const TCellRange &range, std::mt19937_64 &random);

} // namespace Life
