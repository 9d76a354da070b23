// SPDX-License-Identifier: GPL-3.0-or-later
// Any byte string as a field file: the header decodes or is refused, and the
// plane part lands in a plane of the size a reader's geometry would give it.
#include "core/formats/FieldFile.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace Life;
    const std::span<const std::uint8_t> file(data, size);
    const auto header = DecodeFieldFileHeader(file);
    if (!header) {
        if (size >= FieldFileHeaderSize)
            std::abort();
        return 0;
    }
    const auto head = EncodeFieldFileHeader(*header);
    if (!std::equal(head.begin(), head.end(), data))
        std::abort();
    // The geometry a reader would reach, kept small enough for a fuzzing run.
    const unsigned cell = CellSizeUsable(header->CellSize) ? header->CellSize : 10;
    const std::uint32_t cols = (header->WindowWidth % 2048) / cell;
    const std::uint32_t rows = (header->WindowHeight % 2048) / cell;
    std::vector<std::uint8_t> plane(PlaneBytesForField(cols, rows), 0);
    const std::size_t copied = DecodeFieldFilePlane(file, plane);
    if (copied > plane.size() || copied > size - FieldFileHeaderSize)
        std::abort();
    for (std::size_t i = 0; i < copied; ++i)
        if (plane[i] != data[FieldFileHeaderSize + i])
            std::abort();
    for (std::size_t i = copied; i < plane.size(); ++i)
        if (plane[i] != 0)
            std::abort();
    return 0;
}
