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
// On a torus (wrap) the ring around the field, column -1 and column cols of
// every row and rows -1 and rows, holds copies of the opposite edges, kept up
// to date by the step for the lines it computed; the kernels then read the
// wrapped neighbours as ordinary ones and compute the visible field only.
// The ring stays inside the engine: what it hands out holds the visible
// cells alone. A plane (Golly's bounded grid ":P") is computed the same way
// with a ring that stays dead: nothing lives beyond its edge.
//
// Each field owns one (TLifeField); nothing here is shared between fields.
#pragma once

#include "core/engine/HenselRule.h"
#include "core/engine/KeptPlane.h"
#include "core/engine/Planes.h"
#include "core/engine/StepHensel.h"
#include "core/engine/StepKernel.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Life {

// What lies beyond the visible field: the margin in which cells go on living
// until the border is quiet (the classic field), the opposite edges (a
// torus), or dead cells that never come alive (a plane).
enum class FieldEdges : std::uint8_t { Margin, Torus, Plane };

class TStepEngine {
public:
    TStepEngine();
    // A copy of a field starts with an engine of its own that is built from
    // the copy's CurrentPlane at its first step: copying a field (Identify
    // evolves a copy) does not make the step's buffers of a large field
    // resident, nor copy them. A move takes everything.
    TStepEngine(const TStepEngine &other) : kernel_(other.kernel_) {}
    TStepEngine &operator=(const TStepEngine &other)
    {
        if (this != &other) {
            Invalidate();
            TrackHash(false);
            kernel_ = other.kernel_;
        }
        return *this;
    }
    TStepEngine(TStepEngine &&) noexcept = default;
    TStepEngine &operator=(TStepEngine &&) noexcept = default;

    // What the engine takes in memory at most for a field of cols x rows,
    // wrapped or not, the go-to loop's plane hashes and copy included.
    static std::uint64_t MemoryNeed(std::uint32_t cols, std::uint32_t rows);
    // What it holds now, to check MemoryNeed against.
    std::uint64_t AllocatedBytes() const;

    // The geometry changed and the planes are empty: the buffers go, and
    // the next Sync builds them for the new size.
    void Invalidate();

    // Takes over the field's CurrentPlane (the engine's copy is rebuilt when
    // the geometry or the wrapping differs) and drops a computed generation
    // left uncommitted. On a torus only the visible cells are taken.
    void Sync(const Matr &current, std::uint16_t cols, std::uint16_t rows, std::uint32_t planeBytes, FieldEdges edges);
    // Whether the last Sync found the field's plane written outside the
    // step (or built the engine from a plane with cells).
    bool SyncTookWrites() const { return tookWrites_; }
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
    // The engine's current plane into CurrentPlane, which Sync took last:
    // only the tiles the steps since then may have changed are written, so
    // handing a generation back costs what changed, not the field's size.
    // NextPlane is left as it is, all zero between steps.
    void WriteBack(Matr &current);
    // The current plane's tiles that hold a cell, as the kept plane's
    // blocks (a torus's ring left out).
    void KeepCurrent(TKeptPlane &kept) const;
    // ORs the computed generation into NextPlane (all zero between steps).
    void AddNextTo(Matr &next) const;

    bool CurrentEmpty() const;       // PlaneEmpty
    bool NextEqualsCurrent() const;  // PlanesEqual, after Step

    // A 64-bit hash of the current plane, kept up to date tile by tile while
    // tracking is on (off by default: it costs time on busy fields).
    void TrackHash(bool on);
    std::uint64_t CurrentHash() const { return hash_[cur_]; }
    // Whether the current plane is the kept one: its live tiles compared,
    // the rest known empty, at the cost of the live area.
    bool CurrentEquals(const TKeptPlane &kept) const;
    // Live cells of the current plane, counted over its live tiles.
    std::uint64_t CurrentLiveCells() const;

    // The kernel the step runs: the widest this CPU offers unless another
    // was chosen.
    const StepKernels::KernelInfo &Kernel() const { return *kernel_; }
    void UseKernel(const StepKernels::KernelInfo &kernel) { kernel_ = &kernel; }

private:
    using Bitset = std::vector<std::uint64_t>;

    // Words that start zeroed without being written (calloc): the pages of a
    // large field's buffers are not touched until the step writes them.
    class ZeroedWords {
    public:
        ZeroedWords() = default;
        explicit ZeroedWords(std::size_t n);
        ZeroedWords(const ZeroedWords &other);
        ZeroedWords &operator=(const ZeroedWords &other);
        ZeroedWords(ZeroedWords &&other) noexcept;
        ZeroedWords &operator=(ZeroedWords &&other) noexcept;
        std::uint64_t *data() { return words_.get(); }
        const std::uint64_t *data() const { return words_.get(); }
        std::size_t size() const { return size_; }

    private:
        struct Free {
            void operator()(std::uint64_t *p) const;
        };
        std::unique_ptr<std::uint64_t[], Free> words_;
        std::size_t size_ = 0;
    };

    void Build(std::uint16_t fieldCols, std::uint16_t fieldRows, FieldEdges edges);
    void BuildMasks();
    const std::uint64_t *RegionOf(std::size_t tile) const;
    void CopyOut(std::uint8_t *to, std::size_t n, int b, bool orInto) const;
    void CopyTileOut(std::uint8_t *to, std::size_t n, int b, std::size_t tile) const;
    void MarkLines(std::size_t tile);
    void RefreshRing(int b, bool asEdit);
    void ChooseTiles();
    void RunKernel(std::uint16_t survive, std::uint16_t birth);
    void RunTable();
    void FinishStep();
    void ForceAll();
    void NewRule(std::uint32_t key, bool emptyStaysEmpty);
    void MarkEdit(std::size_t tile);
    void UpdateFlags(int b, std::size_t tile);
    std::uint64_t TileHash(int b, std::size_t tile) const;
    void RehashAll();
    const std::uint64_t *Plane(int b) const;
    std::uint64_t *Plane(int b);
    std::size_t PlaneWords() const { return (planeBytes_ + 7) / 8; }

    const StepKernels::KernelInfo *kernel_;
    bool built_ = false;
    bool bounded_ = false;  // no margin: a torus or a plane, the visible field alone computed
    bool torus_ = false;    // the ring holds copies of the far edges
    std::uint32_t cols_ = 0, rows_ = 0;
    std::size_t planeBytes_ = 0, tiles_ = 0;
    ZeroedWords buf_[2];
    // Per tile the slot of its masks (StepKernels::Job); the masks by slot.
    std::vector<std::uint32_t> slot_;
    std::vector<std::uint64_t> region_, strip_, cleanup_;
    std::vector<std::uint8_t> dirtyLines_;  // torus: lines whose ring bits may be stale
    Bitset ringTiles_;                      // torus: tiles with ring bits or the cells they copy
    int cur_ = 0;
    bool pending_ = false;
    Bitset changed_, newChanged_, force1_, force2_, differs_, active_, all_;
    Bitset live_[2], stripLive_[2], marginLive_[2];
    Bitset stale_;  // tiles the field's CurrentPlane may hold otherwise than the current buffer
    bool tookWrites_ = false;
    std::size_t spanTile0_ = 0, spanTile1_ = 0;
    std::vector<int> reach_;     // tile i depends on tiles i + reach_[k]
    std::ptrdiff_t q_[6] = {};
    unsigned s_[6] = {};
    static constexpr std::uint32_t FreshKey = ~0u;  // buffers just built, computed under no rule
    std::uint32_t ruleKey_ = FreshKey;  // the rule the buffers were computed under
    std::optional<HenselLogic> logic_; // the rule with letters in use, compiled
    std::vector<std::uint64_t> tableOut_;
    std::vector<std::uint32_t> list_, zeroList_;
    bool hashOn_ = false;
    std::vector<std::uint64_t> tileHash_[2];
    std::uint64_t hash_[2] = {0, 0};
};

} // namespace Life
