// SPDX-License-Identifier: GPL-3.0-or-later
// How the field is shown: the cell pitch, the room the window keeps beside
// the field, the field's size in pixels, the colours and the grid. Colours
// are 32-bit values with red in the low byte, then green, then blue.
#pragma once

#include "core/display/Palettes.h"

#include <cstdint>

namespace Life {

class TLifeField;

// Assigning {} gives the state at start. The program keeps one
// (ui/program/ProgramState.h).
struct TDisplayState {
    std::uint8_t CellSize = 10;           // cell pitch in pixels, grid line included (2 .. 23)
    int PanelWidth = 100;                 // client width kept for the control strip (100 or 0)
    int StatusBarSpace = 15;              // client height kept for the status bar (15 or 0)
    std::uint16_t FieldPixelWidth = 0;    // CellSize * FieldCols
    std::uint16_t FieldPixelHeight = 0;   // CellSize * FieldRows
    std::uint32_t CellColor = StartPalette.Cell;   // live cells, red
    std::uint32_t FieldColor = StartPalette.Field; // dead cells, black
    std::uint32_t LineColor = StartPalette.Line;   // grid lines, green
    bool GridOff = false;                 // no grid lines
};

// The window-free half of SetUpField: the field in cells from the client
// size in pixels at the cell pitch, its size in pixels, and both planes
// re-sized and cleared. Generation is kept.
void SetUpFieldGeometry(TDisplayState &display, TLifeField &field, int clientWidth, int clientHeight);

} // namespace Life
