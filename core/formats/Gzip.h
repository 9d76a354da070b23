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

// More than any pattern file the program can hold.
inline constexpr std::size_t MaxInflatedBytes = std::size_t(64) << 20;

bool IsGzip(std::string_view bytes);

struct InflateResult {
    std::optional<std::string> Data;  // the whole content when it could be inflated
    bool TooLarge = false;            // it inflates beyond the limit
};

// Every gzip member in turn, as gunzip does.
InflateResult Gunzip(std::string_view bytes, std::size_t limit = MaxInflatedBytes);

// The bytes compressed as one gzip member; for tests and writers.
std::string Gzip(std::string_view bytes);

} // namespace Life
