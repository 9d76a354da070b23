#include "core/display/DisplayState.h"

namespace Life {
std::uint32_t CellColor = 0x000000FF;
std::uint32_t FieldColor = 0x00000000;
std::uint32_t LineColor = 0x00008000;
bool GridOff = false;
} // namespace Life
