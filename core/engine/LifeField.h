// SPDX-License-Identifier: GPL-3.0-or-later
// A field of Life: its two planes, its size in cells, its rule and the step
// engine that computes its generations. Every field is an object of its own:
// the desktop program keeps one, jorlife-run, the tests and the benchmarks
// make theirs, and two fields never share anything, so they step
// independently. Plain C++ only: nothing here may include a Qt header.
#pragma once

#include "core/engine/GoToGeneration.h"
#include "core/engine/HenselRule.h"
#include "core/engine/PlaneLayout.h"
#include "core/engine/Planes.h"
#include "core/engine/Rule.h"
#include "core/engine/RunGeneration.h"
#include "core/engine/StepEngine.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Life {

class TLifeField {
public:
    // The state, under the names the rest of the program reads it by. A
    // field made with {} is the state at start: no cells, Conway's rule.
    //
    // CurrentPlane may be written anywhere, cell by cell or byte by byte (an
    // edit, a loaded file, a pasted snapshot, a test): the step compares it
    // with its own copy when it begins and takes over what changed, so no
    // writer has to announce a write.
    Matr CurrentPlane;               // the generation on the screen
    Matr NextPlane;                  // the generation being computed; all zero between steps;
                                     // on a plane over EagerNextPlaneBytes empty until ComputeNextPlane
    static constexpr std::uint32_t EagerNextPlaneBytes = std::uint32_t(1) << 20;
    std::uint32_t PlaneBytes = 0;    // ((FieldCols + 16) * (FieldRows + 16)) / 8 + 1
    std::uint16_t FieldCols = 0;     // visible field width in cells
    std::uint16_t FieldRows = 0;     // visible field height in cells
    std::int32_t Generation = 1;     // number of the generation on the screen, 1 after a clear
    // Opposite edges are neighbours (a torus); there is no margin then.
    bool Wrap = false;
    // Cells beyond the edge are dead and stay dead (Golly's bounded plane);
    // there is no margin either. Never together with Wrap.
    bool DeadBeyondEdge = false;
    void SetWrap(bool wrap)
    {
        Wrap = wrap;
        DeadBeyondEdge = DeadBeyondEdge && !wrap;
    }
    void SetDeadBeyondEdge(bool dead)
    {
        DeadBeyondEdge = dead;
        Wrap = Wrap && !dead;
    }
    FieldEdges Edges() const { return Wrap ? FieldEdges::Torus : DeadBeyondEdge ? FieldEdges::Plane : FieldEdges::Margin; }
    void SetEdges(FieldEdges edges)
    {
        Wrap = edges == FieldEdges::Torus;
        DeadBeyondEdge = edges == FieldEdges::Plane;
    }

    // The rule, one value (core/engine/Rule.h), Conway's at start. The field
    // runs every two-state rule whose next state is a function of the 3 x 3
    // block: false, changing nothing, for a Generations or Larger than Life
    // rule. The step reads the rule at each generation, so a change applies
    // from the next one on, also within a run.
    bool SetRule(const TRule &rule);
    // A two-state table on the Moore neighbourhood, the rule mode kept.
    void SetRule(const HenselRule &table);
    const TRule &Rule() const { return rule_; }

    // Sets the field to cols x rows cells and re-sizes and clears both
    // planes (NextPlane of a plane over EagerNextPlaneBytes only when it is
    // first computed into). Generation and the rule are kept.
    void SetUpFieldSize(std::uint16_t cols, std::uint16_t rows);

    // What a field of cols x rows cells takes in memory, the step engine's
    // copies included, wrapped or not: known before the field is allocated,
    // so that a field too large for the machine can be refused instead of
    // failing half-way.
    static std::uint64_t MemoryNeed(std::uint32_t cols, std::uint32_t rows);
    // What the field holds now (planes and step engine), against MemoryNeed.
    std::uint64_t AllocatedBytes() const
    {
        return CurrentPlane.capacity() + NextPlane.capacity() + step_.AllocatedBytes();
    }

    // Cell access, (row, column) in plane coordinates; no bounds checks,
    // callers stay within the neighbour reach. SetCell ignores values other
    // than 0 and 1.
    std::int64_t CellBit(std::int32_t row, std::int32_t col) const { return FieldBit(FieldCols, row, col); }
    int GetCell(std::int32_t row, std::int32_t col) const { return BitOf(CurrentPlane, CellBit(row, col)); }
    void SetCell(std::int32_t row, std::int32_t col, std::uint8_t value)
    {
        if (value <= 1)
            WriteBit(CurrentPlane, CellBit(row, col), value);
    }
    int GetNextCell(std::int32_t row, std::int32_t col) const { return BitOf(NextPlane, CellBit(row, col)); }
    void SetNextCell(std::int32_t row, std::int32_t col, std::uint8_t value)
    {
        WriteBit(NextPlane, CellBit(row, col), value);
    }

    bool PlaneEmpty() const;
    bool PlanesEqual() const;
    bool HasLiveNeighbour(std::int32_t row, std::int32_t col) const;
    bool EdgeStripEmpty() const;
    void DropOffFieldCells();

    void ComputeNextPlane();
    void CommitGeneration();

    // The rule mode, the rule's OwnRules: cells without a live neighbour are
    // computed too ("Make your own rules").
    void SetOwnRules(bool ownRules) { rule_.OwnRules = ownRules; }
    bool OwnRulesSelected() const { return rule_.OwnRules; }
    // Whether the rule as the step runs it gives birth to a cell without a
    // live neighbour (Conway mode skips such cells).
    bool BirthOnZero() const { return rule_.OwnRules && rule_.Table.Next(0); }

    // One generation on CurrentPlane and NextPlane, counted in Generation.
    GenerationEnd StepGeneration(GenerationOrder order);

    // Many generations without CurrentPlane and NextPlane in between:
    // BeginBatch takes CurrentPlane (NextPlane all zero, as between steps),
    // EndBatch writes back into CurrentPlane what the generations since
    // changed, and NextPlane stays zero. Between the two, RunGeneration makes one
    // generation; a committed one advances `counter` when one is given
    // (Generation for the run, Next and the runner; the go-to loop counts
    // its own).
    void BeginBatch();
    void EndBatch();
    GenerationEnd RunGeneration(GenerationOrder order, std::int32_t *counter);
    // Within a batch: ComputeNextPlane and CommitGeneration alone, without
    // clean-up or end tests, to measure the step itself.
    void BatchStep();
    // Within a batch: the generation the batch has reached, kept compactly
    // at the cost of its live tiles (core/engine/KeptPlane.h).
    void KeepBatchPlane(TKeptPlane &kept) const;
    // Within a batch: DropOffFieldCells, as the go-to loop follows each
    // generation with it.
    void BatchDropOff() { step_.DropOff(); }
    // Whether BeginBatch found CurrentPlane written since the field's last
    // step or batch (an edit, a paste, a test).
    bool BatchTookWrites() const { return step_.SyncTookWrites(); }
    std::uint64_t BatchLiveCells() const { return step_.CurrentLiveCells(); }

    // The go-to-generation loop (core/engine/GoToGeneration.h): up to m
    // generations, Generation untouched.
    GoToResult RunGenerations(std::uint32_t m, const TGoToPoll &poll = {});

    // For tests: maps the plane hash that the go-to loop's search for a
    // repeat compares, so that unequal planes can be made to look alike. An
    // empty function puts the engine's own hash back.
    void SetRepeatHashForTest(std::function<std::uint64_t(std::uint64_t)> hash) { repeatHash_ = std::move(hash); }

    // The step's kernel, the widest this CPU runs unless one is chosen by
    // name (StepKernels::FindKernel); false, changing nothing, when this CPU
    // cannot run it. An empty name goes back to the widest.
    bool ChooseKernel(const std::string &name);
    const StepKernels::KernelInfo &ActiveKernel() const { return step_.Kernel(); }

private:
    static bool BitOf(const Matr &plane, std::int64_t k)
    {
        return (plane[static_cast<std::size_t>(k >> 3)] >> (k & 7)) & 1u;
    }
    static void WriteBit(Matr &plane, std::int64_t k, std::uint8_t value)
    {
        std::uint8_t &byte = plane[static_cast<std::size_t>(k >> 3)];
        const std::uint8_t bit = static_cast<std::uint8_t>(1u << (k & 7));
        if (value == 1)
            byte |= bit;
        else if (value == 0)
            byte &= static_cast<std::uint8_t>(~bit);
    }
    std::uint64_t RepeatHash() const;
    void StepRule();

    friend class TGoToLoop;

    TRule rule_;
    // What the step runs, taken from rule_ when it is set: the count masks,
    // or the whole table when counts alone cannot say the rule.
    std::uint16_t survive_ = ConwaySurvive, birth_ = ConwayBirth;
    bool byTable_ = false;

    TStepEngine step_;
    std::function<std::uint64_t(std::uint64_t)> repeatHash_;
};

} // namespace Life
