// SPDX-License-Identifier: GPL-3.0-or-later
// Any byte string as a text pattern (macrocell and gzip included), read with
// and without rules in Hensel's notation: the reader either fails with a
// problem and a line inside the text, or gives sorted, distinct cells inside
// a box that they fill edge to edge, and a rule that is written back and read
// again unchanged.
#include "core/formats/PatternText.h"
#include "core/formats/Gzip.h"
#include "core/formats/RuleText.h"

#include <algorithm>
#include <cstdlib>

namespace {

int Check(std::string_view text, bool nonTotalistic)
{
    using namespace Life;
    const auto result = ReadTextPattern(text, {.AcceptNonTotalistic = nonTotalistic});
    if (!result.Pattern) {
        if (Life::IsGzip(text))
            return 0; // lines count in the inflated text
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
    if (p.Rule && (!p.FullRule || !p.FullRule->Rule.IsTotalistic()))
        std::abort();
    if (p.FullRule) {
        if (!nonTotalistic && !p.FullRule->Rule.IsTotalistic())
            std::abort();
        const auto again = ReadLifeRule(WriteLifeRule(p.FullRule->Rule));
        if (!again.Rule || again.Rule->Rule != p.FullRule->Rule)
            std::abort();
        if (p.FullRule->Grid && (p.FullRule->Grid->Width == 0 || p.FullRule->Grid->Height == 0
                                 || p.FullRule->Grid->Width > MaxGridSide || p.FullRule->Grid->Height > MaxGridSide))
            std::abort();
    }
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    (void)Life::LooksLikeTextPattern(std::span(data, size));
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    Check(text, false);
    return Check(text, true);
}
