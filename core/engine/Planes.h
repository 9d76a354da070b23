// SPDX-License-Identifier: GPL-3.0-or-later
// The packed cell plane: its type and its size for a field. Plain C++ only:
// nothing here may include a Qt header.
#pragma once

#include "core/engine/ConwayRule.h"

#include <cstdint>
#include <vector>

namespace Life {

// One bit per cell, in the byte layout that field files and the snapshot
// store. Bit number of the cell (row, col): (row + 7) * (FieldCols + 16) +
// col + 1, so a row's margins and the rows above and below the field are in
// the plane too.
using Matr = std::vector<std::uint8_t>;

// PlaneBytes for a field of cols x rows cells. Inline, so that the field-file
// code can use it without linking the engine.
inline std::uint32_t PlaneBytesForField(std::uint32_t cols, std::uint32_t rows)
{
    // 64-bit product: the largest field (65535 x 65535) overflows 32 bits.
    const std::uint64_t bits = (static_cast<std::uint64_t>(cols) + 16) * (static_cast<std::uint64_t>(rows) + 16);
    return static_cast<std::uint32_t>(bits / 8 + 1);
}

} // namespace Life
