// SPDX-License-Identifier: GPL-3.0-or-later
// The program keeps colours as 32-bit values with red in the low byte, then
// green, then blue (0x00BBGGRR); images and screens use 0xAARRGGBB.
#pragma once

#include <cstdint>

namespace Life {

constexpr std::uint32_t ProgramColorToArgb(std::uint32_t c)
{
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

constexpr std::uint32_t ArgbToProgramColor(std::uint32_t argb)
{
    return ((argb >> 16) & 0xFFu) | (argb & 0xFF00u) | ((argb & 0xFFu) << 16);
}

} // namespace Life
