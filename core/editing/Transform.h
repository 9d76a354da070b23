// SPDX-License-Identifier: GPL-3.0-or-later
// Rotating and flipping cells: the marked area, or every live visible cell,
// each turned about its own centre. Margin cells take no part, as in a
// shift. Plain C++ only.
#pragma once

#include <cstdint>
#include <vector>

namespace Life {

enum class TTransform { RotateClockwise, RotateAnticlockwise, FlipLeftRight, FlipUpDown };

// A rectangle of cells in field coordinates (0-based column and row).
struct TCellBox {
    std::int64_t Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const TCellBox &) const = default;
};

// Where the cells of `box` land. A rotation swaps the sides about the same
// centre; where the sides differ by an odd number the centre falls between
// cells, and the half cell is rounded toward the centre's side that the
// next turn rounds back: a turn and its opposite, two half turns, and four
// turns one way all give the box they started from.
TCellBox TransformedBox(const TCellBox &box, TTransform t);

// The smallest box holding every live cell of the visible field (Width 0:
// none lives).
TCellBox VisibleLiveBox(const std::vector<std::uint8_t> &plane, std::int64_t cols, std::int64_t rows);

// Takes the cells of `box` off the plane and puts them back turned, in
// TransformedBox(box, t); cells of the new box outside the old one are
// replaced. Returns false, changing nothing, when the new box would not lie
// wholly inside the visible field.
bool TransformCells(std::vector<std::uint8_t> &plane, std::int64_t cols, std::int64_t rows, const TCellBox &box,
                    TTransform t);

} // namespace Life
