// SPDX-License-Identifier: GPL-3.0-or-later
// Any byte string as a universe file: the reader either fails with a problem
// (the field untouched when it fails before the cells), or gives a field of
// the grid's size whose live cells it counted, and which, written again and
// read back, is the same plane. The header alone agrees with the whole read.
// Memory is held to a few megabytes, so a large grid is refused, as on a
// small machine.
#include "core/engine/LifeField.h"
#include "core/formats/UniverseFile.h"

#include <cstdlib>

namespace {

constexpr std::uint64_t Memory = std::uint64_t(8) << 20;

std::uint64_t Population(const Life::TLifeField &field)
{
    std::uint64_t n = 0;
    for (int r = 0; r < field.FieldRows; ++r)
        for (int c = 0; c < field.FieldCols; ++c)
            n += field.GetCell(r, c);
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace Life;
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const UniverseReadResult header = ReadUniverseHeader(text, Memory);
    TLifeField field;
    field.SetUpFieldSize(3, 2);
    const UniverseReadResult r = ReadUniverse(text, field, Memory);
    // What the header refuses, the whole read refuses, before touching the field.
    if (!header.Ok() && (r.Error.Problem != header.Error.Problem || field.FieldCols != 3))
        std::abort();
    if (r.Error.Problem == PatternProblem::NotEnoughMemory && field.FieldCols != 3)
        std::abort();
    if (!r.Ok()) {
        if (DescribePatternError(r.Error, true).empty() || DescribePatternError(r.Error, false).empty())
            std::abort();
        return 0;
    }
    if (r.Grid != header.Grid || r.Rule != header.Rule || r.MemoryNeed != header.MemoryNeed)
        std::abort();
    if (r.MemoryNeed > Memory || field.FieldCols != r.Grid.Width || field.FieldRows != r.Grid.Height)
        std::abort();
    if (Population(field) != r.Population)
        std::abort();
    TLifeField again;
    const UniverseReadResult back = ReadUniverse(WriteUniverseRle(field, r.Grid.Torus), again, Memory);
    if (!back.Ok() || back.Grid != r.Grid || again.CurrentPlane != field.CurrentPlane || back.CellsOutside != 0)
        std::abort();
    return 0;
}
