// SPDX-License-Identifier: GPL-3.0-or-later
// Larger than Life on the multi-state field: the live cells (state 1) within
// the range are counted from a summed-area table of the live cells, so that
// a cell of the square neighbourhood costs four reads whatever the range;
// the diamond and the disc add a row of the table per row they cover.
#include "core/engine/StateField.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Life {

namespace {

// Whether any of n cells is live (state 1), eight at a time.
bool RowHasLive(const std::uint8_t *row, std::int64_t n)
{
    std::int64_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, row + i, 8);
        if (AnyByteIsOne(w))
            return true;
    }
    for (; i < n; ++i)
        if (row[i] == 1)
            return true;
    return false;
}

} // namespace

void TStateField::StepLargerThanLife()
{
    const bool torus = edge_ == FieldEdge::Torus;
    const std::int64_t range = rule_.Range;
    // The table covers the live cells' box (the whole region on a torus,
    // whose sums repeat beyond its edges); the cells computed are those the
    // live cells reach, and those still fading.
    // (Of two states every cell above 0 is live: the box kept is theirs.)
    const Box live = torus ? WholeRegion() : rule_.States == 2 ? curBox_ : ScanBox(curBox_, true);
    Box box;
    if (BornFromNothing() || torus) {
        box = WholeRegion();
    } else {
        box = Grown(live, range);
        if (box.Empty()) {
            box = curBox_;
        } else if (!curBox_.Empty()) {
            box = {std::min(box.x0, curBox_.x0), std::min(box.y0, curBox_.y0), std::max(box.x1, curBox_.x1),
                   std::max(box.y1, curBox_.y1)};
        }
    }
    nextBox_ = Box{};
    if (box.Empty())
        return;

    // The table's source: the live box, outside which no cell lives; on a
    // torus the region with `range` more cells on each side, taken from the
    // opposite edges as often as the range goes round.
    const Box src = torus ? Box{-range, -range, width_ - 1 + range, height_ - 1 + range} : live;
    const std::int64_t sw = src.Empty() ? 0 : src.x1 - src.x0 + 1;
    const std::int64_t sh = src.Empty() ? 0 : src.y1 - src.y0 + 1;
    const std::int64_t sstride = sw + 1;
    sums_.assign(static_cast<std::size_t>(sstride * (sh + 1)), 0);
    std::vector<std::uint8_t> line(static_cast<std::size_t>(sw));
    for (std::int64_t y = 0; y < sh; ++y) {
        const std::uint8_t *row;
        if (torus) {
            const std::uint8_t *cells = &cur_[At(0, ((src.y0 + y) % height_ + height_) % height_)];
            for (std::int64_t x = 0; x < sw; ++x)
                line[static_cast<std::size_t>(x)] = cells[((src.x0 + x) % width_ + width_) % width_];
            row = line.data();
        } else {
            row = &cur_[At(src.x0, src.y0 + y)];
        }
        const std::uint32_t *above = &sums_[static_cast<std::size_t>(y * sstride)];
        std::uint32_t *here = &sums_[static_cast<std::size_t>((y + 1) * sstride)];
        if (!RowHasLive(row, sw)) {
            // Rows without a live cell, many in a settled field, copy the row above.
            std::memcpy(here, above, static_cast<std::size_t>(sstride) * sizeof(std::uint32_t));
            continue;
        }
        // The row's own running count first (the one serial chain), then the
        // rows above added in a loop the vectoriser takes.
        std::uint32_t run = 0;
        for (std::int64_t x = 0; x < sw; ++x) {
            run += row[x] == 1;
            here[x + 1] = run;
        }
        for (std::int64_t x = 1; x <= sw; ++x)
            here[x] += above[x];
    }
    // Table columns and rows [0, k) for a cell's reach, clamped to the
    // source: the sums are read at these bounds alone.
    const auto column = [&](std::int64_t x) { return std::clamp<std::int64_t>(x - src.x0, 0, sw); };
    const auto rowOf = [&](std::int64_t y) {
        return sums_.data() + std::clamp<std::int64_t>(y - src.y0, 0, sh) * sstride;
    };
    // The half-width of the neighbourhood in each of its rows.
    std::vector<std::int64_t> half(static_cast<std::size_t>(2 * range + 1));
    for (std::int64_t dy = -range; dy <= range; ++dy) {
        std::int64_t w = range;
        if (rule_.Neighbourhood == RuleNeighbourhood::VonNeumann)
            w = range - std::abs(dy);
        else if (rule_.Neighbourhood == RuleNeighbourhood::Circular)
            w = static_cast<std::int64_t>(std::sqrt(static_cast<double>(range * range + range - dy * dy)));
        while (rule_.Neighbourhood == RuleNeighbourhood::Circular && w * w + dy * dy > range * range + range)
            --w;
        while (rule_.Neighbourhood == RuleNeighbourhood::Circular && (w + 1) * (w + 1) + dy * dy <= range * range + range)
            ++w;
        half[static_cast<std::size_t>(dy + range)] = w;
    }
    const bool square = rule_.Neighbourhood == RuleNeighbourhood::Moore;
    const auto sMin = static_cast<std::uint32_t>(rule_.SurviveMin);
    const auto sSpan = static_cast<std::uint32_t>(rule_.SurviveMax - rule_.SurviveMin);
    const auto bMin = static_cast<std::uint32_t>(rule_.BirthMin);
    const auto bSpan = static_cast<std::uint32_t>(rule_.BirthMax - rule_.BirthMin);
    const std::uint32_t self = rule_.CentreCounts ? 0 : 1;
    const std::int64_t n = box.x1 - box.x0 + 1;
    // The diamond and the disc: per row of the neighbourhood its bounds in
    // the table's columns for each cell of the box, lo[k * n + i] and
    // hi[k * n + i].
    const std::size_t rowsUsed = square ? 0 : half.size();
    std::vector<std::uint32_t> lo(rowsUsed * static_cast<std::size_t>(n)), hi(lo.size());
    for (std::size_t k = 0; k < rowsUsed; ++k) {
        const std::int64_t w = half[k];
        for (std::int64_t i = 0; i < n; ++i) {
            lo[k * static_cast<std::size_t>(n) + static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(column(box.x0 + i - w));
            hi[k * static_cast<std::size_t>(n) + static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(column(box.x0 + i + w + 1));
        }
    }
    // The square: the live cells of the rows it covers left of each column,
    // across the box and `range` beyond it; a cell's count is the
    // difference of two of them, 2 * range + 1 apart.
    const std::int64_t span = 2 * range + 1;
    std::vector<std::uint32_t> left(square ? static_cast<std::size_t>(n + span) : 0);
    std::vector<std::uint32_t> counts(static_cast<std::size_t>(n));
    for (std::int64_t y = box.y0; y <= box.y1; ++y) {
        std::uint32_t *count = counts.data();
        const std::uint8_t *in = &cur_[At(box.x0, y)];
        std::uint8_t *out = &next_[At(box.x0, y)];
        // Nothing lives within the range of a row of two-state cells that
        // cannot be born from nothing: it stays empty (next_ is clear).
        if (rule_.States == 2 && rule_.BirthMin > 0 && rowOf(y + range + 1)[sw] == rowOf(y - range)[sw])
            continue;
        if (square) {
            const std::uint32_t *top = rowOf(y - range), *bottom = rowOf(y + range + 1);
            // Columns before the table's read its first (zero), those after
            // it its last; between, the table's columns in a row.
            std::uint32_t *l = left.data();
            const std::int64_t first = src.x0 - (box.x0 - range);
            const std::int64_t j0 = std::clamp<std::int64_t>(first, 0, n + span);
            const std::int64_t j1 = std::clamp<std::int64_t>(first + sw, j0, n + span);
            std::fill(l, l + j0, 0u);
            for (std::int64_t j = j0; j < j1; ++j)
                l[j] = bottom[j - first] - top[j - first];
            std::fill(l + j1, l + n + span, bottom[sw] - top[sw]);
            for (std::int64_t i = 0; i < n; ++i)
                count[i] = l[i + span] - l[i];
        } else {
            std::fill(counts.begin(), counts.end(), 0u);
            for (std::size_t k = 0; k < rowsUsed; ++k) {
                const std::int64_t dy = static_cast<std::int64_t>(k) - range;
                const std::uint32_t *t = rowOf(y + dy), *b = rowOf(y + dy + 1);
                const std::uint32_t *l = &lo[k * static_cast<std::size_t>(n)], *h = &hi[k * static_cast<std::size_t>(n)];
                for (std::int64_t i = 0; i < n; ++i)
                    count[i] += b[h[i]] - b[l[i]] - t[h[i]] + t[l[i]];
            }
        }
        std::uint8_t any = 0;
        if (rule_.States == 2) {
            // Two states: the next state is whether the rule keeps or makes
            // the cell, a loop the vectoriser takes.
            for (std::int64_t i = 0; i < n; ++i) {
                const std::uint32_t alive = in[i] == 1, dead = in[i] == 0;
                const std::uint32_t c = count[i] - (alive & self);
                const auto v = static_cast<std::uint8_t>((dead & std::uint32_t(c - bMin <= bSpan)) |
                                                         (alive & std::uint32_t(c - sMin <= sSpan)));
                out[i] = v;
                any |= v;
            }
            if (any)
                nextBox_.AddRow(Row{out, box.x0, n}, y);
            continue;
        }
        for (std::int64_t i = 0; i < n; ++i) {
            const std::uint8_t s = in[i];
            // Unsigned, so that a count below a range's low end wraps above
            // it; without branches, which on a soup would go either way.
            const std::uint32_t alive = s == 1, dead = s == 0;
            const std::uint32_t c = count[i] - (alive & self);
            const std::uint32_t on = (dead & std::uint32_t(c - bMin <= bSpan)) | (alive & std::uint32_t(c - sMin <= sSpan));
            const std::uint8_t v = decay_[s * 2u + on];
            out[i] = v;
            any |= v;
        }
        if (any)
            nextBox_.AddRow(Row{out, box.x0, n}, y);
    }
}

} // namespace Life
