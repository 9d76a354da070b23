// SPDX-License-Identifier: GPL-3.0-or-later
// The five fixed palettes: cell, field and line colours set together.
// Colours are 32-bit values with red in the low byte, then green, then blue.
#pragma once

#include <cstdint>

namespace Life {

struct TDisplayState;

struct Palette {
    std::uint32_t Cell;
    std::uint32_t Field;
    std::uint32_t Line;
};

inline constexpr Palette OceanPalette{0x0000FF, 0xFF8080, 0x804000};
inline constexpr Palette ClassicPalette{0x000000, 0xC0C0C0, 0x808080};
inline constexpr Palette PelioPalette{0x0000FF, 0x000000, 0x008000};
// The colours at start and after Default.
inline constexpr const Palette &StartPalette = PelioPalette;
inline constexpr Palette SkyPalette{0x80FFFF, 0xD2CF4F, 0xBBBB00};
inline constexpr Palette BloodPalette{0x3D59FE, 0x3518BE, 0x400080};

// CellColor, FieldColor and LineColor take the palette's values.
void ApplyPalette(TDisplayState &display, const Palette &palette);

} // namespace Life
