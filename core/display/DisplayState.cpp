// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/display/DisplayState.h"

#include "core/engine/LifeField.h"

#include <algorithm>

namespace Life {

void SetUpFieldGeometry(TDisplayState &display, TLifeField &field, int clientWidth, int clientHeight)
{
    // A client narrower than the strip, or a cell size of 0, gives an empty
    // field instead of a negative size wrapped round to a huge one.
    const int pitch = std::max<int>(display.CellSize, 1);
    const int cols = std::clamp((clientWidth - display.PanelWidth) / pitch, 0, 65535);
    const int rows = std::clamp((clientHeight - display.StatusBarSpace) / pitch, 0, 65535);
    field.SetUpFieldSize(static_cast<std::uint16_t>(cols), static_cast<std::uint16_t>(rows));
    display.FieldPixelWidth = static_cast<std::uint16_t>(display.CellSize * cols);
    display.FieldPixelHeight = static_cast<std::uint16_t>(display.CellSize * rows);
}

} // namespace Life
