// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/editing/EditState.h"

#include "core/engine/LifeField.h"
#include "core/display/DisplayState.h"

#include <algorithm>

namespace Life {

TRect MarkRect(std::int32_t startX, std::int32_t startY, std::int32_t endX, std::int32_t endY)
{
    return {std::min(startX, endX), std::min(startY, endY), std::max(startX, endX),
            std::max(startY, endY)};
}

namespace {
// Cells whose interior square (offset + 1 .. offset + pitch - 1) meets the
// pixels first..last along one axis, clipped to count cells.
bool CellSpan(std::int32_t pitch, std::int32_t first, std::int32_t last, std::int32_t count, std::int32_t &from,
              std::int32_t &to)
{
    if (last < first || count <= 0 || pitch <= 0)
        return false;
    // The lowest cell whose square ends at or after `first`: col * pitch +
    // pitch - 1 >= first. The highest whose square starts at or before
    // `last`: col * pitch + 1 <= last.
    const std::int32_t n = first - pitch + 1;
    from = n <= 0 ? 0 : (n + pitch - 1) / pitch;
    if (last < 1)
        return false;
    to = std::min<std::int32_t>(count - 1, (last - 1) / pitch);
    return from <= to;
}
} // namespace

bool MarkedCells(const TDisplayState &display, const TLifeField &field, const TRect &rect, TCellRange &cells)
{
    return CellSpan(display.CellSize, rect.Left, rect.Right - 1, field.FieldCols, cells.FirstCol, cells.LastCol) &&
           CellSpan(display.CellSize, rect.Top, rect.Bottom - 1, field.FieldRows, cells.FirstRow, cells.LastRow);
}

bool PressOnField(const TDisplayState &display, std::int32_t x, std::int32_t y)
{
    return x <= display.FieldPixelWidth && y <= display.FieldPixelHeight;
}

// Integer division truncates toward zero, so the first two pixels map to 0
// as well, except with a pitch of 2, where they give -1: off the field.
std::int32_t PressColumn(const TDisplayState &display, std::int32_t x) { return (x - 2) / std::int32_t(display.CellSize); }
std::int32_t PressRow(const TDisplayState &display, std::int32_t y) { return (y - 2) / std::int32_t(display.CellSize); }

bool CellOnField(const TLifeField &field, std::int32_t col, std::int32_t row)
{
    return col >= 0 && row >= 0 && col < field.FieldCols && row < field.FieldRows;
}

bool MoveInBand(const TDisplayState &display, std::int32_t x, std::int32_t y)
{
    return x >= 3 && x < display.FieldPixelWidth && y >= 3 && y < display.FieldPixelHeight;
}

std::int32_t CoordColumn(const TDisplayState &display, std::int32_t x) { return x / std::int32_t(display.CellSize) + 1; }
std::int32_t CoordRow(const TDisplayState &display, std::int32_t y) { return y / std::int32_t(display.CellSize) + 1; }

TPressAction ChoosePressAction(std::int32_t mode, bool leftButton, TKeysHeld keys)
{
    if (!leftButton)
        return TPressAction::None;
    if (mode == DrawingMode || keys.Ctrl)
        return TPressAction::Draw;
    if (mode == EraseMode || keys.Alt)
        return TPressAction::Erase;
    if (mode == MarkingMode || keys.Shift)
        return TPressAction::Mark;
    if (mode == DotMode)
        return TPressAction::Toggle;
    return TPressAction::None;
}

TMoveActions ChooseMoveActions(std::int32_t mode, bool leftHeld, TKeysHeld keys, bool markDragging)
{
    TMoveActions actions;
    if (!leftHeld)
        return actions;
    actions.PressForDrawing = mode == DrawingMode || keys.Ctrl;
    actions.PressForErasing = mode == EraseMode || keys.Alt;
    actions.Stretch = (mode == MarkingMode || keys.Shift) && markDragging;
    return actions;
}

} // namespace Life
