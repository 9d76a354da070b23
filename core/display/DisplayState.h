// Colours and grid of the field. Colours are 32-bit values with red in the
// low byte, then green, then blue.
#pragma once

#include <cstdint>

namespace Life {

extern std::uint32_t CellColor;   // live cells, default red   0x000000FF
extern std::uint32_t FieldColor;  // dead cells, default black 0x00000000
extern std::uint32_t LineColor;   // grid lines, default green 0x00008000
extern bool GridOff;              // no grid lines

} // namespace Life
