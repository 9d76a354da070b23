// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/display/Palettes.h"

#include "core/display/DisplayState.h"

namespace Life {

// Only the three colours change; the cell size, the panel room and GridOff stay as they were.
void ApplyPalette(TDisplayState &display, const Palette &palette)
{
    display.CellColor = palette.Cell;
    display.FieldColor = palette.Field;
    display.LineColor = palette.Line;
}

} // namespace Life
