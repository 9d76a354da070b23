// SPDX-License-Identifier: GPL-3.0-or-later
// A bounded field of cells with up to 256 states, a byte a cell: the field
// for the rules two bit planes cannot hold (Generations, Larger than Life)
// and for Life-like rules on the von Neumann and hexagonal neighbourhoods.
// It has the classic field's three geometries: the visible cells with the
// invisible margin around them in which cells go on living until the margin
// is cleaned up (the same rows and columns as TLifeField's), a torus, or a
// plane with dead cells beyond its edge (Golly's ":P"). Plain C++ only.
//
// Coordinates are those of the universe interface: (0,0) is the top-left
// visible cell; the margin lies at negative coordinates and beyond the width
// and height.
#pragma once

#include "core/engine/GoToGeneration.h"
#include "core/engine/RunGeneration.h"
#include "core/engine/Universe.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace Life {

// Whether any byte of the word is 1 (a live cell among eight): a zero byte
// of w ^ 0x01.. shows it.
inline bool AnyByteIsOne(std::uint64_t w)
{
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    const std::uint64_t x = w ^ ones;
    return ((x - ones) & ~x & (ones << 7)) != 0;
}

enum class FieldEdge : std::uint8_t {
    Margin,  // the classic field: 4 cells left and above, 8 right and below
    Torus,   // opposite edges are neighbours
    Plane,   // dead cells beyond the edge, no margin
};

class TStateField : public TUniverse {
public:
    TStateField(std::uint32_t cols, std::uint32_t rows, FieldEdge edge, const TRule &rule = TRule::Conway());

    std::uint32_t Cols() const { return cols_; }
    std::uint32_t Rows() const { return rows_; }
    FieldEdge Edge() const { return edge_; }
    // The cells a generation computes: the visible field and its margin.
    TCellRect Region() const { return {originX_, originY_, width_, height_}; }

    // TUniverse
    bool Bounded() const override { return true; }
    std::optional<TCellRect> Bounds() const override { return TCellRect{0, 0, cols_, rows_}; }
    // Any rule of the three families; a rule of fewer states than cells hold
    // turns the states it lacks to 0.
    bool SetRule(const TRule &rule) override;
    const TRule &Rule() const override { return rule_; }
    std::int64_t Generation() const override { return generation_; }
    void SetGeneration(std::int64_t generation) override { generation_ = generation; }
    // Outside the region a cell reads 0 and writes are ignored; so are
    // states the rule does not have.
    int GetCell(std::int64_t x, std::int64_t y) const override;
    void SetCell(std::int64_t x, std::int64_t y, int state) override;
    void Clear() override;
    void ForEachCell(const TCellRect &area,
                     const std::function<void(std::int64_t x, std::int64_t y, int state)> &visit) const override;
    std::uint64_t Population() const override { return StateCounts()[1]; }
    std::optional<TCellRect> BoundingBox() const override;
    // The go-to loop's order (RunGenerations): Died and Static end it early.
    TStepResult Step(std::uint64_t generations, const TStepPoll &poll = {}) override;
    void Render(const TCellRect &area, int shift, std::vector<std::uint8_t> &pixels) const override;
    std::uint64_t AllocatedBytes() const override;
    std::unique_ptr<TUniverse> Clone() const override { return std::make_unique<TStateField>(*this); }

    // The cells of each state in the region, index = state (256 entries).
    std::array<std::uint64_t, 256> StateCounts() const;

    // The classic field's generation, in the same orders and with the same
    // ends (RunGeneration.h): a committed generation advances Generation().
    // Died comes only where nothing can be born from empty space.
    GenerationEnd RunGeneration(GenerationOrder order);
    // Up to m generations, as TLifeField::RunGenerations: Generation() is
    // left alone.
    GoToResult RunGenerations(std::uint32_t m, const TGoToPoll &poll = {});

    // The pieces, for the tests and the benchmarks.
    bool Empty() const;
    // Under the margin geometry: once no cell lives in the edge strip, the
    // margin's cells are dropped, as TLifeField::DropOffFieldCells does.
    void DropOff();
    // Computes the next generation beside the current one; Commit makes it
    // current, NextEqualsCurrent compares the two.
    void ComputeNext();
    bool NextEqualsCurrent() const;
    void Commit();

    // The cells as bytes, row by row over the region (Region().Width a row):
    // what Identify hashes.
    void CopyRegion(std::vector<std::uint8_t> &out) const;

private:
    // n cells of a row from column x0 on, at least one of them above 0.
    struct Row {
        const std::uint8_t *cells;
        std::int64_t x0, n;
    };

    struct Box {
        std::int64_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive, region coordinates
        bool Empty() const { return x1 < x0 || y1 < y0; }
        // Grows to hold cells first..last of row y, rows coming in order.
        void AddRow(std::int64_t first, std::int64_t y, std::int64_t last)
        {
            if (Empty()) {
                *this = {first, y, last, y};
                return;
            }
            x0 = std::min(x0, first);
            x1 = std::max(x1, last);
            y1 = y;
        }
        void AddRow(const Row &row, std::int64_t y)
        {
            // Eight cells at a time over the empty ends of a sparse row.
            std::int64_t first = 0, last = row.n - 1;
            for (std::uint64_t w = 0; first + 8 <= row.n; first += 8) {
                std::memcpy(&w, row.cells + first, 8);
                if (w)
                    break;
            }
            while (!row.cells[first])
                ++first;
            for (std::uint64_t w = 0; last - 7 > first; last -= 8) {
                std::memcpy(&w, row.cells + last - 7, 8);
                if (w)
                    break;
            }
            while (!row.cells[last])
                --last;
            AddRow(row.x0 + first, y, row.x0 + last);
        }
    };

    std::size_t At(std::int64_t rx, std::int64_t ry) const
    {
        return static_cast<std::size_t>((ry + 1) * stride_ + rx + 1);
    }
    bool BornFromNothing() const;
    bool Dead() const { return Empty() && !BornFromNothing(); }
    void StepTable();
    void StepLargerThanLife();
    void WrapPadding();
    // The box of the cells of cur_ above 0 (liveOnly: of state 1) within `within`.
    Box ScanBox(const Box &within, bool liveOnly) const;
    Box WholeRegion() const { return {0, 0, width_ - 1, height_ - 1}; }
    Box Grown(const Box &box, std::int64_t by) const;
    void ClearBox(std::vector<std::uint8_t> &cells, const Box &box);

    std::int64_t cols_, rows_;
    FieldEdge edge_;
    TRule rule_;
    std::int64_t generation_ = 0;
    std::int64_t originX_ = 0, originY_ = 0, width_ = 0, height_ = 0;
    std::int64_t stride_ = 0;
    // width_ x height_ cells with a ring of one dead cell around them (the
    // torus fills it from the opposite edges before a step).
    std::vector<std::uint8_t> cur_, next_;
    // Boxes that hold every cell above 0: of cur_, of the generation in
    // next_, and of whatever next_ holds from before (cleared before it is
    // written again).
    Box curBox_, nextBox_, staleBox_;
    // The next state from the state and whether the rule keeps or makes a
    // live cell: index state * 2 + that bit.
    std::array<std::uint8_t, 512> decay_{};
    // The 3 x 3 rules' table, the own-rules choice applied.
    std::array<std::uint8_t, 512> table_{};
    std::vector<std::uint32_t> sums_;  // Larger than Life: the summed-area table of live cells
};

} // namespace Life
