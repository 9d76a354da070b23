// SPDX-License-Identifier: GPL-3.0-or-later
// Bit-range helpers over the packed planes. A row of cells is a run of
// consecutive bits, so range tests and clears work on whole 64-bit words.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Life {

// Bit number of cell (row, col) on a field cols cells wide.
inline std::int64_t FieldBit(std::int64_t cols, std::int64_t row, std::int64_t col)
{
    return (row + 7) * (cols + 16) + col + 1;
}

// The edge strip, whose live cells keep the margin alive, as runs of bits:
// f(first, last) for each run.
template <class F>
void ForEachEdgeStripRun(std::int64_t cols, std::int64_t rows, F f)
{
    for (std::int64_t r : {std::int64_t{1}, std::int64_t{2}, rows, rows - 1})
        f(FieldBit(cols, r, 1), FieldBit(cols, r, cols + 1));
    for (std::int64_t r = 1; r <= rows; ++r) {
        f(FieldBit(cols, r, 1), FieldBit(cols, r, 2));
        f(FieldBit(cols, r, cols + 1), FieldBit(cols, r, cols + 2));
    }
}

// The margin that the clean-up clears once the edge strip is empty, as runs
// of bits: rows wholly outside the kept rows lose columns -8 .. cols+6, the
// kept rows only what lies left and right of them.
template <class F>
void ForEachMarginRun(std::int64_t cols, std::int64_t rows, F f)
{
    for (std::int64_t r = -6; r <= rows + 6; ++r) {
        if (r < 0 || r > rows) {
            f(FieldBit(cols, r, -8), FieldBit(cols, r, cols + 6));
        } else {
            f(FieldBit(cols, r, -8), FieldBit(cols, r, -1));
            f(FieldBit(cols, r, cols + 1), FieldBit(cols, r, cols + 6));
        }
    }
}

// True when any bit first..last (inclusive) of the byte array is set.
bool AnyBitInRange(const std::uint8_t *plane, std::int64_t first, std::int64_t last);

// Clears bits first..last (inclusive).
void ClearBitRange(std::uint8_t *plane, std::int64_t first, std::int64_t last);

// Sets bits first..last (inclusive) of a word array.
void SetWordBits(std::uint64_t *words, std::int64_t first, std::int64_t last);

// True when all bytes are zero.
bool AllZero(const std::uint8_t *bytes, std::size_t count);

} // namespace Life
