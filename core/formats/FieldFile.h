// SPDX-License-Identifier: GPL-3.0-or-later
// The ".lif" field file: an 8-byte header (view toggles, window size, cell
// size, field-size choice) followed by the packed cell plane byte for byte.
// The snapshot "Temp.Sav" uses the same format. Plain C++ only.
#pragma once

#include "core/engine/Planes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Life {

inline constexpr std::size_t FieldFileHeaderSize = 8;

// The header exactly as stored: numbers little-endian, no signature.
struct FieldFileHeader {
    std::uint8_t StatusBarShown = 15;   // low byte of StatusBarSpace; 0 hidden, anything else shown
    std::uint8_t ButtonsShown = 100;    // low byte of PanelWidth; 0 hidden, anything else shown
    std::uint16_t WindowHeight = 0;     // outer height of the main window in pixels
    std::uint16_t WindowWidth = 0;      // outer width of the main window in pixels
    std::uint8_t CellSize = 10;         // cell pitch in pixels, 2 .. 23 in a usable file
    std::uint8_t FieldSizeChoice = 1;   // radio button 1 .. 4 of the field options; others mean none

    bool statusBarShown() const { return StatusBarShown != 0; }
    bool buttonsShown() const { return ButtonsShown != 0; }
    bool operator==(const FieldFileHeader &) const = default;
};

// Cell sizes the field options dialog can produce; anything else gives no usable field.
inline constexpr std::uint8_t MinCellSize = 2;
inline constexpr std::uint8_t MaxCellSize = 23;
inline bool CellSizeUsable(unsigned cellSize) { return cellSize >= MinCellSize && cellSize <= MaxCellSize; }

// The widest and highest window any screen gives (X11's and most graphics
// cards' largest surface). A header beyond it, or one whose window leaves
// no room for a cell of its size beside the control strip and above the
// status bar, was never written by a screen: the bytes are something else.
inline constexpr unsigned MaxScreenSide = 16384;
bool FieldFileHeaderPlausible(const FieldFileHeader &header);

// What a window manager's frame and the menu bar may take of a window at
// most, across and down: the header stores the outer window, and the field
// is laid out in what they leave.
inline constexpr int MaxWindowChromeWidth = 40;
inline constexpr int MaxWindowChromeHeight = 100;

// Whether a field of cols x rows cells is one the header's window lays out
// under some frame and menu bar within the bounds above; a reader that knows
// the field's size but not the window's frame (jorlife-run) checks a file
// with it.
bool FieldFileHeaderFits(const FieldFileHeader &header, std::uint32_t cols, std::uint32_t rows);

// A header for a field of cols x rows cells that FieldFileHeaderFits takes:
// both view toggles shown, the given cell size or the largest below it with
// which the window fits MaxScreenSide, choice 4 (a size of its own). Empty
// when no cell size gives such a window.
std::optional<FieldFileHeader> FieldFileHeaderFor(std::uint32_t cols, std::uint32_t rows, std::uint8_t cellSize = 10);

std::array<std::uint8_t, FieldFileHeaderSize> EncodeFieldFileHeader(const FieldFileHeader &header);

// Empty when the bytes are shorter than the header.
std::optional<FieldFileHeader> DecodeFieldFileHeader(std::span<const std::uint8_t> bytes);

// Header followed by every byte of the plane.
std::vector<std::uint8_t> EncodeFieldFile(const FieldFileHeader &header,
                                          std::span<const std::uint8_t> plane);

// Copies the plane part of a whole field file into the plane, which keeps its
// size (the reader's geometry decides it): bytes the file lacks leave the plane
// as it was, bytes beyond the plane are ignored. Returns how many were copied.
std::size_t DecodeFieldFilePlane(std::span<const std::uint8_t> file, std::span<std::uint8_t> plane);

// The field in cells a file's writer had. The header gives the window's
// outer size, and the frame a window manager puts round a window, or none,
// may differ here from the writer's by some pixels, so the field this window
// would have (cols x rows) may be a column or some rows off the writer's.
// The plane's length tells: the field nearest (cols, rows) whose plane is
// exactly planeBytes long; (cols, rows) as they are when none near is.
struct FieldCells {
    int Cols = 0, Rows = 0;
    bool operator==(const FieldCells &) const = default;
};
FieldCells WriterField(int cols, int rows, std::uint64_t planeBytes);

} // namespace Life
