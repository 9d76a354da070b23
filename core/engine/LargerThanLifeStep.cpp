// SPDX-License-Identifier: GPL-3.0-or-later
// Larger than Life on the multi-state field: the live cells (state 1) within
// the range are counted from a summed-area table of the live cells, so that
// a cell of the square neighbourhood costs four reads whatever the range;
// the diamond and the disc add a row of the table per row they cover.
#include "core/engine/StateField.h"

#include <algorithm>
#include <cmath>

namespace Life {

namespace {

std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

} // namespace

void TStateField::StepLargerThanLife()
{
    const bool torus = edge_ == FieldEdge::Torus;
    const std::int64_t range = rule_.Range;
    // The table covers the live cells' box (the whole region on a torus,
    // whose sums repeat beyond its edges); the cells computed are those the
    // live cells reach, and those still fading.
    const Box live = torus ? WholeRegion() : ScanBox(curBox_, true);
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

    const std::int64_t sw = live.Empty() ? 0 : live.x1 - live.x0 + 1;
    const std::int64_t sh = live.Empty() ? 0 : live.y1 - live.y0 + 1;
    const std::int64_t sstride = sw + 1;
    sums_.assign(static_cast<std::size_t>(sstride * (sh + 1)), 0);
    for (std::int64_t y = 0; y < sh; ++y) {
        const std::uint8_t *row = &cur_[At(live.x0, live.y0 + y)];
        std::uint32_t *above = &sums_[static_cast<std::size_t>(y * sstride)];
        std::uint32_t *here = above + sstride;
        std::uint32_t run = 0;
        for (std::int64_t x = 0; x < sw; ++x) {
            run += row[x] == 1;
            here[x + 1] = above[x + 1] + run;
        }
    }
    // Live cells in columns [0, X) and rows [0, Y) of the table, X and Y any
    // integers: clamped to the box, or on a torus over its repetitions.
    const std::int64_t total = sh > 0 && sw > 0 ? sums_[static_cast<std::size_t>(sh * sstride + sw)] : 0;
    const auto prefix = [&](std::int64_t X, std::int64_t Y) -> std::int64_t {
        if (!torus) {
            X = std::clamp<std::int64_t>(X - live.x0, 0, sw);
            Y = std::clamp<std::int64_t>(Y - live.y0, 0, sh);
            return sums_[static_cast<std::size_t>(Y * sstride + X)];
        }
        const std::int64_t qx = floorDiv(X, sw), rx = X - qx * sw;
        const std::int64_t qy = floorDiv(Y, sh), ry = Y - qy * sh;
        const auto at = [&](std::int64_t x, std::int64_t y) {
            return static_cast<std::int64_t>(sums_[static_cast<std::size_t>(y * sstride + x)]);
        };
        return qx * qy * total + qx * at(sw, ry) + qy * at(rx, sh) + at(rx, ry);
    };
    const auto rect = [&](std::int64_t x0, std::int64_t x1, std::int64_t y0, std::int64_t y1) {
        return prefix(x1 + 1, y1 + 1) - prefix(x0, y1 + 1) - prefix(x1 + 1, y0) + prefix(x0, y0);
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
    const std::int64_t sMin = rule_.SurviveMin, sMax = rule_.SurviveMax;
    const std::int64_t bMin = rule_.BirthMin, bMax = rule_.BirthMax;
    const std::int64_t self = rule_.CentreCounts ? 0 : 1;
    for (std::int64_t y = box.y0; y <= box.y1; ++y) {
        const std::uint8_t *in = &cur_[At(0, y)];
        std::uint8_t *out = &next_[At(0, y)];
        std::int64_t first = -1, last = -1;
        for (std::int64_t x = box.x0; x <= box.x1; ++x) {
            std::int64_t count = 0;
            if (square) {
                count = rect(x - range, x + range, y - range, y + range);
            } else {
                for (std::int64_t dy = -range; dy <= range; ++dy) {
                    const std::int64_t w = half[static_cast<std::size_t>(dy + range)];
                    count += rect(x - w, x + w, y + dy, y + dy);
                }
            }
            const std::uint8_t s = in[x];
            if (s == 1)
                count -= self;
            const bool on = s == 0 ? (count >= bMin && count <= bMax) : s == 1 && count >= sMin && count <= sMax;
            const std::uint8_t v = decay_[s * 2u + on];
            out[x] = v;
            if (v) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        if (first >= 0)
            nextBox_.AddRow(first, y, last);
    }
}

} // namespace Life
