// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/analysis/PopulationSeries.h"

#include <algorithm>

namespace Life {

TPopulationSeries::TPopulationSeries(std::size_t maxPoints) : maxPoints_(std::max<std::size_t>(maxPoints, 2)) {}

void TPopulationSeries::Clear()
{
    kept_.clear();
    hasLatest_ = false;
    stride_ = 1;
}

void TPopulationSeries::Add(std::int64_t generation, std::uint64_t population)
{
    while (!kept_.empty() && kept_.back().Generation >= generation)
        kept_.pop_back();
    latest_ = {generation, population};
    hasLatest_ = true;
    if (!kept_.empty() && generation < kept_.back().Generation + stride_)
        return;
    kept_.push_back(latest_);
    if (kept_.size() < maxPoints_)
        return;
    std::size_t n = 0;
    for (std::size_t i = 0; i < kept_.size(); i += 2)
        kept_[n++] = kept_[i];
    kept_.resize(n);
    stride_ *= 2;
}

std::vector<TPopulationSeries::Point> TPopulationSeries::Points() const
{
    std::vector<Point> points = kept_;
    if (hasLatest_ && (points.empty() || points.back() != latest_))
        points.push_back(latest_);
    return points;
}

} // namespace Life
