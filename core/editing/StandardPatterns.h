// SPDX-License-Identifier: GPL-3.0-or-later
// The 21 built-in patterns of the standard configurations dialog, and the
// placing of one of them in the middle of the field. Plain C++ only.
#pragma once

#include "core/editing/EditState.h"

#include <array>
#include <cstdint>

namespace Life {

class TLifeField;

inline constexpr int StandardPatternCount = 21;
inline constexpr int StandardPatternRows = 15;
inline constexpr int StandardPatternCols = 50;
inline constexpr int StandardPatternBytes = StandardPatternRows * StandardPatternCols;

// Pattern p, row i, column j (all from 1) is byte (p-1)*750 + (i-1)*50 + (j-1);
// each byte is 0 (dead) or 1 (alive).
extern const std::array<std::uint8_t, StandardPatternCount * StandardPatternBytes> StandardPatterns;

// The names the Russian interface shows above the dialog's buttons, index 0
// for pattern 1; UTF-8, each with its leading space.
extern const std::array<const char *, StandardPatternCount> StandardPatternRussianNames;

// Byte of pattern p (1 .. 21) at row i (1 .. 15) and column j (1 .. 50).
std::uint8_t StandardPatternCell(int p, int i, int j);

// Writes the 15 x 50 block of pattern p into CurrentPlane around the middle of
// the visible field: live cells become alive, dead cells dead. A field under
// 15 rows or 50 columns gets nothing; the result says whether it was placed.
bool PlaceStandardPattern(TLifeField &field, int p);
// The same around cell (centreRow, centreCol) (a universe's view's middle),
// moved as little as keeps the block inside the field.
bool PlaceStandardPattern(TLifeField &field, int p, std::int64_t centreRow, std::int64_t centreCol);

} // namespace Life
