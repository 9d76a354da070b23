// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/editing/Shift.h"

#include "core/engine/LifeField.h"

namespace Life {

namespace {

bool RowHasLife(const TLifeField &field, std::int32_t row)
{
    for (std::int32_t col = 0; col < field.FieldCols; ++col)
        if (field.GetCell(row, col))
            return true;
    return false;
}

bool ColumnHasLife(const TLifeField &field, std::int32_t col)
{
    for (std::int32_t row = 0; row < field.FieldRows; ++row)
        if (field.GetCell(row, col))
            return true;
    return false;
}

void MoveCell(TLifeField &field, std::int32_t row, std::int32_t col, std::int32_t toRow, std::int32_t toCol,
              const TCellPainter &paintLive, const TCellPainter &paintDead)
{
    // Only live cells move. The target is set before the source is cleared, and the painters take
    // column then row.
    if (!field.GetCell(row, col))
        return;
    field.SetCell(toRow, toCol, 1);
    field.SetCell(row, col, 0);
    paintLive(toCol, toRow);
    paintDead(col, row);
}

} // namespace

bool EdgeHasLife(const TLifeField &field, std::uint8_t side)
{
    // A field with no columns or no rows has no edge to hold life.
    if (field.FieldCols == 0 || field.FieldRows == 0)
        return false;
    // Side 1 is column 0, 2 the last column, 3 row 0 and 4 the last row; any other value reports
    // no life.
    switch (side) {
    case 1: return ColumnHasLife(field, 0);
    case 2: return ColumnHasLife(field, field.FieldCols - 1);
    case 3: return RowHasLife(field, 0);
    case 4: return RowHasLife(field, field.FieldRows - 1);
    default: return false;
    }
}

bool ShiftRefused(const TLifeField &field, std::uint16_t key)
{
    // A shift needs at least two cells each way. An unknown key is refused too.
    if (field.FieldCols < 2 || field.FieldRows < 2)
        return true;
    // Each key is refused when the edge its cells move toward holds a live cell, so no cell is
    // pushed off the field.
    switch (key) {
    case KeyLeft: return EdgeHasLife(field, 2);
    case KeyRight: return EdgeHasLife(field, 1);
    case KeyUp: return EdgeHasLife(field, 4);
    case KeyDown: return EdgeHasLife(field, 3);
    default: return true;
    }
}

// Each scan starts at the side the cells move toward, so a moved cell is
// never visited again.
bool ShiftPopulation(TLifeField &field, std::uint16_t key, const TCellPainter &paintLive,
                     const TCellPainter &paintDead)
{
    if (ShiftRefused(field, key))
        return false;
    const std::int32_t cols = field.FieldCols, rows = field.FieldRows;
    switch (key) {
    case KeyLeft:
        // Here cells move one column right. The last column is known to be empty, so the scan
        // starts at cols - 2 and walks down.
        for (std::int32_t row = 0; row < rows; ++row)
            for (std::int32_t col = cols - 2; col >= 0; --col)
                MoveCell(field, row, col, row, col + 1, paintLive, paintDead);
        break;
    case KeyRight:
        // Cells move one column left; column 0 is empty, so every cell from column 1 has room.
        for (std::int32_t row = 0; row < rows; ++row)
            for (std::int32_t col = 1; col < cols; ++col)
                MoveCell(field, row, col, row, col - 1, paintLive, paintDead);
        break;
    case KeyUp:
        // Cells move one row down, starting from the second-to-last row because the last row is
        // empty.
        for (std::int32_t row = rows - 2; row >= 0; --row)
            for (std::int32_t col = 0; col < cols; ++col)
                MoveCell(field, row, col, row + 1, col, paintLive, paintDead);
        break;
    case KeyDown:
        // The top row is known to be empty: the scan starts below it.
        for (std::int32_t row = 1; row < rows; ++row)
            for (std::int32_t col = 0; col < cols; ++col)
                MoveCell(field, row, col, row - 1, col, paintLive, paintDead);
        break;
    }
    // False is returned only on refusal, before any cell changes.
    return true;
}

} // namespace Life
