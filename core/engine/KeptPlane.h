// SPDX-License-Identifier: GPL-3.0-or-later
// A plane kept compactly: only its blocks of 128 bytes that hold a live
// cell, so that a pattern in a large universe is kept in the memory of its
// cells rather than of the universe. The blocks are the step engine's
// tiles, so a field can hand its generation over without a pass over the
// whole plane (TLifeField::KeepBatchPlane). Plain C++ only.
#pragma once

#include "core/engine/Planes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Life {

struct TKeptPlane {
    static constexpr std::size_t BlockBytes = 128;
    static constexpr std::size_t BlockWords = BlockBytes / 8;

    std::uint32_t PlaneBytes = 0;        // the size of the plane kept
    std::vector<std::uint32_t> Blocks;   // numbers of the blocks kept, increasing
    std::vector<std::uint64_t> Words;    // BlockWords words for each of them

    // Memory held, bookkeeping included.
    std::size_t MemoryBytes() const
    {
        return sizeof(TKeptPlane) + Blocks.capacity() * sizeof(std::uint32_t) + Words.capacity() * sizeof(std::uint64_t);
    }
    void Clear()
    {
        PlaneBytes = 0;
        Blocks.clear();
        Words.clear();
    }
    bool operator==(const TKeptPlane &) const = default;
};

// The blocks of `plane` that hold a bit, into `kept`.
void KeepPlane(const Matr &plane, TKeptPlane &kept);
// `kept` written over the whole of `plane` (sized to it): the blocks not
// kept are cleared.
void RestorePlane(const TKeptPlane &kept, Matr &plane);

} // namespace Life
