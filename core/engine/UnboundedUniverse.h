// SPDX-License-Identifier: GPL-3.0-or-later
// The universe without edges: cells anywhere in the 64-bit plane, run by two
// algorithms as Golly runs QuickLife and HashLife. Single generations (Next,
// Run at a speed) go to the sparse tile engine, whose cost follows what
// changes; jumps (go to generation, hyperspeed, the runner's long runs) go
// to HashLife, whose cost follows what repeats. The cells move between the
// two when the request changes, unless the algorithm is chosen. Plain C++ only.
#pragma once

#include "core/engine/HashLife.h"
#include "core/engine/SparseLife.h"
#include "core/engine/Universe.h"

#include <string>

namespace Life {

enum class UnboundedAlgorithm : std::uint8_t {
    Auto,      // steps of one by tiles, jumps by HashLife
    Tiles,     // always the sparse tile engine
    HashLife,  // always HashLife, steps of one included
};

// Why an unbounded universe cannot run a rule.
enum class UnboundedRuleRefusal : std::uint8_t {
    None,
    BirthOnZero,   // a dead cell without live neighbours is born: empty space is not empty
    NotTwoState,   // another family than two-state rules of the 3 x 3 neighbourhood
};

class TUnboundedUniverse final : public TUniverse
{
public:
    TUnboundedUniverse();

    static UnboundedRuleRefusal Refusal(const TRule &rule);
    // As the end of a sentence: "its empty space is not empty: …".
    static std::string DescribeRefusal(UnboundedRuleRefusal refusal, bool english);

    bool Bounded() const override { return false; }
    std::optional<TCellRect> Bounds() const override { return std::nullopt; }
    bool SetRule(const TRule &rule) override;
    const TRule &Rule() const override { return rule_; }
    std::int64_t Generation() const override { return generation_; }
    void SetGeneration(std::int64_t generation) override { generation_ = generation; }
    int GetCell(std::int64_t x, std::int64_t y) const override;
    void SetCell(std::int64_t x, std::int64_t y, int state) override;
    void Clear() override;
    void ForEachCell(const TCellRect &area,
                     const std::function<void(std::int64_t x, std::int64_t y, int state)> &visit) const override;
    std::uint64_t Population() const override;
    // Width and Height saturate at 2^63 - 1 for a pattern spread over the
    // whole plane.
    std::optional<TCellRect> BoundingBox() const override;
    // A step of one, or any number of generations: HashLife takes the
    // number as a sum of powers of two. Progress is reported after each
    // power; cancelling stops within one, the universe at the generations
    // done. Died (no cell left) and Static (a generation equal to the one
    // before) count every generation asked for: nothing changes after them.
    TStepResult Step(std::uint64_t generations, const TStepPoll &poll = {}) override;
    void Render(const TCellRect &area, int shift, std::vector<std::uint8_t> &pixels) const override;
    std::uint64_t AllocatedBytes() const override;
    std::unique_ptr<TUniverse> Clone() const override;

    // The live cells of a rectangle cleared.
    void ClearRect(const TCellRect &area);

    void SetAlgorithm(UnboundedAlgorithm algorithm);
    UnboundedAlgorithm Algorithm() const { return algorithm_; }
    // Where the cells are now.
    bool InHashLife() const { return inHash_; }

    // HashLife's node memory, above which it collects garbage. False,
    // changing nothing, when the machine has less available.
    bool SetMemoryLimit(std::uint64_t bytes);
    std::uint64_t MemoryLimit() const { return hash_.MemoryLimit(); }
    // 1 GiB, or half the memory available when that is less.
    static std::uint64_t DefaultMemoryLimit();
    std::uint64_t Collections() const { return hash_.Collections(); }

    // The tree itself, for the macrocell reader and writer: the cells are
    // moved into HashLife first.
    THashLife &Tree();
    const THashLife &TreeForReading() const;
    bool ChooseKernel(const std::string &name) { return tiles_.ChooseKernel(name); }

private:
    void ToHash();
    void ToTiles();

    TRule rule_;
    std::int64_t generation_ = 1;
    UnboundedAlgorithm algorithm_ = UnboundedAlgorithm::Auto;
    bool inHash_ = false;
    TSparseLife tiles_;
    THashLife hash_;
    mutable std::unique_ptr<THashLife> readTree_;
};

} // namespace Life
