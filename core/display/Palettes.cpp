#include "core/display/Palettes.h"

#include "core/display/DisplayState.h"

namespace Life {

void ApplyPalette(const Palette &palette)
{
    Drawing.CellColor = palette.Cell;
    Drawing.FieldColor = palette.Field;
    Drawing.LineColor = palette.Line;
}

} // namespace Life
