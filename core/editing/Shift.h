// SPDX-License-Identifier: GPL-3.0-or-later
// Shifting the whole visible population one cell with Shift + arrow. Only the
// visible field takes part: margin cells neither move nor block a shift.
#pragma once

#include <cstdint>
#include <functional>

namespace Life {

class TLifeField;

// Virtual key codes of the four arrows.
inline constexpr std::uint16_t KeyLeft = 37;
inline constexpr std::uint16_t KeyUp = 38;
inline constexpr std::uint16_t KeyRight = 39;
inline constexpr std::uint16_t KeyDown = 40;

// Whether an edge of the visible field holds a live cell: 1 left column,
// 2 right column, 3 top row, 4 bottom row; any other side is empty.
bool EdgeHasLife(const TLifeField &field, std::uint8_t side);

// Whether the arrow would push a live cell off the visible field (or the
// field is too small to shift in). Keys other than the arrows are refused.
bool ShiftRefused(const TLifeField &field, std::uint16_t key);

// Paints one cell: column, row.
using TCellPainter = std::function<void(std::int32_t col, std::int32_t row)>;

// Moves every live visible cell one step against the arrow (Left moves the
// cells right, so the view seems to travel left), painting each move as it
// is made. Returns false, changing nothing, when the shift is refused.
bool ShiftPopulation(TLifeField &field, std::uint16_t key, const TCellPainter &paintLive,
                     const TCellPainter &paintDead);

} // namespace Life
