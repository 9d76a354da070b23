// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/engine/KeptPlane.h"

#include <algorithm>
#include <cstring>

namespace Life {

// The plane is read in 128-byte blocks, and a short last block is zero-padded in w. All-zero
// blocks are skipped, so Blocks rises in order and Words gets 16 words for each kept block.
void KeepPlane(const Matr &plane, TKeptPlane &kept)
{
    kept.Clear();
    kept.PlaneBytes = static_cast<std::uint32_t>(plane.size());
    constexpr std::size_t B = TKeptPlane::BlockBytes;
    for (std::size_t off = 0; off < plane.size(); off += B) {
        std::uint64_t w[TKeptPlane::BlockWords] = {};
        std::memcpy(w, plane.data() + off, std::min(B, plane.size() - off));
        std::uint64_t any = 0;
        for (std::uint64_t x : w)
            any |= x;
        if (!any)
            continue;
        kept.Blocks.push_back(static_cast<std::uint32_t>(off / B));
        kept.Words.insert(kept.Words.end(), std::begin(w), std::end(w));
    }
}

void RestorePlane(const TKeptPlane &kept, Matr &plane)
{
    if (plane.size() != kept.PlaneBytes)
        plane.assign(kept.PlaneBytes, 0);
    else
        std::fill(plane.begin(), plane.end(), 0);
    constexpr std::size_t B = TKeptPlane::BlockBytes;
    for (std::size_t k = 0; k < kept.Blocks.size(); ++k) {
        const std::size_t off = std::size_t(kept.Blocks[k]) * B;
        // The min stops the final partial block from writing past the plane's end, since its
        // padding was kept as whole words.
        std::memcpy(plane.data() + off, kept.Words.data() + k * TKeptPlane::BlockWords,
                    std::min(B, plane.size() - off));
    }
}

} // namespace Life
