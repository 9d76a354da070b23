// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/editing/GenerationHistory.h"

#include <algorithm>
#include <chrono>

namespace Life {

namespace {

// Fewer generations between checkpoints than this, and the bookkeeping of
// a small field's, thousands of generations a frame, would cost more than
// its steps.
constexpr std::uint64_t MinInterval = 32;
// The share of the run's time the checkpoints may take.
constexpr double CostShare = 0.03;

} // namespace

std::uint32_t TGenerationHistory::LargeFieldBytes() { return PlaneBytesForField(7280, 4080); }

std::int32_t TGenerationHistory::CounterAt(std::uint64_t at) const
{
    const Point &p = points_.back();
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p.Generation) + static_cast<std::uint32_t>(at - p.At));
}

std::uint64_t TGenerationHistory::Interval() const
{
    // Three quarters of the memory for the run's checkpoints, the rest for
    // those Back keeps on its way. With room for `slots` of them, the
    // oldest is dropped when one more is taken, so `slots - 1` intervals
    // are always reached.
    const std::size_t pointBytes = std::max<std::size_t>(points_.empty() ? planeBytes_ : PointBytes(points_.back()), 4096);
    const std::uint64_t slots = maxBytes_ / 4 * 3 / pointBytes;
    const std::uint64_t reach = ReachFor(planeBytes_);
    const std::uint64_t byReach = slots >= 2 ? (reach + slots - 2) / (slots - 1) : reach;
    // A checkpoint costs what copying the field's live blocks costs; a
    // generation what its active ones do, far less on a settled field:
    // the two are measured, so that the copies take a few per cent.
    const std::uint64_t byCost =
        generationSeconds_ > 0 ? std::uint64_t(keepSeconds_ / (CostShare * generationSeconds_)) + 1 : 0;
    return std::max({MinInterval, byReach, byCost});
}

void TGenerationHistory::Keep(const TLifeField &field, TLineStep how)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point began = Clock::now();
    if (!points_.empty() && end_ > points_.back().At) {
        // The generations since the last checkpoint, its copy left out.
        const double spent = std::chrono::duration<double>(began - keptAt_).count();
        generationSeconds_ = std::max(0.0, spent) / double(end_ - points_.back().At);
    }
    Point p;
    p.At = end_;
    p.Generation = points_.empty() ? field.Generation : CounterAt(end_);
    p.Plane = std::move(spare_);
    spare_ = TKeptPlane();
    field.KeepBatchPlane(p.Plane);
    p.Rule = field.Rule();
    p.OwnRules = field.OwnRules;
    p.How = how;
    bytes_ += PointBytes(p);
    points_.push_back(std::move(p));
    Trim();
    keptAt_ = Clock::now();
    keepSeconds_ = std::chrono::duration<double>(keptAt_ - began).count();
    interval_ = Interval();
}

void TGenerationHistory::Begin(const TLifeField &field, TLineStep how)
{
    if (!points_.empty() && (field.PlaneBytes != planeBytes_ || field.Wrap != wrap_ || field.Generation != CounterAt(end_)))
        Clear();
    if (points_.empty()) {
        planeBytes_ = field.PlaneBytes;
        wrap_ = field.Wrap;
        end_ = 0;
        Keep(field, how);
        return;
    }
    Point &last = points_.back();
    // Cells written since the line's last generation (a paste during a run)
    // make a field the line cannot compute: it goes on from a checkpoint of
    // it. The generations before stay as they were shown.
    const bool written = field.BatchTookWrites();
    if (!written && last.Rule == field.Rule() && last.OwnRules == field.OwnRules && last.How == how)
        return;
    if (last.At == end_) {
        // The generations after it are made anew from the field of now.
        bytes_ -= PointBytes(last);
        if (written)
            field.KeepBatchPlane(last.Plane);
        last.Rule = field.Rule();
        last.OwnRules = field.OwnRules;
        last.How = how;
        bytes_ += PointBytes(last);
        Trim();
        return;
    }
    Keep(field, how);
}

void TGenerationHistory::Made(const TLifeField &field)
{
    if (points_.empty())
        return;
    ++end_;
    if (end_ - points_.back().At >= interval_)
        Keep(field, points_.back().How);
}

bool TGenerationHistory::Back(TLifeField &field)
{
    if (!CanGoBack() || field.PlaneBytes != planeBytes_ || field.Wrap != wrap_)
        return false;
    const std::uint64_t target = end_ - 1;
    // What lies beyond the target is made again by the next step, if wanted.
    while (points_.back().At > target) {
        bytes_ -= PointBytes(points_.back());
        points_.pop_back();
    }
    const Point &from = points_.back();
    const std::uint64_t distance = target - from.At;
    const HenselRule rule = field.Rule();
    const bool ownRules = field.OwnRules;
    RestorePlane(from.Plane, field.CurrentPlane);
    std::fill(field.NextPlane.begin(), field.NextPlane.end(), 0);
    field.SetRule(from.Rule);
    field.OwnRules = from.OwnRules;
    bool made = true;
    if (distance > 0) {
        // Checkpoints on the way, evenly spaced in the memory left, so that
        // the next Backs start near their generation.
        const std::size_t each = std::max<std::size_t>(PointBytes(from), 1);
        const std::uint64_t room = bytes_ < maxBytes_ ? (maxBytes_ - bytes_) / each : 0;
        const std::uint64_t spacing = room ? std::max<std::uint64_t>(1, (distance + room) / (room + 1)) : distance;
        const TLineStep how = from.How;
        field.BeginBatch();
        for (std::uint64_t k = 1; k <= distance && made; ++k) {
            const GenerationEnd e = field.RunGeneration(how == TLineStep::GoTo ? GenerationOrder::NoDropOff
                                                                               : GenerationOrder::Next,
                                                        nullptr);
            made = e == GenerationEnd::Running;
            if (how == TLineStep::GoTo)
                field.BatchDropOff();
            if (made && k < distance && k % spacing == 0 && bytes_ + each <= maxBytes_) {
                Point p;
                p.At = from.At + k;
                p.Generation = static_cast<std::int32_t>(static_cast<std::uint32_t>(from.Generation) + static_cast<std::uint32_t>(k));
                field.KeepBatchPlane(p.Plane);
                p.Rule = from.Rule;
                p.OwnRules = from.OwnRules;
                p.How = how;
                bytes_ += PointBytes(p);
                points_.push_back(std::move(p));
            }
        }
        field.EndBatch();
    }
    field.SetRule(rule);
    field.OwnRules = ownRules;
    if (!made) {
        // Only a field changed behind the line's back gets here: nothing of
        // the line is to be trusted.
        Clear();
        return false;
    }
    end_ = target;
    field.Generation = CounterAt(target);
    return true;
}

void TGenerationHistory::Clear()
{
    points_.clear();
    spare_ = TKeptPlane();
    bytes_ = 0;
    end_ = 0;
    planeBytes_ = 0;
    keepSeconds_ = generationSeconds_ = 0;
}

void TGenerationHistory::SetMaxBytes(std::size_t maxBytes)
{
    maxBytes_ = maxBytes;
    Trim();
    interval_ = Interval();
}

void TGenerationHistory::Trim()
{
    while (bytes_ > maxBytes_ && !points_.empty()) {
        bytes_ -= PointBytes(points_.front());
        // Its memory serves the next checkpoint, outside the count of
        // Bytes(): a fresh allocation of a large plane costs its pages'
        // first touch.
        if (points_.size() > 1)
            spare_ = std::move(points_.front().Plane);
        points_.pop_front();
    }
}

} // namespace Life
