// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/analysis/PopulationSeries.h"

#include <algorithm>

namespace Life {

// At least 2; below that, every Add would halve the points and double the stride.
TPopulationSeries::TPopulationSeries(std::size_t maxPoints) : maxPoints_(std::max<std::size_t>(maxPoints, 2)) {}

void TPopulationSeries::Clear()
{
    kept_.clear();
    hasLatest_ = false;
    stride_ = 1;
}

void TPopulationSeries::Add(std::int64_t generation, std::uint64_t population)
{
    // A generation not beyond the last kept one replaces every point from it onward.
    while (!kept_.empty() && kept_.back().Generation >= generation)
        kept_.pop_back();
    latest_ = {generation, population};
    hasLatest_ = true;
    // Points closer than stride to the last kept one live only in latest_.
    if (!kept_.empty() && generation < kept_.back().Generation + stride_)
        return;
    kept_.push_back(latest_);
    if (kept_.size() < maxPoints_)
        return;
    // When full, keeps indices 0, 2, 4, ... and doubles the spacing. With maxPoints 4, generations
    // 0 .. 3 thin to 0 and 2 with stride 2, and the next kept point is 4.
    std::size_t n = 0;
    for (std::size_t i = 0; i < kept_.size(); i += 2)
        kept_[n++] = kept_[i];
    kept_.resize(n);
    stride_ *= 2;
}

std::vector<TPopulationSeries::Point> TPopulationSeries::Points() const
{
    std::vector<Point> points = kept_;
    // Appends the newest value when thinning left it out, so the series always ends at it.
    if (hasLatest_ && (points.empty() || points.back() != latest_))
        points.push_back(latest_);
    return points;
}

namespace {

std::int64_t FloorTo(std::int64_t v, std::int64_t step)
{
    // Rounds toward negative infinity: FloorTo(-7, 5) gives q = -1 with a remainder, so the result
    // is -10.
    const std::int64_t q = v / step;
    return (v % step != 0 && v < 0 ? q - 1 : q) * step;
}

} // namespace

// Tries steps 1, 2, 5, 10, 20, 50, ... and takes the first that covers lo .. hi in at most `most`
// intervals. For 3 .. 47 with most 5, the result is {0, 50, 10}.
TAxisTicks RoundTicks(std::int64_t lo, std::int64_t hi, int most)
{
    most = std::max(most, 1);
    if (hi <= lo)
        hi = lo + 1;
    for (std::int64_t power = 1;; power *= 10) {
        for (std::int64_t factor : {1, 2, 5}) {
            const std::int64_t step = factor * power;
            const std::int64_t first = FloorTo(lo, step);
            // The ceiling of hi, as minus the floor of -hi.
            const std::int64_t last = -FloorTo(-hi, step);
            if ((last - first) / step <= most)
                return {first, last, step};
        }
        // Ends the search before the steps grow past int64, returning one interval.
        if (power > std::int64_t(1) << 58)
            return {lo, hi, hi - lo};
    }
}

std::vector<std::string> TickLabels(const TAxisTicks &ticks)
{
    const char *const units[] = {"", "k", "M", "G", "T", "P"};
    int unit = 0;
    std::int64_t scale = 1;
    // Scales by 1000 while the largest tick is at least 10000 units: 25000 is shown in k.
    while (ticks.Last >= scale * 10000 && unit < 5) {
        scale *= 1000;
        ++unit;
    }
    int decimals = 0;
    std::int64_t place = scale;   // the value of the last decimal shown
    // Adds decimals until the step is a multiple of place: a step of 500 in k needs one decimal,
    // giving "1.5k".
    while (place > 1 && ticks.Step % place != 0) {
        place /= 10;
        ++decimals;
    }
    std::vector<std::string> labels;
    for (std::int64_t v = ticks.First; v <= ticks.Last; v += ticks.Step) {
        if (v == 0) {
            labels.push_back("0");
            continue;
        }
        std::string text = std::to_string(v / scale);
        if (decimals > 0) {
            std::string digits = std::to_string(v % scale / place);
            // Pads the fraction to `decimals` digits: with step 50 in k, 1050 gives "1.05k".
            text += "." + std::string(std::size_t(decimals) - std::min(digits.size(), std::size_t(decimals)), '0') + digits;
        }
        labels.push_back(text + units[unit]);
    }
    return labels;
}

} // namespace Life
