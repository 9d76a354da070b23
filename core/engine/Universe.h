// SPDX-License-Identifier: GPL-3.0-or-later
// What the window, the view, the files, the editing and the analysis need
// from any universe, as Golly's lifealgo is for its algorithms: cells by
// position, the population and the bounding box, steps, the rule, the
// generation counter, a picture of a rectangle at a scale and the memory it
// takes. The bounded field (the classic field and the bounded universe, plane
// or torus) is one implementation; the unbounded universe, run by a sparse
// tile engine for single steps and by HashLife for jumps, is another.
// Plain C++ only.
//
// Coordinates are 64-bit, x to the right and y down. In a bounded universe
// (0,0) is its top-left visible cell and its margin, where it has one, lies
// at negative coordinates and beyond its width and height; an unbounded
// universe has no edge, and its cells may be anywhere.
#pragma once

#include "core/engine/Rule.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Life {

struct TCellRect {
    std::int64_t X = 0, Y = 0;
    std::int64_t Width = 0, Height = 0;
    bool Empty() const { return Width <= 0 || Height <= 0; }
    bool Contains(std::int64_t x, std::int64_t y) const
    {
        return x >= X && y >= Y && x - X < Width && y - Y < Height;
    }
    bool operator==(const TCellRect &) const = default;
};

// How a long step reaches its caller, as Golly's lifepoll does: progress in
// generations done, and a way to ask it to stop. Either may be empty.
struct TStepPoll {
    std::function<void(std::uint64_t done)> Progress;
    std::function<bool()> Cancelled;
};

enum class StepEnd {
    Finished,   // all generations asked for were made
    Died,       // no live cell was left (never under a rule with birth on 0)
    Static,     // the generation equals the one before it
    Cancelled,  // the poll asked to stop: the universe is at `Done`
    NoMemory,   // the step could not get its memory: the universe is as it was
};

struct TStepResult {
    StepEnd End = StepEnd::Finished;
    std::uint64_t Done = 0;   // generations made and counted
};

class TUniverse {
public:
    virtual ~TUniverse() = default;

    // A bounded universe has a width and a height (the classic field, a
    // bounded universe plane or torus); an unbounded one has neither.
    virtual bool Bounded() const = 0;
    virtual std::optional<TCellRect> Bounds() const = 0;

    // The rule. False, changing nothing, when this universe cannot run it.
    virtual bool SetRule(const TRule &rule) = 0;
    virtual const TRule &Rule() const = 0;

    // The number of the generation shown.
    virtual std::int64_t Generation() const = 0;
    virtual void SetGeneration(std::int64_t generation) = 0;

    // Cells: state 0 is dead, 1 alive, 2.. the further states of a
    // multi-state rule. Outside a bounded universe every cell reads 0 and
    // writes are ignored.
    virtual int GetCell(std::int64_t x, std::int64_t y) const = 0;
    virtual void SetCell(std::int64_t x, std::int64_t y, int state) = 0;
    virtual void Clear() = 0;
    // Each cell of state > 0 in `area`, in rows from the top, left to right.
    virtual void ForEachCell(const TCellRect &area,
                             const std::function<void(std::int64_t x, std::int64_t y, int state)> &visit) const = 0;

    // Live cells (state 1) and the smallest rectangle holding every cell of
    // state > 0; none when the universe is empty.
    virtual std::uint64_t Population() const = 0;
    virtual std::optional<TCellRect> BoundingBox() const = 0;

    // Up to `generations` generations, counted in Generation().
    virtual TStepResult Step(std::uint64_t generations, const TStepPoll &poll = {}) = 0;

    // A picture of `area` with a pixel for each 2^shift x 2^shift block of
    // cells (shift 0: a pixel a cell), area.Width >> shift pixels a row:
    // each byte the highest state in its block, 0 where the block is empty.
    virtual void Render(const TCellRect &area, int shift, std::vector<std::uint8_t> &pixels) const = 0;

    // What the universe holds in memory now.
    virtual std::uint64_t AllocatedBytes() const = 0;

    virtual std::unique_ptr<TUniverse> Clone() const = 0;
};

} // namespace Life
