// SPDX-License-Identifier: GPL-3.0-or-later
// The generations the program computed last, for Back. The step is
// deterministic, so no copy of each generation is needed: the line of
// generations keeps a checkpoint (the field's plane, kept compactly, with
// its counter, its rule and how its generations were made) every so many
// generations, and Back restores the latest checkpoint before the wanted
// generation and computes forward to it. On the way it keeps further
// checkpoints in the memory left, evenly spaced, so that a run of Backs
// costs about one recomputation of an interval, not one a press.
//
// The interval grows with what a checkpoint costs against a generation (both
// measured as the run goes), so that the copies take a few per cent of the
// run at most, and with the checkpoint's size against the memory, so that
// Back reaches at least 10,000 generations on a field up to 7,280 x 4,080
// cells, and at least 1,000 on any larger field two of whose checkpoints
// fit. Where the checkpoints fall changes nothing of what Back gives.
// Plain C++ only.
#pragma once

#include "core/engine/HenselRule.h"
#include "core/engine/KeptPlane.h"
#include "core/engine/LifeField.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>

namespace Life {

// How the generations after a checkpoint were made. Next and the run make
// the same planes (the clean-up before each generation); the go-to loop
// cleans up after each generation instead, so its first generation is
// computed without a clean-up before it.
enum class TLineStep { Step, GoTo };

class TGenerationHistory
{
public:
    // Generations Back reaches at least on fields up to this plane size
    // (a 7,280 x 4,080 universe's), and on larger ones.
    static constexpr std::uint64_t Reach = 10000;
    static constexpr std::uint64_t LargeReach = 1000;
    static std::uint32_t LargeFieldBytes();

    explicit TGenerationHistory(std::size_t maxBytes = std::size_t(64) << 20) : maxBytes_(maxBytes) {}

    // A batch of the field (between BeginBatch and EndBatch) is about to
    // make generations in the way `how`: the line goes on from the field,
    // or begins there when the field is not where the line ends (another
    // counter, size or edges). A change of rule or of the way starts a
    // checkpoint.
    void Begin(const TLifeField &field, TLineStep how);
    // The batch has made one more generation (counted or not by the
    // caller: the line counts its own from the field's counter at Begin).
    void Made(const TLifeField &field);

    // The generation before the field's back on the field, outside a batch,
    // plane, counter and all, computed from the latest checkpoint before
    // it; the field keeps its rule. False, changing nothing, when the line
    // does not reach back that far.
    bool Back(TLifeField &field);
    bool CanGoBack() const { return !points_.empty() && points_.front().At < end_; }
    // Generations Back can go from here.
    std::uint64_t Depth() const { return points_.empty() ? 0 : end_ - points_.front().At; }
    // Generations a line on a field of this plane size is meant to reach.
    static std::uint64_t ReachFor(std::uint32_t planeBytes)
    {
        return planeBytes <= LargeFieldBytes() ? Reach : LargeReach;
    }

    void Clear();
    bool Empty() const { return points_.empty(); }
    std::size_t Checkpoints() const { return points_.size(); }
    // Memory held, bookkeeping included.
    std::size_t Bytes() const { return bytes_; }
    // The cap on Bytes(); the oldest checkpoints go first. Lowering it
    // takes effect at once.
    void SetMaxBytes(std::size_t maxBytes);
    std::size_t MaxBytes() const { return maxBytes_; }
    // Generations between two checkpoints the run keeps now.
    std::uint64_t Interval() const;

private:
    struct Point {
        std::uint64_t At = 0;            // generations since the line began
        std::int32_t Generation = 1;     // the counter there
        TKeptPlane Plane;
        HenselRule Rule;
        bool OwnRules = false;
        TLineStep How = TLineStep::Step;
    };
    static std::size_t PointBytes(const Point &p) { return sizeof(Point) + p.Plane.MemoryBytes() - sizeof(TKeptPlane); }
    std::int32_t CounterAt(std::uint64_t at) const;
    void Keep(const TLifeField &field, TLineStep how);
    void Trim();

    std::size_t maxBytes_;
    std::size_t bytes_ = 0;
    std::uint32_t planeBytes_ = 0;
    bool wrap_ = false;
    std::uint64_t end_ = 0;          // where the field is on the line
    std::uint64_t interval_ = 1;     // Interval(), as of the latest checkpoint
    // What the latest checkpoint's copy took, and a generation since the one
    // before (the run's own time between them), in seconds.
    double keepSeconds_ = 0, generationSeconds_ = 0;
    std::chrono::steady_clock::time_point keptAt_;
    std::deque<Point> points_;       // by At, the oldest first
    TKeptPlane spare_;               // a dropped checkpoint's memory, for the next
};

} // namespace Life
