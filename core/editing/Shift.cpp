#include "core/editing/Shift.h"

#include "core/engine/LifeField.h"

namespace Life {

namespace {

bool RowHasLife(std::int32_t row)
{
    for (std::int32_t col = 0; col < Engine.FieldCols; ++col)
        if (Engine.GetCell(row, col))
            return true;
    return false;
}

bool ColumnHasLife(std::int32_t col)
{
    for (std::int32_t row = 0; row < Engine.FieldRows; ++row)
        if (Engine.GetCell(row, col))
            return true;
    return false;
}

void MoveCell(std::int32_t row, std::int32_t col, std::int32_t toRow, std::int32_t toCol,
              const TCellPainter &paintLive, const TCellPainter &paintDead)
{
    if (!Engine.GetCell(row, col))
        return;
    Engine.SetCell(toRow, toCol, 1);
    Engine.SetCell(row, col, 0);
    paintLive(toCol, toRow);
    paintDead(col, row);
}

} // namespace

bool EdgeHasLife(std::uint8_t side)
{
    if (Engine.FieldCols == 0 || Engine.FieldRows == 0)
        return false;
    switch (side) {
    case 1: return ColumnHasLife(0);
    case 2: return ColumnHasLife(Engine.FieldCols - 1);
    case 3: return RowHasLife(0);
    case 4: return RowHasLife(Engine.FieldRows - 1);
    default: return false;
    }
}

bool ShiftRefused(std::uint16_t key)
{
    if (Engine.FieldCols < 2 || Engine.FieldRows < 2)
        return true;
    switch (key) {
    case KeyLeft: return EdgeHasLife(2);
    case KeyRight: return EdgeHasLife(1);
    case KeyUp: return EdgeHasLife(4);
    case KeyDown: return EdgeHasLife(3);
    default: return true;
    }
}

// Each scan starts at the side the cells move toward, so a moved cell is
// never visited again.
bool ShiftPopulation(std::uint16_t key, const TCellPainter &paintLive, const TCellPainter &paintDead)
{
    if (ShiftRefused(key))
        return false;
    const std::int32_t cols = Engine.FieldCols, rows = Engine.FieldRows;
    switch (key) {
    case KeyLeft:
        for (std::int32_t row = 0; row < rows; ++row)
            for (std::int32_t col = cols - 2; col >= 0; --col)
                MoveCell(row, col, row, col + 1, paintLive, paintDead);
        break;
    case KeyRight:
        for (std::int32_t row = 0; row < rows; ++row)
            for (std::int32_t col = 1; col < cols; ++col)
                MoveCell(row, col, row, col - 1, paintLive, paintDead);
        break;
    case KeyUp:
        for (std::int32_t row = rows - 2; row >= 0; --row)
            for (std::int32_t col = 0; col < cols; ++col)
                MoveCell(row, col, row + 1, col, paintLive, paintDead);
        break;
    case KeyDown:
        // The top row is known to be empty: the scan starts below it.
        for (std::int32_t row = 1; row < rows; ++row)
            for (std::int32_t col = 0; col < cols; ++col)
                MoveCell(row, col, row - 1, col, paintLive, paintDead);
        break;
    }
    return true;
}

} // namespace Life
