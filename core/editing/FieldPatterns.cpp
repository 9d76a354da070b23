// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/editing/FieldPatterns.h"

#include "core/analysis/PatternStats.h"
#include "core/display/PlaneBits.h"
#include "core/engine/LifeField.h"

#include <algorithm>
#include <bit>
#include <climits>

namespace Life {

// The casts come before the subtraction, so a field with no columns or rows gives a last index of
// -1 and loops over the range run zero times.
TCellRange VisibleField(const TLifeField &field)
{
    return {0, std::int32_t(field.FieldCols) - 1, 0, std::int32_t(field.FieldRows) - 1};
}

TextPattern LiveCellsIn(const TLifeField &field, const TCellRange &range)
{
    TextPattern p;
    // The sentinels are replaced by the first live cell. When no cell is alive they stay as they
    // are, but the early return below means they are never used.
    std::int32_t top = INT32_MAX, left = INT32_MAX, bottom = INT32_MIN, right = INT32_MIN;
    for (std::int32_t row = range.FirstRow; row <= range.LastRow; ++row)
        for (std::int32_t col = range.FirstCol; col <= range.LastCol; ++col)
            if (field.GetCell(row, col)) {
                p.Cells.push_back({row, col});
                top = std::min(top, row);
                bottom = std::max(bottom, row);
                left = std::min(left, col);
                right = std::max(right, col);
            }
    if (p.Cells.empty())
        return p;
    // Rebases the cells on the box's top-left. For example, live cells at (5, 7) and (6, 9) give
    // top 5 and left 7, so they become (0, 0) and (1, 2), with Width 3 and Height 2.
    for (PatternCell &c : p.Cells)
        c = {c.Row - top, c.Col - left};
    p.Width = right - left + 1;
    p.Height = bottom - top + 1;
    return p;
}

bool PatternFits(const TLifeField &field, const TextPattern &pattern, std::int32_t top, std::int32_t left)
{
    // The sums are taken in 64 bits, so a large top or left plus the pattern's size cannot
    // overflow int32 before the comparison.
    return top >= 0 && left >= 0 && std::int64_t(top) + pattern.Height <= field.FieldRows &&
           std::int64_t(left) + pattern.Width <= field.FieldCols;
}

void PlacePattern(TLifeField &field, const TextPattern &pattern, std::int32_t top, std::int32_t left)
{
    // The whole box is cleared first and the live cells are set after. In the other order, the
    // clearing would kill the cells just written.
    for (std::int32_t r = 0; r < pattern.Height; ++r)
        for (std::int32_t c = 0; c < pattern.Width; ++c)
            field.SetCell(top + r, left + c, 0);
    for (const PatternCell &cell : pattern.Cells)
        field.SetCell(top + cell.Row, left + cell.Col, 1);
}

void RandomFill(TLifeField &field, const TCellRange &range, std::mt19937_64 &random)
{
    // One 64-bit draw covers 64 cells, using the low bit first. The bits left over carry on across
    // row ends, so no bits are thrown away when a row ends mid-word.
    std::uint64_t bits = 0;
    int left = 0;
    for (std::int32_t row = range.FirstRow; row <= range.LastRow; ++row)
        for (std::int32_t col = range.FirstCol; col <= range.LastCol; ++col) {
            if (left == 0) {
                bits = random();
                left = 64;
            }
            field.SetCell(row, col, std::uint8_t(bits & 1));
            bits >>= 1;
            --left;
        }
}

namespace {

// Calls cell(row, col) for each live cell of the visible field of a plane,
// a word of cells at a time.
template <typename Cell>
void ForEachLiveCell(const Matr &plane, std::int32_t cols, std::int32_t rows, Cell cell)
{
    for (std::int32_t row = 0; row < rows; ++row) {
        const std::int64_t first = FieldBit(cols, row, 0);
        for (std::int32_t col = 0; col < cols; col += 64) {
            // The mask is taken from the cells left in the row, cols - col. For example, the
            // second word of a 100-column row gets 36, so bits past the field's last column are
            // not reported.
            std::uint64_t live = PlaneBits(plane.data(), first + col) & LowBits(cols - col);
            while (live) {
                // countr_zero finds the lowest live bit, and live &= live - 1 clears it. This
                // visits each live cell once, in rising column order.
                cell(row, col + std::countr_zero(live));
                live &= live - 1;
            }
        }
    }
}

// Rounds toward minus infinity, where plain division truncates toward zero: 5 gives 2 and -5 gives
// -3 (-(6 / 2)), not -2.
std::int64_t FloorHalf(std::int64_t v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }

} // namespace

std::int64_t KeepCellsFrom(TLifeField &field, const Matr &plane, std::int32_t cols, std::int32_t rows,
                           std::int64_t dRow, std::int64_t dCol)
{
    std::int64_t lost = 0;
    ForEachLiveCell(plane, cols, rows, [&](std::int64_t row, std::int64_t col) {
        row += dRow;
        col += dCol;
        if (row >= 0 && col >= 0 && row < field.FieldRows && col < field.FieldCols)
            field.SetCell(std::int32_t(row), std::int32_t(col), 1);
        else
            ++lost;
    });
    return lost;
}

TCentredCells CentreCellsIn(const Matr &plane, std::int32_t cols, std::int32_t rows, std::int64_t newCols,
                            std::int64_t newRows)
{
    const TPatternBox box = VisibleBoundingBox(plane.data(), cols, rows);
    TCentredCells c;
    if (box.Empty)
        return c;
    // With newCols 100, a box 10 wide and a box left of 3, FloorHalf(90) is 45 and DCol is 42. The
    // box's first column then lands on 45. A box wider than the new field gives a negative,
    // floored half.
    c.DCol = FloorHalf(newCols - box.Width) - box.Left;
    c.DRow = FloorHalf(newRows - box.Height) - box.Top;
    // Only counts the cells that would fall outside; the plane is not written.
    ForEachLiveCell(plane, cols, rows, [&](std::int64_t row, std::int64_t col) {
        row += c.DRow;
        col += c.DCol;
        if (row < 0 || col < 0 || row >= newRows || col >= newCols)
            ++c.Lost;
    });
    return c;
}

TUniverseSize UniverseForPattern(std::uint32_t width, std::uint32_t height, std::uint32_t leastCols,
                                 std::uint32_t leastRows)
{
    const auto side = [](std::uint32_t pattern, std::uint32_t least) {
        // The sum is taken in 64 bits, so pattern + 2 * margin cannot overflow. A width of 300
        // gives margin 150 and wants 600, while a width of 50 gets margin 64 and wants 178. After
        // that, leastCols raises the side and MaxPatternSide caps it.
        const std::uint64_t margin = std::max<std::uint64_t>(MinUniverseMargin, pattern / 2);
        const std::uint64_t wanted = std::max<std::uint64_t>(pattern + 2 * margin, least);
        return std::uint32_t(std::min<std::uint64_t>(wanted, std::uint64_t(MaxPatternSide)));
    };
    return {side(width, leastCols), side(height, leastRows)};
}

} // namespace Life
