// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the packed planes 64 cells at a time, for painting: a visible row
// is a run of consecutive bits that starts anywhere inside a byte.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace Life {

static_assert(std::endian::native == std::endian::little,
              "the planes' bytes are read as little-endian words");

// Bits bit .. bit + 63 of the plane, bit i of the result for bit + i. Reads
// nine bytes from bit / 8: a visible row always has the plane's lower margin
// rows after it.
inline std::uint64_t PlaneBits(const std::uint8_t *plane, std::int64_t bit)
{
    const std::uint8_t *at = plane + (bit >> 3);
    const unsigned shift = unsigned(bit & 7);
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    if (shift)
        word = (word >> shift) | (std::uint64_t(at[8]) << (64 - shift));
    return word;
}

// The low `count` bits set (count 0 .. 64).
inline std::uint64_t LowBits(int count)
{
    return count >= 64 ? ~std::uint64_t(0) : count <= 0 ? 0 : (std::uint64_t(1) << count) - 1;
}

} // namespace Life
