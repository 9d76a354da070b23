// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/FieldFile.h"

#include <algorithm>

namespace Life {

namespace {

// When shown, the control strip takes 100 pixels across and the status bar 15 down, whatever
// nonzero byte the header stores; hidden, they take none.
int PanelPixels(const FieldFileHeader &h) { return h.buttonsShown() ? 100 : 0; }
int StatusPixels(const FieldFileHeader &h) { return h.statusBarShown() ? 15 : 0; }

} // namespace

// The window must be no larger than MaxScreenSide either way and must leave room for more than one
// cell beside the strip and above the status bar. With both shown and a cell size of 10, the width
// must exceed 110 and the height 25.
bool FieldFileHeaderPlausible(const FieldFileHeader &h)
{
    return CellSizeUsable(h.CellSize) && h.WindowWidth <= MaxScreenSide && h.WindowHeight <= MaxScreenSide &&
           h.WindowWidth > PanelPixels(h) + h.CellSize && h.WindowHeight > StatusPixels(h) + h.CellSize;
}

bool FieldFileHeaderFits(const FieldFileHeader &h, std::uint32_t cols, std::uint32_t rows)
{
    if (!FieldFileHeaderPlausible(h))
        return false;
    // Whole cells in a span of pixels. A span of zero or less, as left after taking the largest
    // frame from a small window, holds none.
    const auto fitting = [&](int pixels) { return pixels > 0 ? std::uint32_t(pixels / h.CellSize) : 0u; };
    const int width = h.WindowWidth - PanelPixels(h), height = h.WindowHeight - StatusPixels(h);
    // The field must lie between what the area holds under the largest frame and what it holds
    // under none. Width 600 with the strip shown and cell size 10 leaves 500 pixels, so 46 to 50
    // columns fit.
    return cols >= fitting(width - MaxWindowChromeWidth) && cols <= fitting(width) &&
           rows >= fitting(height - MaxWindowChromeHeight) && rows <= fitting(height);
}

std::optional<FieldFileHeader> FieldFileHeaderFor(std::uint32_t cols, std::uint32_t rows, std::uint8_t cellSize)
{
    FieldFileHeader h;
    h.FieldSizeChoice = 4;
    // Tries the requested size first, then each smaller one. A requested size below MinCellSize
    // runs no pass and gives nullopt.
    for (unsigned cell = std::min<unsigned>(cellSize, MaxCellSize); cell >= MinCellSize; --cell) {
        // One pixel for the border after the last column and row, and room
        // for a frame and a menu bar of middling size, which the bounds of
        // FieldFileHeaderFits take either way.
        const std::uint64_t width = std::uint64_t(cols) * cell + 100 + 1 + MaxWindowChromeWidth / 2;
        // 64-bit sums keep a huge field from wrapping before the MaxScreenSide test. For 50 x 30
        // cells of size 10 the window is 621 x 366, and FieldFileHeaderFits then takes 48 to 52
        // columns and 25 to 35 rows.
        const std::uint64_t height = std::uint64_t(rows) * cell + 15 + 1 + MaxWindowChromeHeight / 2;
        if (width > MaxScreenSide || height > MaxScreenSide)
            continue;
        h.CellSize = std::uint8_t(cell);
        h.WindowWidth = std::uint16_t(width);
        h.WindowHeight = std::uint16_t(height);
        // A header is returned only once FieldFileHeaderFits accepts it; otherwise the next
        // smaller cell size is tried.
        if (FieldFileHeaderFits(h, cols, rows))
            return h;
    }
    return std::nullopt;
}

// Bytes in stored order: the two toggles, then the height and the width, each low byte first, then
// the cell size and the choice.
std::array<std::uint8_t, FieldFileHeaderSize> EncodeFieldFileHeader(const FieldFileHeader &h)
{
    return {h.StatusBarShown,
            h.ButtonsShown,
            static_cast<std::uint8_t>(h.WindowHeight & 0xFF),
            static_cast<std::uint8_t>(h.WindowHeight >> 8),
            static_cast<std::uint8_t>(h.WindowWidth & 0xFF),
            static_cast<std::uint8_t>(h.WindowWidth >> 8),
            h.CellSize,
            h.FieldSizeChoice};
}

std::optional<FieldFileHeader> DecodeFieldFileHeader(std::span<const std::uint8_t> b)
{
    if (b.size() < FieldFileHeaderSize)
        return std::nullopt;
    FieldFileHeader h;
    h.StatusBarShown = b[0];
    h.ButtonsShown = b[1];
    // Little-endian: bytes 0x58 0x02 give 600.
    h.WindowHeight = static_cast<std::uint16_t>(b[2] | (b[3] << 8));
    h.WindowWidth = static_cast<std::uint16_t>(b[4] | (b[5] << 8));
    h.CellSize = b[6];
    h.FieldSizeChoice = b[7];
    return h;
}

std::vector<std::uint8_t> EncodeFieldFile(const FieldFileHeader &header,
                                          std::span<const std::uint8_t> plane)
{
    const auto head = EncodeFieldFileHeader(header);
    std::vector<std::uint8_t> out;
    out.reserve(head.size() + plane.size());
    out.insert(out.end(), head.begin(), head.end());
    out.insert(out.end(), plane.begin(), plane.end());
    return out;
}

// A file of the header alone, or shorter, copies nothing and leaves the plane untouched.
std::size_t DecodeFieldFilePlane(std::span<const std::uint8_t> file, std::span<std::uint8_t> plane)
{
    if (file.size() <= FieldFileHeaderSize)
        return 0;
    const std::size_t n = std::min(file.size() - FieldFileHeaderSize, plane.size());
    std::copy_n(file.begin() + FieldFileHeaderSize, n, plane.begin());
    return n;
}

FieldCells WriterField(int cols, int rows, std::uint64_t planeBytes)
{
    // Frames differ by a few pixels across, a title bar and a menu bar's
    // worth down: some columns, more rows.
    constexpr int ColsOff = 4, RowsOff = 12;
    FieldCells best{cols, rows};
    // Stays -1 while no candidate has matched; if none ever does, (cols, rows) comes back
    // unchanged.
    int bestDistance = -1;
    for (int dc = -ColsOff; dc <= ColsOff; ++dc)
        for (int dr = -RowsOff; dr <= RowsOff; ++dr) {
            const std::int64_t c = cols + dc, r = rows + dr;
            // The plane length of a c x r field: 50 x 30 gives 66 * 46 / 8 + 1 = 380 bytes, so a
            // 380-byte plane matches (50, 30) itself at distance 0.
            if (c < 1 || r < 1 || std::uint64_t((c + 16) * (r + 16) / 8 + 1) != planeBytes)
                continue;
            // Columns weigh more: a column off moves every row's cells.
            const int distance = 2 * (dc < 0 ? -dc : dc) + (dr < 0 ? -dr : dr);
            // Only a strictly smaller distance replaces the best, so among equals the first in
            // scan order wins: fewest columns first, then fewest rows.
            if (bestDistance < 0 || distance < bestDistance) {
                best = {int(c), int(r)};
                bestDistance = distance;
            }
        }
    return best;
}

} // namespace Life
