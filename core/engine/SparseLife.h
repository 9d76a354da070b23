// SPDX-License-Identifier: GPL-3.0-or-later
// The unbounded plane for steps of one generation: 64 x 64 tiles in a hash
// map, made where cells may be born and dropped where none can, each stepped
// by the field's own word-parallel kernels (StepKernel for counts alone,
// HenselWords for Hensel's letters). A tile is kept in the kernels' plane
// layout with lines of 128 bits: its 64 cells, then a word whose first and
// last bits carry the neighbouring tiles' cells, one line above and one
// below, so that a tile is a small plane of its own, refreshed from its
// neighbours before it steps.
//
// As on the bounded field, only what may change is computed: a band of 8
// rows of a tile steps when one of its rows, a row next to them or the cells
// of a neighbouring tile next to them changed the generation before. Cells whose
// neighbourhood did not change will not change. Plain C++ only.
#pragma once

#include "core/engine/HenselRule.h"
#include "core/engine/StepHensel.h"
#include "core/engine/StepKernel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Life {

class TSparseLife
{
public:
    TSparseLife();
    ~TSparseLife();
    TSparseLife(const TSparseLife &other);
    TSparseLife &operator=(const TSparseLife &other);

    void SetRule(const HenselRule &rule);
    bool ChooseKernel(const std::string &name);

    void Clear();
    int GetCell(std::int64_t x, std::int64_t y) const;
    void SetCell(std::int64_t x, std::int64_t y, bool alive);
    std::uint64_t Population() const;
    bool Empty() const;
    bool Bounds(std::int64_t &left, std::int64_t &top, std::int64_t &right, std::int64_t &bottom) const;

    // One generation; false when no cell changed.
    bool Step();

    void Render(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height, int shift,
                std::vector<std::uint8_t> &pixels) const;
    void ForEachCell(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height,
                     const std::function<void(std::int64_t, std::int64_t)> &visit) const;
    // The non-empty tiles as 64 rows each (bit c of row r: cell (x + c, y + r)).
    void ForEachBlock(const std::function<void(std::int64_t x, std::int64_t y, const std::uint64_t *rows)> &visit) const;
    // Adds a block's live cells (ORed into what is there).
    void AddBlock(std::int64_t x, std::int64_t y, const std::uint64_t *rows);

    std::uint64_t AllocatedBytes() const;
    std::size_t Tiles() const { return tiles_.size(); }

private:
    struct Tile;
    struct Key {
        std::int64_t x, y;
        bool operator==(const Key &) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key &k) const
        {
            return static_cast<std::size_t>((static_cast<std::uint64_t>(k.x) * 0x9E3779B97F4A7C15ull) ^
                                            (static_cast<std::uint64_t>(k.y) * 0xC2B2AE3D27D4EB4Full + (k.x >> 32)));
        }
    };

    Tile *Find(std::int64_t tx, std::int64_t ty) const;
    Tile *Make(std::int64_t tx, std::int64_t ty);
    void Drop(Tile *t);
    void Touch(Tile *t, std::uint64_t rows); // these rows changed: they and what borders them step next
    void Refresh(Tile *t) const;  // its border from the neighbours
    void Compute(Tile *t);          // the bands of t->need

    std::unordered_map<Key, std::unique_ptr<Tile>, KeyHash> tiles_;
    std::vector<Tile *> dirty_;   // changed since the last step (edits, or that step)
    std::vector<Tile *> active_;  // the tiles the step under way looks at
    std::uint64_t stamp_ = 1;
    HenselRule rule_;
    bool totalistic_ = true;
    std::uint16_t survive_ = 0, birth_ = 0;
    std::unique_ptr<HenselLogic> logic_;
    const StepKernels::KernelInfo *kernel_ = nullptr;
    std::vector<std::uint64_t> tableOut_;
};

} // namespace Life
