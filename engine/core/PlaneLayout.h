// Bit-range helpers over the packed planes. A row of cells is a run of
// consecutive bits, so range tests and clears work on whole 64-bit words.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Life {

// True when any bit first..last (inclusive) of the byte array is set.
bool AnyBitInRange(const std::uint8_t *plane, std::int64_t first, std::int64_t last);

// Clears bits first..last (inclusive); true when any of them was set.
bool ClearBitRange(std::uint8_t *plane, std::int64_t first, std::int64_t last);

// Sets bits first..last (inclusive) of a word array.
void SetWordBits(std::uint64_t *words, std::int64_t first, std::int64_t last);

// True when all bytes are zero.
bool AllZero(const std::uint8_t *bytes, std::size_t count);

} // namespace Life
