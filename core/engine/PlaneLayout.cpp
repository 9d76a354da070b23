// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/engine/PlaneLayout.h"

#include <cstring>

namespace Life {

namespace {

// Mask of bits lo..hi (0..7) of one byte.
inline std::uint8_t ByteMask(int lo, int hi)
{
    // Example lo=2, hi=5: (0xFF << 2) & (0xFF >> 2) = 0x3FC & 0x3F = 0x3C, bits 2..5. The left
    // shift can run past bit 7, but the right-shifted half keeps the result inside the byte.
    return static_cast<std::uint8_t>((0xFFu << lo) & (0xFFu >> (7 - hi)));
}

} // namespace

bool AnyBitInRange(const std::uint8_t *plane, std::int64_t first, std::int64_t last)
{
    if (last < first)
        return false;
    const std::int64_t b0 = first >> 3, b1 = last >> 3;
    if (b0 == b1)
        return (plane[b0] & ByteMask(static_cast<int>(first & 7), static_cast<int>(last & 7))) != 0;
    if (plane[b0] & ByteMask(static_cast<int>(first & 7), 7))
        return true;
    if (plane[b1] & ByteMask(0, static_cast<int>(last & 7)))
        return true;
    return !AllZero(plane + b0 + 1, static_cast<std::size_t>(b1 - b0 - 1));
}

void ClearBitRange(std::uint8_t *plane, std::int64_t first, std::int64_t last)
{
    if (last < first)
        return;
    // Same split as AnyBitInRange; when b1 == b0 + 1 the memset count is 0.
    const std::int64_t b0 = first >> 3, b1 = last >> 3;
    if (b0 == b1) {
        plane[b0] &= static_cast<std::uint8_t>(~ByteMask(static_cast<int>(first & 7), static_cast<int>(last & 7)));
        return;
    }
    plane[b0] &= static_cast<std::uint8_t>(~ByteMask(static_cast<int>(first & 7), 7));
    plane[b1] &= static_cast<std::uint8_t>(~ByteMask(0, static_cast<int>(last & 7)));
    std::memset(plane + b0 + 1, 0, static_cast<std::size_t>(b1 - b0 - 1));
}

void SetWordBits(std::uint64_t *words, std::int64_t first, std::int64_t last)
{
    if (last < first)
        return;
    const std::int64_t w0 = first >> 6, w1 = last >> 6;
    // Both shift counts stay within 0..63, so each mask is defined. Example first=70: w0=1,
    // lowMask = ~0 << 6.
    const std::uint64_t lowMask = ~0ull << (first & 63);
    const std::uint64_t highMask = ~0ull >> (63 - (last & 63));
    if (w0 == w1) {
        words[w0] |= lowMask & highMask;
        return;
    }
    words[w0] |= lowMask;
    for (std::int64_t w = w0 + 1; w < w1; ++w)
        words[w] = ~0ull;
    words[w1] |= highMask;
}

bool AllZero(const std::uint8_t *bytes, std::size_t count)
{
    std::size_t i = 0;
    // memcpy into local words tests 32 bytes per pass without alignment needs; the tail is tested
    // byte by byte. A count of 0 returns true.
    for (; i + 32 <= count; i += 32) {
        std::uint64_t w[4];
        std::memcpy(w, bytes + i, sizeof w);
        if (w[0] | w[1] | w[2] | w[3])
            return false;
    }
    for (; i < count; ++i)
        if (bytes[i])
            return false;
    return true;
}

} // namespace Life
