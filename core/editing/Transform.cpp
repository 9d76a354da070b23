// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/editing/Transform.h"

#include "core/engine/PlaneLayout.h"

#include <algorithm>

namespace Life {

namespace {

// Half a difference of sides, rounded toward zero: a box and the same box
// turned upright round their odd halves opposite ways, so that the next
// turn takes back the half cell the last one gave.
std::int64_t HalfTowardZero(std::int64_t v) { return v / 2; }

// Bit `bit` of the plane is bit (bit & 7) of byte (bit >> 3), counting from the low bit, and
// FieldBit supplies that position for the row and column. Nothing checks that the cell lies within
// the plane.
bool Get(const std::vector<std::uint8_t> &plane, std::int64_t cols, std::int64_t row, std::int64_t col)
{
    const std::int64_t bit = FieldBit(cols, row, col);
    return (plane[static_cast<std::size_t>(bit >> 3)] >> (bit & 7)) & 1;
}

// Sets or clears the same bit that Get reads, leaving the other seven bits of the byte untouched.
void Put(std::vector<std::uint8_t> &plane, std::int64_t cols, std::int64_t row, std::int64_t col, bool live)
{
    const std::int64_t bit = FieldBit(cols, row, col);
    auto &byte = plane[static_cast<std::size_t>(bit >> 3)];
    const auto mask = static_cast<std::uint8_t>(1u << (bit & 7));
    byte = static_cast<std::uint8_t>(live ? (byte | mask) : (byte & ~mask));
}

} // namespace

TCellBox TransformedBox(const TCellBox &box, TTransform t)
{
    // A 5 x 2 box at (10, 10) has d = 3 and turns into a 2 x 5 box at (11, 9). Turning that back
    // gives d = -3, which returns (10, 10), 5 x 2, because the two offsets truncate toward zero in
    // opposite directions.
    const std::int64_t d = box.Width - box.Height;
    switch (t) {
    case TTransform::RotateClockwise:
    case TTransform::RotateAnticlockwise:
        // Both turns share one box, because a clockwise and an anticlockwise turn about the same
        // centre fill the same cells.
        return {box.Left + HalfTowardZero(d), box.Top + HalfTowardZero(-d), box.Height, box.Width};
    case TTransform::FlipLeftRight:
    case TTransform::FlipUpDown:
        break;
    }
    return box;
}

TCellBox VisibleLiveBox(const std::vector<std::uint8_t> &plane, std::int64_t cols, std::int64_t rows)
{
    // The sentinels start past the far edges, so the first live cell sets all four bounds.
    std::int64_t left = cols, right = -1, top = rows, bottom = -1;
    for (std::int64_t r = 0; r < rows; ++r)
        for (std::int64_t c = 0; c < cols; ++c)
            if (Get(plane, cols, r, c)) {
                left = std::min(left, c);
                right = std::max(right, c);
                top = std::min(top, r);
                bottom = std::max(bottom, r);
            }
    // Only an empty field leaves right at -1, and the default box with Width 0 then means no live
    // cell.
    if (right < 0)
        return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

bool TransformCells(std::vector<std::uint8_t> &plane, std::int64_t cols, std::int64_t rows, const TCellBox &box,
                    TTransform t)
{
    const TCellBox to = TransformedBox(box, t);
    if (to.Left < 0 || to.Top < 0 || to.Left + to.Width > cols || to.Top + to.Height > rows)
        return false;
    // The whole old box is copied out and cleared before anything is written, because the new box
    // may overlap it, and writing in place would read cells that had already moved.
    std::vector<bool> cells(static_cast<std::size_t>(box.Width * box.Height));
    for (std::int64_t r = 0; r < box.Height; ++r)
        for (std::int64_t c = 0; c < box.Width; ++c) {
            cells[static_cast<std::size_t>(r * box.Width + c)] = Get(plane, cols, box.Top + r, box.Left + c);
            Put(plane, cols, box.Top + r, box.Left + c, false);
        }
    for (std::int64_t r = 0; r < box.Height; ++r)
        for (std::int64_t c = 0; c < box.Width; ++c) {
            std::int64_t tr = r, tc = c;  // position in the new box
            switch (t) {
            case TTransform::RotateClockwise:
                // Clockwise, the top-left cell (0, 0) goes to the new box's top-right corner (0,
                // Height - 1), and the old box's bottom row becomes its left column.
                tr = c, tc = box.Height - 1 - r;
                break;
            case TTransform::RotateAnticlockwise:
                // Anticlockwise, the top-left cell goes to the new box's bottom-left corner (Width
                // - 1, 0).
                tr = box.Width - 1 - c, tc = r;
                break;
            case TTransform::FlipLeftRight:
                tc = box.Width - 1 - c;
                break;
            case TTransform::FlipUpDown:
                tr = box.Height - 1 - r;
                break;
            }
            // Dead cells are written as well, so the parts of the new box that lay outside the old
            // one are overwritten rather than merged.
            Put(plane, cols, to.Top + tr, to.Left + tc, cells[static_cast<std::size_t>(r * box.Width + c)]);
        }
    return true;
}

} // namespace Life
