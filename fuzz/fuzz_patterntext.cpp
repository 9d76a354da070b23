// Any byte string as a text pattern: the reader either fails with a problem
// and a line inside the text, or gives sorted, distinct cells inside a box
// that they fill edge to edge.
#include "core/formats/PatternText.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace Life;
    (void)LooksLikeTextPattern(std::span(data, size));
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const auto result = ReadTextPattern(text);
    if (!result.Pattern) {
        const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')
                                            + std::count(text.begin(), text.end(), '\r') + 1);
        if (result.Error.Problem == PatternProblem::None || result.Error.Line < 0 || result.Error.Line > lines)
            std::abort();
        if (DescribePatternError(result.Error, true).empty() || DescribePatternError(result.Error, false).empty())
            std::abort();
        return 0;
    }
    const TextPattern &p = *result.Pattern;
    if (p.Cells.size() > MaxPatternCells || p.Width > MaxPatternSide || p.Height > MaxPatternSide)
        std::abort();
    if (p.Cells.empty()) {
        if (p.Width != 0 || p.Height != 0)
            std::abort();
        return 0;
    }
    if (!std::is_sorted(p.Cells.begin(), p.Cells.end())
        || std::adjacent_find(p.Cells.begin(), p.Cells.end()) != p.Cells.end())
        std::abort();
    std::int32_t minRow = INT32_MAX, maxRow = -1, minCol = INT32_MAX, maxCol = -1;
    for (const auto &c : p.Cells) {
        minRow = std::min(minRow, c.Row);
        maxRow = std::max(maxRow, c.Row);
        minCol = std::min(minCol, c.Col);
        maxCol = std::max(maxCol, c.Col);
    }
    if (minRow != 0 || minCol != 0 || maxRow + 1 != p.Height || maxCol + 1 != p.Width)
        std::abort();
    if (p.Rule && ((p.Rule->Survive | p.Rule->Birth) & ~0x01FF))
        std::abort();
    return 0;
}
