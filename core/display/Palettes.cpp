#include "core/display/Palettes.h"

#include "core/display/DisplayState.h"

namespace Life {

void ApplyPalette(const Palette &palette)
{
    CellColor = palette.Cell;
    FieldColor = palette.Field;
    LineColor = palette.Line;
}

} // namespace Life
