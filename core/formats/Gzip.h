// SPDX-License-Identifier: GPL-3.0-or-later
// Gzip-compressed files (".rle.gz", ".mc.gz", ...), told by their first two
// bytes and inflated through zlib with a bound on the result, so that a small
// file that inflates to gigabytes is refused instead of filling memory.
// Plain C++ only.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Life {

// How far compressed text is inflated, a pattern's and a universe's alike:
// beyond any pattern file met in practice (a universe of millions of cells
// is tens of megabytes of RLE), and reached in a second or two, where a
// file of zeros compressed a thousandfold would otherwise fill the memory.
// Most bombs are told sooner: by the size their trailer states, or by the
// first NUL byte, which no text holds.
inline constexpr std::size_t MaxInflatedBytes = std::size_t(256) << 20;

bool IsGzip(std::string_view bytes);

struct InflateResult {
    std::optional<std::string> Data;  // the whole content when it could be inflated
    bool TooLarge = false;            // it inflates beyond the limit
    bool Binary = false;              // textOnly: a NUL byte came out, so it is no text
};

// Every gzip member in turn, as gunzip does. A file whose trailer states a
// last member larger than the limit is refused at once. With textOnly the
// inflation stops at the first NUL byte, which no text holds: a compressed
// block of zeros is told at once instead of after the limit.
InflateResult Gunzip(std::string_view bytes, std::size_t limit = MaxInflatedBytes, bool textOnly = false);

// The bytes compressed as one gzip member; for tests and writers.
std::string Gzip(std::string_view bytes);

} // namespace Life
