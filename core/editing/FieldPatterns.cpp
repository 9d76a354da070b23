// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/editing/FieldPatterns.h"

#include "core/engine/LifeField.h"

#include <algorithm>
#include <climits>

namespace Life {

TCellRange VisibleField(const TLifeField &field)
{
    return {0, std::int32_t(field.FieldCols) - 1, 0, std::int32_t(field.FieldRows) - 1};
}

TextPattern LiveCellsIn(const TLifeField &field, const TCellRange &range)
{
    TextPattern p;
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
    for (PatternCell &c : p.Cells)
        c = {c.Row - top, c.Col - left};
    p.Width = right - left + 1;
    p.Height = bottom - top + 1;
    return p;
}

bool PatternFits(const TLifeField &field, const TextPattern &pattern, std::int32_t top, std::int32_t left)
{
    return top >= 0 && left >= 0 && std::int64_t(top) + pattern.Height <= field.FieldRows &&
           std::int64_t(left) + pattern.Width <= field.FieldCols;
}

void PlacePattern(TLifeField &field, const TextPattern &pattern, std::int32_t top, std::int32_t left)
{
    for (std::int32_t r = 0; r < pattern.Height; ++r)
        for (std::int32_t c = 0; c < pattern.Width; ++c)
            field.SetCell(top + r, left + c, 0);
    for (const PatternCell &cell : pattern.Cells)
        field.SetCell(top + cell.Row, left + cell.Col, 1);
}

void RandomFill(TLifeField &field, const TCellRange &range, std::mt19937_64 &random)
{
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

} // namespace Life
