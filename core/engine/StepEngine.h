// SPDX-License-Identifier: GPL-3.0-or-later
// The generation step behind a field's ComputeNextPlane and
// CommitGeneration, and the batch form that loops of many generations use.
//
// The step engine keeps its own word-aligned copy of the two planes, cut
// into tiles. A generation computes only the tiles whose neighbourhood
// changed since the generation before last; any other tile already holds its
// next state in the buffer it is computed into (the two buffers alternate,
// so a still life and a period-2 oscillator cost nothing). Writes to
// CurrentPlane made outside the step are found by comparing it with the
// engine's copy when the next step begins (Sync), so no caller can leave the
// engine stale.
//
// Each field owns one (TLifeField); nothing here is shared between fields.
#pragma once

#include "core/engine/HenselRule.h"
#include "core/engine/Planes.h"
#include "core/engine/StepHensel.h"
#include "core/engine/StepKernel.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace Life {

class TStepEngine {
public:
    TStepEngine();

    // What the engine takes in memory for a plane of planeBytes, once built.
    static std::uint64_t MemoryNeed(std::uint64_t planeBytes);

    // The geometry changed and the planes are empty: the buffers go, and
    // the next Sync builds them for the new size.
    void Invalidate();

    // Takes over the field's CurrentPlane (the engine's copy is rebuilt when
    // the geometry differs) and drops a computed generation left uncommitted.
    void Sync(const Matr &current, std::uint16_t cols, std::uint16_t rows, std::uint32_t planeBytes);
    // Computes the next generation into the other buffer. The rule as the
    // field holds it; in Conway mode count 0 is taken out of both sets.
    void Step(std::uint16_t survive, std::uint16_t birth, bool ownRules);
    // The same for a rule with letters, on the same tiles and activity
    // marks; in Conway mode a cell without a live neighbour is not computed
    // (it stays dead). A table that turns out totalistic takes the kernels.
    void Step(const HenselRule &rule, bool ownRules);
    // The computed generation becomes the current one.
    void Commit();
    // A computed generation left uncommitted: the tile marks describe the
    // buffer it went into, so every tile is computed again.
    void DiscardNext();
    // DropOffFieldCells on the engine's copy.
    void DropOff();
    // The engine's current plane into CurrentPlane; NextPlane left all zero.
    void WriteBack(Matr &current, Matr &next);
    // ORs the computed generation into NextPlane (all zero between steps).
    void AddNextTo(Matr &next) const;

    bool CurrentEmpty() const;       // PlaneEmpty
    bool NextEqualsCurrent() const;  // PlanesEqual, after Step

    // A 64-bit hash of the current plane, kept up to date tile by tile while
    // tracking is on (off by default: it costs time on busy fields).
    void TrackHash(bool on);
    std::uint64_t CurrentHash() const { return hash_[cur_]; }
    std::vector<std::uint64_t> CurrentWords() const;
    bool CurrentEquals(const std::vector<std::uint64_t> &words) const;
    std::uint64_t CurrentLiveCells() const;

    // The kernel the step runs: the widest this CPU offers unless another
    // was chosen.
    const StepKernels::KernelInfo &Kernel() const { return *kernel_; }
    void UseKernel(const StepKernels::KernelInfo &kernel) { kernel_ = &kernel; }

private:
    using Bitset = std::vector<std::uint64_t>;

    void Build(std::uint16_t fieldCols, std::uint16_t fieldRows);
    void ChooseTiles();
    void RunKernel(std::uint16_t survive, std::uint16_t birth);
    void RunTable();
    void FinishStep();
    void ForceAll();
    void MarkEdit(std::size_t tile);
    void UpdateFlags(int b, std::size_t tile);
    std::uint64_t TileHash(int b, std::size_t tile) const;
    void RehashAll();
    const std::uint64_t *Plane(int b) const;
    std::uint64_t *Plane(int b);
    std::size_t PlaneWords() const { return (planeBytes_ + 7) / 8; }

    const StepKernels::KernelInfo *kernel_;
    bool built_ = false;
    std::uint32_t cols_ = 0, rows_ = 0;
    std::size_t planeBytes_ = 0, tiles_ = 0;
    std::vector<std::uint64_t> buf_[2], region_, strip_, cleanup_;
    int cur_ = 0;
    bool pending_ = false;
    Bitset changed_, newChanged_, force1_, force2_, differs_, active_, all_;
    Bitset live_[2], stripLive_[2], marginLive_[2];
    std::size_t spanTile0_ = 0, spanTile1_ = 0;
    std::vector<int> reach_;     // tile i depends on tiles i + reach_[k]
    std::ptrdiff_t q_[6] = {};
    unsigned s_[6] = {};
    std::uint32_t ruleKey_ = ~0u;    // the rule the buffers were computed under
    std::optional<HenselLogic> logic_; // the rule with letters in use, compiled
    std::vector<std::uint64_t> tableOut_;
    std::vector<std::uint32_t> list_, zeroList_;
    bool hashOn_ = false;
    std::vector<std::uint64_t> tileHash_[2];
    std::uint64_t hash_[2] = {0, 0};
};

} // namespace Life
