// SPDX-License-Identifier: GPL-3.0-or-later
// The population over the generations, for the plot: at most a fixed number
// of points, thinned evenly once a run outgrows it, so that a long run keeps
// its whole history at a coarser grain instead of only its end. Plain C++.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Life {

class TPopulationSeries
{
public:
    struct Point {
        std::int64_t Generation;
        std::uint64_t Population;
        bool operator==(const Point &) const = default;
    };

    static constexpr std::size_t DefaultMaxPoints = 100000;

    explicit TPopulationSeries(std::size_t maxPoints = DefaultMaxPoints);

    // A new start: the field was loaded, cleared or edited.
    void Clear();

    // The population of a generation. Generations come in rising order; a
    // generation at or before the last one (a step back, a repeat) first
    // drops the points after it.
    void Add(std::int64_t generation, std::uint64_t population);

    // The kept points, the latest generation always last.
    std::vector<Point> Points() const;
    // Least generations between kept points: 1 until the first thinning.
    std::int64_t Stride() const { return stride_; }

private:
    std::size_t maxPoints_;
    std::vector<Point> kept_;
    Point latest_{0, 0};
    bool hasLatest_ = false;
    std::int64_t stride_ = 1;
};

// Ticks of a plot's axis over lo .. hi: round numbers (1, 2 or 5 times a
// power of ten, whole numbers at the least) from First to Last, Step apart,
// at most `most` + 1 of them, distinct, Last at least hi and First at most
// lo.
struct TAxisTicks {
    std::int64_t First = 0, Last = 1, Step = 1;
    bool operator==(const TAxisTicks &) const = default;
};
TAxisTicks RoundTicks(std::int64_t lo, std::int64_t hi, int most);

// The ticks' numbers, short enough to fit beside the plot: in thousands,
// millions, ... once the axis reaches ten of them ("9500", "12k", "2.5M"),
// with as many decimals as tell every tick apart. Ticks not below 0.
std::vector<std::string> TickLabels(const TAxisTicks &ticks);

} // namespace Life
