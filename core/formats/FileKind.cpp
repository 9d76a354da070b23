// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/FileKind.h"

#include "core/formats/FieldFile.h"
#include "core/formats/PatternText.h"

#include <algorithm>

namespace Life {

namespace {

// Text has no control characters but the blanks and line ends. A field file
// the program writes starts with the status-bar byte, 0 or 15, so it never
// passes for text.
bool LooksLikeText(std::span<const std::uint8_t> head)
{
    for (std::uint8_t c : head)
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v') || c == 0x7F)
            return false;
    return true;
}

} // namespace

FileKind ClassifyFile(std::span<const std::uint8_t> head)
{
    head = head.first(std::min(head.size(), FileKindHeadBytes));
    if (head.empty())
        return FileKind::NotAPatternOrField;
    if (LooksLikeTextPattern(head))
        return FileKind::TextPattern;
    if (LooksLikeText(head))
        return FileKind::NotAPatternOrField;
    // The field file has no signature, but its header must be one a screen
    // wrote: a picture, an archive or random bytes read as one give windows
    // and cells no screen has. A file shorter than a header is left to the
    // field file's reader, which says so.
    if (const auto header = DecodeFieldFileHeader(head); header && !FieldFileHeaderPlausible(*header))
        return FileKind::NotAPatternOrField;
    return FileKind::FieldFile;
}

} // namespace Life
