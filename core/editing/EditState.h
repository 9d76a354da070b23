// SPDX-License-Identifier: GPL-3.0-or-later
// Mouse editing without the window: the edit mode, the marking rectangle's
// arithmetic, the press-to-cell mapping and which action a press or a drag
// takes. The window code feeds it client pixels and the keys held.
#pragma once

#include <cstdint>

namespace Life {

class TLifeField;
struct TDisplayState;

inline constexpr std::int32_t DrawingMode = 1;
inline constexpr std::int32_t DotMode = 2;
inline constexpr std::int32_t MarkingMode = 3;
inline constexpr std::int32_t EraseMode = 4;

// The editing state; assigning {} to it gives the state at start. The
// program keeps one (ui/program/ProgramState.h).
struct TEditingState {
    // What a left press on the field does: 1 draw, 2 toggle, 3 mark, 4
    // erase. Only the four mode commands change it.
    std::int32_t EditMode = DrawingMode;
    // The pattern shown in the standard configurations dialog, 1 .. 21;
    // survives closing the dialog.
    std::uint8_t PatternIndex = 1;
};

struct TRect {
    std::int32_t Left, Top, Right, Bottom;
    bool operator==(const TRect &) const = default;
};

// The rectangle spanned by two corners, whichever way the drag went.
TRect MarkRect(std::int32_t startX, std::int32_t startY, std::int32_t endX, std::int32_t endY);

// The visible cells whose square the drawn marking rectangle touches. The
// rectangle covers Left .. Right - 1 and Top .. Bottom - 1, as it is drawn;
// an empty one covers nothing. Columns first..last, rows first..last;
// false when no cell is touched.
struct TCellRange {
    std::int32_t FirstCol, LastCol, FirstRow, LastRow;
    bool operator==(const TCellRange &) const = default;
};
bool MarkedCells(const TDisplayState &display, const TLifeField &field, const TRect &rect, TCellRange &cells);

// Presses right of or below the field's far border line are ignored; the
// border line itself still belongs to the last column and row.
bool PressOnField(const TDisplayState &display, std::int32_t x, std::int32_t y);

// The cell a press acts on. The press is taken two pixels up and left of
// where it landed, so a click on the first interior pixel of a cell still
// belongs to the cell before it; the coordinate display has no such offset.
std::int32_t PressColumn(const TDisplayState &display, std::int32_t x);
std::int32_t PressRow(const TDisplayState &display, std::int32_t y);
bool CellOnField(const TLifeField &field, std::int32_t col, std::int32_t row);

// The pointer band in which moves edit and show coordinates.
bool MoveInBand(const TDisplayState &display, std::int32_t x, std::int32_t y);
std::int32_t CoordColumn(const TDisplayState &display, std::int32_t x);
std::int32_t CoordRow(const TDisplayState &display, std::int32_t y);

struct TKeysHeld {
    bool Shift = false, Alt = false, Ctrl = false;
};

enum class TPressAction { None, Draw, Erase, Mark, Toggle };

// The first matching case wins: drawing mode or Ctrl draws, erase mode or
// Alt erases, marking mode or Shift marks, dot mode toggles. Only the left
// button edits.
TPressAction ChoosePressAction(std::int32_t mode, bool leftButton, TKeysHeld keys);

// A move with the left button held: it may repeat the press for drawing and
// again for erasing (both checked on their own), and stretch a rectangle
// that a marking press began.
struct TMoveActions {
    bool PressForDrawing = false;
    bool PressForErasing = false;
    bool Stretch = false;
};
TMoveActions ChooseMoveActions(std::int32_t mode, bool leftHeld, TKeysHeld keys, bool markDragging);

} // namespace Life
