// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/analysis/PatternStats.h"

#include "core/engine/PlaneLayout.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace Life {

// Popcount eight bytes at a time, then the tail byte by byte. Every bit of the plane counts,
// margin included.
std::uint64_t PlanePopulation(const std::uint8_t *plane, std::size_t bytes)
{
    std::uint64_t n = 0;
    std::size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, plane + i, 8);
        n += static_cast<std::uint64_t>(std::popcount(w));
    }
    for (; i < bytes; ++i)
        n += static_cast<std::uint64_t>(std::popcount(static_cast<unsigned>(plane[i])));
    return n;
}

std::uint64_t LoadBits(const std::uint8_t *plane, std::size_t bytes, std::int64_t firstBit)
{
    // The byte holding firstBit, and firstBit's position within it. A 64-bit window starting
    // mid-byte spans nine bytes, hence the + 9 test.
    const std::int64_t byte = firstBit >> 3;
    const int shift = static_cast<int>(firstBit & 7);
    if (byte >= 0 && byte + 9 <= static_cast<std::int64_t>(bytes)) {
        std::uint64_t lo;
        std::memcpy(&lo, plane + byte, 8);
        // An aligned read returns lo directly, since shifting by 64 would be undefined.
        return shift ? (lo >> shift) | (std::uint64_t{plane[byte + 8]} << (64 - shift)) : lo;
    }
    // Near either end, including a negative firstBit, bytes outside the plane are skipped and read
    // as 0. Byte k lands at bit 8k - shift, shifted right when that is negative.
    std::uint64_t word = 0;
    for (int k = 0; k < 9; ++k) {
        const std::int64_t at = byte + k;
        if (at < 0 || at >= static_cast<std::int64_t>(bytes))
            continue;
        const std::uint64_t b = plane[at];
        const int pos = k * 8 - shift;
        if (pos >= 64)
            break;
        word |= pos >= 0 ? b << pos : b >> -pos;
    }
    return word;
}

namespace {

// Index of the first (or last) set bit in first .. last, or -1.
std::int64_t FindSetBit(const std::uint8_t *plane, std::size_t bytes, std::int64_t first, std::int64_t last,
                        bool fromEnd)
{
    // For first = 0 and last = 99, the forward scan reads chunks at 0 (64 bits) and 64 (36 bits,
    // masked). The backward scan reads at 36 (64 bits), then at 0 (36 bits), taking the top set
    // bit.
    if (!fromEnd) {
        for (std::int64_t at = first; at <= last; at += 64) {
            std::uint64_t w = LoadBits(plane, bytes, at);
            const std::int64_t n = std::min<std::int64_t>(64, last - at + 1);
            if (n < 64)
                w &= (std::uint64_t{1} << n) - 1;
            if (w)
                return at + std::countr_zero(w);
        }
        return -1;
    }
    for (std::int64_t end = last; end >= first; end -= 64) {
        const std::int64_t at = std::max(first, end - 63);
        std::uint64_t w = LoadBits(plane, bytes, at);
        const std::int64_t n = end - at + 1;
        if (n < 64)
            w &= (std::uint64_t{1} << n) - 1;
        if (w)
            return at + 63 - std::countl_zero(w);
    }
    return -1;
}

std::size_t BytesOf(std::int64_t cols, std::int64_t rows)
{
    // The byte count from the field size, with 16 margin cells per dimension. For 8 x 8: 24 * 24 =
    // 576 bits, so 72 + 1 = 73 bytes.
    return static_cast<std::size_t>(((cols + 16) * (rows + 16)) / 8 + 1);
}

// The box of the live cells in rows firstRow .. lastRow, columns firstCol
// .. lastCol.
TPatternBox BoxWithin(const std::uint8_t *plane, std::int64_t cols, std::int64_t rows, std::int64_t firstRow,
                      std::int64_t lastRow, std::int64_t firstCol, std::int64_t lastCol)
{
    const std::size_t bytes = BytesOf(cols, rows);
    TPatternBox box;
    std::int64_t left = 0, right = 0, top = 0, bottom = 0;
    for (std::int64_t r = firstRow; r <= lastRow; ++r) {
        const std::int64_t rowStart = FieldBit(cols, r, firstCol);
        const std::int64_t a = FindSetBit(plane, bytes, rowStart, FieldBit(cols, r, lastCol), false);
        if (a < 0)
            continue;
        const std::int64_t b = FindSetBit(plane, bytes, rowStart, FieldBit(cols, r, lastCol), true);
        // The offset from the row's first bit gives the column, since a row's cells are
        // consecutive bits.
        const std::int64_t ca = a - rowStart + firstCol, cb = b - rowStart + firstCol;
        if (box.Empty) {
            box.Empty = false;
            // The first live row fixes top; bottom moves to each later live row, so it ends at the
            // last.
            left = ca, right = cb, top = r;
        } else {
            left = std::min(left, ca);
            right = std::max(right, cb);
        }
        bottom = r;
    }
    // With no live cell the box stays Empty with zero extent.
    if (!box.Empty) {
        box.Left = left;
        box.Top = top;
        box.Width = right - left + 1;
        box.Height = bottom - top + 1;
    }
    return box;
}

} // namespace

TPatternBox PlaneBoundingBox(const std::uint8_t *plane, std::int64_t cols, std::int64_t rows)
{
    // The rows and columns the engine can make alive: the leftmost columns
    // -8 .. -5 share their bits with the end of the row above.
    return BoxWithin(plane, cols, rows, -4, rows + 7, -4, cols + 7);
}

TPatternBox VisibleBoundingBox(const std::uint8_t *plane, std::int64_t cols, std::int64_t rows)
{
    return BoxWithin(plane, cols, rows, 0, rows - 1, 0, cols - 1);
}

std::uint64_t VisiblePopulation(const std::uint8_t *plane, std::int64_t cols, std::int64_t rows)
{
    std::uint64_t n = 0;
    for (std::int64_t r = 0; r < rows; ++r) {
        // The row's first bits up to a byte boundary, its whole bytes, and
        // the bits after the last whole byte.
        std::int64_t at = FieldBit(cols, r, 0);
        const std::int64_t end = at + cols;
        while (at < end && (at & 7) != 0)
            n += (plane[static_cast<std::size_t>(at >> 3)] >> (at & 7)) & 1u, ++at;
        // For a row starting at bit offset 5 with cols 20: 3 single bits, then 2 whole bytes, then
        // 1 bit.
        const std::int64_t whole = (end - at) >> 3;
        n += PlanePopulation(plane + (at >> 3), static_cast<std::size_t>(whole));
        at += whole * 8;
        for (; at < end; ++at)
            n += (plane[static_cast<std::size_t>(at >> 3)] >> (at & 7)) & 1u;
    }
    return n;
}

} // namespace Life
