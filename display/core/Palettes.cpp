/*
 * Copies a palette's cell, field and line colours into the shared display colours the drawing code
 * reads.
 */
#include "display/core/Palettes.h"

#include "display/core/DisplayState.h"

namespace Life {

void ApplyPalette(const Palette &palette)
{
    CellColor = palette.Cell;
    FieldColor = palette.Field;
    LineColor = palette.Line;
}

} // namespace Life
