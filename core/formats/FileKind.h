// SPDX-License-Identifier: GPL-3.0-or-later
// What a file handed to the program holds, told from its first bytes alone,
// whatever its name: a text pattern (RLE, plaintext, Life 1.05/1.06,
// macrocell, any of them gzip-compressed), other text, or else the binary
// ".lif" field file, which
// has no signature of its own. One decision for Open and jorlife-run.
// Plain C++ only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace Life {

enum class FileKind {
    FieldFile,            // binary: the ".lif" layout is the only binary format read, its header
                          // one a screen could have written (FieldFileHeaderPlausible)
    TextPattern,          // one of the text pattern formats' shapes, or gzip (the reader unpacks it)
    NotAPatternOrField,   // empty, text in none of the formats, or binary with no field file's header
};

// How much of the file's beginning the decision reads; a shorter file is
// given whole.
inline constexpr std::size_t FileKindHeadBytes = 4096;

FileKind ClassifyFile(std::span<const std::uint8_t> head);

} // namespace Life
