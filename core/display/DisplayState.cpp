#include "core/display/DisplayState.h"

#include "core/engine/LifeField.h"

#include <algorithm>

namespace Life {

TDisplayState Drawing;

void SetUpFieldGeometry(int clientWidth, int clientHeight)
{
    // A client narrower than the strip, or a cell size of 0, gives an empty
    // field instead of a negative size wrapped round to a huge one.
    const int pitch = std::max<int>(Drawing.CellSize, 1);
    const int cols = std::clamp((clientWidth - Drawing.PanelWidth) / pitch, 0, 65535);
    const int rows = std::clamp((clientHeight - Drawing.StatusBarSpace) / pitch, 0, 65535);
    Engine.SetUpFieldSize(static_cast<std::uint16_t>(cols), static_cast<std::uint16_t>(rows));
    Drawing.FieldPixelWidth = static_cast<std::uint16_t>(Drawing.CellSize * cols);
    Drawing.FieldPixelHeight = static_cast<std::uint16_t>(Drawing.CellSize * rows);
}

} // namespace Life
