// SPDX-License-Identifier: GPL-3.0-or-later
// What a plane holds, counted: its population and the box around its live
// cells. The plane is the engine's packed layout (see core/engine/PlaneLayout.h),
// margins included, since cells in the margin live and count like any other.
// Plain C++ only.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Life {

// Bits firstBit .. firstBit + 63 of a packed plane, the first in bit 0;
// bits outside the plane read as dead.
std::uint64_t LoadBits(const std::uint8_t *plane, std::size_t bytes, std::int64_t firstBit);

// Live cells of the whole plane.
std::uint64_t PlanePopulation(const std::uint8_t *plane, std::size_t bytes);

// The smallest rectangle holding every live cell, in field coordinates
// (column and row of the top-left visible cell are 0; margin cells have
// negative coordinates or lie beyond the field).
struct TPatternBox {
    bool Empty = true;
    std::int64_t Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const TPatternBox &) const = default;
};

// The plane holds the rows -7 .. rows + 8 and columns -8 .. cols + 7 of a
// field cols x rows cells.
TPatternBox PlaneBoundingBox(const std::uint8_t *plane, std::int64_t cols, std::int64_t rows);

// The same for the visible field alone (rows 0 .. rows - 1, columns 0 ..
// cols - 1): the cells the picture, the population and a saved file show.
// The margin's cells are the plane's population less these.
TPatternBox VisibleBoundingBox(const std::uint8_t *plane, std::int64_t cols, std::int64_t rows);
std::uint64_t VisiblePopulation(const std::uint8_t *plane, std::int64_t cols, std::int64_t rows);

} // namespace Life
