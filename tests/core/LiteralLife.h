// SPDX-License-Identifier: GPL-3.0-or-later
// The cell-by-cell algorithms, written straight from their definitions and
// kept apart from the engine: the oracle the fast engine is compared with.
#pragma once

#include "core/engine/LifeField.h"

#include <cstdint>
#include <random>
#include <vector>

namespace LiteralLife {

// Two bit-packed planes, one bit per cell, with a margin around the cols x rows field: each row
// takes cols + 16 bits and the field's row 0 starts 7 rows in. Compute only ever sets bits in
// next, so next has to be all zero before it runs; Commit leaves it that way.
struct Field {
    std::int64_t cols = 0, rows = 0;
    std::vector<std::uint8_t> cur, next;

    // There is no bounds check: r must stay at or above -7, c at or above -1, and the bit must
    // fall inside cur. With cols 40, cell (0, 0) is bit 7 * 56 + 1 = 393, which is byte 49, bit 1.
    std::int64_t Bit(std::int64_t r, std::int64_t c) const { return (r + 7) * (cols + 16) + c + 1; }
    int Get(std::int64_t r, std::int64_t c) const { return (cur[Bit(r, c) >> 3] >> (Bit(r, c) & 7)) & 1; }
    void Set(std::int64_t r, std::int64_t c, int v)
    {
        auto &b = cur[Bit(r, c) >> 3];
        const std::uint8_t m = static_cast<std::uint8_t>(1u << (Bit(r, c) & 7));
        b = static_cast<std::uint8_t>(v ? (b | m) : (b & ~m));
    }
    // Only ORs a bit in and never clears one, which is why next must start out cleared.
    void SetNext(std::int64_t r, std::int64_t c) { next[Bit(r, c) >> 3] |= static_cast<std::uint8_t>(1u << (Bit(r, c) & 7)); }

    bool HasLiveNeighbour(std::int64_t r, std::int64_t c) const
    {
        return Get(r - 1, c - 1) || Get(r - 1, c) || Get(r - 1, c + 1) || Get(r, c - 1) || Get(r, c + 1) ||
               Get(r + 1, c - 1) || Get(r + 1, c) || Get(r + 1, c + 1);
    }

    // Survive and birth are masks indexed by the live-neighbour count: 12 keeps cells with 2 or 3
    // neighbours and 8 gives birth at 3, which is Conway's rule. The scan reaches into the margin,
    // from -4 up to rows + 7 and cols + 7. Without ownRules a cell with no live neighbour is
    // skipped, so it ends up dead whatever bit 0 of either mask says.
    void Compute(std::uint16_t survive, std::uint16_t birth, bool ownRules)
    {
        for (std::int64_t r = -4; r <= rows + 7; ++r) {
            for (std::int64_t c = -4; c <= cols + 7; ++c) {
                if (!HasLiveNeighbour(r, c) && !ownRules)
                    continue;
                const int n = Get(r - 1, c - 1) + Get(r - 1, c) + Get(r - 1, c + 1) + Get(r, c - 1) +
                              Get(r, c + 1) + Get(r + 1, c - 1) + Get(r + 1, c) + Get(r + 1, c + 1);
                if (Get(r, c)) {
                    if ((survive >> n) & 1)
                        SetNext(r, c);
                } else if ((birth >> n) & 1) {
                    SetNext(r, c);
                }
            }
        }
    }

    // Any rule of the 3 x 3 neighbourhood, cell by cell: the table indexed
    // row by row from the top-left, the cell as bit 4.
    void Compute(const Life::HenselRule &rule, bool ownRules)
    {
        for (std::int64_t r = -4; r <= rows + 7; ++r) {
            for (std::int64_t c = -4; c <= cols + 7; ++c) {
                if (!HasLiveNeighbour(r, c) && !ownRules)
                    continue;
                // The index bits run from 0 at the top-left to 8 at the bottom-right, row by row.
                // The cell itself lands on bit 4, so a lone live cell gives index 16.
                unsigned index = 0, bit = 0;
                for (int dr = -1; dr <= 1; ++dr)
                    for (int dc = -1; dc <= 1; ++dc)
                        index |= static_cast<unsigned>(Get(r + dr, c + dc)) << bit++;
                if (rule.Next(index))
                    SetNext(r, c);
            }
        }
    }

    void Commit()
    {
        // After this, next is all zero and ready for the following Compute.
        cur = next;
        std::fill(next.begin(), next.end(), 0);
    }

    bool Empty() const
    {
        for (auto b : cur)
            if (b)
                return false;
        return true;
    }

    // Compares the current plane with the one Compute has just built. After Commit, next is all
    // zero, so the result is then true only for an empty plane.
    bool Equal() const { return cur == next; }

    // True only when none of the cells in the two rows or columns checked along each side of the
    // field is live.
    bool EdgeStripEmpty() const
    {
        for (std::int64_t c = 1; c <= cols + 1; ++c)
            if (Get(1, c) || Get(2, c))
                return false;
        for (std::int64_t r = 1; r <= rows; ++r)
            if (Get(r, 1) || Get(r, 2))
                return false;
        for (std::int64_t c = 1; c <= cols + 1; ++c)
            if (Get(rows, c) || Get(rows - 1, c))
                return false;
        for (std::int64_t r = 1; r <= rows; ++r)
            if (Get(r, cols + 1) || Get(r, cols + 2))
                return false;
        return true;
    }

    // When that strip is empty, every cell outside rows 0..rows and columns 0..cols, within the
    // area scanned below, is cleared. Otherwise the margin keeps its cells.
    void DropOff()
    {
        if (!EdgeStripEmpty())
            return;
        for (std::int64_t r = -6; r <= rows + 6; ++r)
            for (std::int64_t c = -8; c <= cols + 6; ++c)
                if (r < 0 || r > rows || c < 0 || c > cols)
                    Set(r, c, 0);
    }
};

// A copy of the engine field's geometry and planes.
inline Field FromField(const Life::TLifeField &field)
{
    Field f;
    f.cols = field.FieldCols;
    f.rows = field.FieldRows;
    f.cur = field.CurrentPlane;
    f.next = field.NextPlane;
    return f;
}

inline void RandomFill(std::vector<std::uint8_t> &plane, std::mt19937 &rng, unsigned densityPercent)
{
    // Each bit, margin bits included, is live with a chance of densityPercent in 100. A density of
    // 0 leaves the plane empty, and 100 or more fills it.
    std::uniform_int_distribution<unsigned> pct(0, 99);
    for (auto &byte : plane) {
        std::uint8_t v = 0;
        for (int b = 0; b < 8; ++b)
            if (pct(rng) < densityPercent)
                v = static_cast<std::uint8_t>(v | (1u << b));
        byte = v;
    }
}

} // namespace LiteralLife
