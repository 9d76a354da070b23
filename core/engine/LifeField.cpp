// SPDX-License-Identifier: GPL-3.0-or-later
// The plane operations that are not the step itself, and the field's way
// into its step engine.
#include "core/engine/LifeField.h"

#include <cstring>

namespace Life {

// Generation and the rule stay as they are; only the size and both planes change.
void TLifeField::SetUpFieldSize(std::uint16_t cols, std::uint16_t rows)
{
    FieldCols = cols;
    FieldRows = rows;
    PlaneBytes = PlaneBytesForField(cols, rows);
    CurrentPlane.assign(PlaneBytes, 0);
    // The run, Next and the go-to loop step in batches, which never touch
    // NextPlane: a large universe's is made only when a computation asks
    // for it (ComputeNextPlane), not filled at every set-up.
    if (PlaneBytes <= EagerNextPlaneBytes)
        NextPlane.assign(PlaneBytes, 0);
    else
        Matr().swap(NextPlane);
    step_.Invalidate();
}

std::uint64_t TLifeField::MemoryNeed(std::uint32_t cols, std::uint32_t rows)
{
    const std::uint64_t plane = PlaneBytesForField(cols, rows);
    // Two planes, current and next, plus the step engine's own need.
    return 2 * plane + TStepEngine::MemoryNeed(cols, rows);
}

bool TLifeField::PlaneEmpty() const
{
    return AllZero(CurrentPlane.data(), CurrentPlane.size());
}

bool TLifeField::PlanesEqual() const
{
    // A NextPlane not yet made for a large plane has a different size, so it compares unequal.
    return CurrentPlane.size() == NextPlane.size() &&
           std::memcmp(CurrentPlane.data(), NextPlane.data(), CurrentPlane.size()) == 0;
}

bool TLifeField::HasLiveNeighbour(std::int32_t row, std::int32_t col) const
{
    return GetCell(row - 1, col - 1) || GetCell(row - 1, col) || GetCell(row - 1, col + 1) ||
           GetCell(row, col - 1) || GetCell(row, col + 1) ||
           GetCell(row + 1, col - 1) || GetCell(row + 1, col) || GetCell(row + 1, col + 1);
}

bool TLifeField::EdgeStripEmpty() const
{
    const std::uint8_t *plane = CurrentPlane.data();
    bool live = false;
    // Once a live bit is found, the short-circuit skips the test for the remaining runs, though
    // they are still visited.
    ForEachEdgeStripRun(FieldCols, FieldRows, [&](std::int64_t first, std::int64_t last) {
        live = live || AnyBitInRange(plane, first, last);
    });
    return !live;
}

void TLifeField::DropOffFieldCells()
{
    // Margin cells are cleared only on margin edges, and only when the edge strip holds no live
    // cell.
    if (Edges() != FieldEdges::Margin || !EdgeStripEmpty())
        return;
    std::uint8_t *plane = CurrentPlane.data();
    ForEachMarginRun(FieldCols, FieldRows,
                     [plane](std::int64_t first, std::int64_t last) { ClearBitRange(plane, first, last); });
}

bool TLifeField::SetRule(const TRule &rule)
{
    // Only two-state life-like rules are taken; anything else returns false and leaves the current
    // rule as it is.
    if (rule.Family != RuleFamily::LifeLike || rule.States != 2)
        return false;
    rule_ = rule;
    survive_ = rule.SurviveMask();
    birth_ = rule.BirthMask();
    // The whole table is stepped whenever the count masks cannot describe the rule.
    byTable_ = !rule.Table.IsTotalistic();
    return true;
}

void TLifeField::SetRule(const HenselRule &table)
{
    SetRule(TRule::LifeLike(table, rule_.OwnRules));
}

void TLifeField::StepRule()
{
    if (byTable_)
        step_.Step(rule_.Table, rule_.OwnRules);
    else
        step_.Step(survive_, birth_, rule_.OwnRules);
}

// NextPlane is made here on first use for large planes. The engine adds its result into NextPlane,
// so NextPlane must be all zero before the call, as it is between steps.
void TLifeField::ComputeNextPlane()
{
    if (NextPlane.size() != PlaneBytes)
        NextPlane.assign(PlaneBytes, 0);
    step_.Sync(CurrentPlane, FieldCols, FieldRows, PlaneBytes, Edges());
    StepRule();
    step_.AddNextTo(NextPlane);
}

void TLifeField::CommitGeneration()
{
    // After the swap, NextPlane is cleared to restore the all-zero state between steps. It is
    // resized first when it was never made on a large plane.
    std::swap(CurrentPlane, NextPlane);
    if (NextPlane.size() != CurrentPlane.size())
        NextPlane.resize(CurrentPlane.size());
    std::fill(NextPlane.begin(), NextPlane.end(), 0);
    step_.Commit();
}

void TLifeField::BeginBatch()
{
    step_.Sync(CurrentPlane, FieldCols, FieldRows, PlaneBytes, Edges());
}

void TLifeField::EndBatch()
{
    step_.WriteBack(CurrentPlane);
}

void TLifeField::KeepBatchPlane(TKeptPlane &kept) const { step_.KeepCurrent(kept); }

// Only the engine's copies advance; CurrentPlane and Generation stay untouched until EndBatch.
void TLifeField::BatchStep()
{
    StepRule();
    step_.Commit();
}

bool TLifeField::ChooseKernel(const std::string &name)
{
    // An empty name picks the widest kernel; an unknown name returns false and keeps the current
    // kernel.
    const StepKernels::KernelInfo *k = name.empty() ? &StepKernels::WidestKernel() : StepKernels::FindKernel(name);
    if (!k)
        return false;
    step_.UseKernel(*k);
    return true;
}

} // namespace Life
