// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/engine/UnboundedUniverse.h"

#include "core/program/Memory.h"

#include <algorithm>
#include <limits>

namespace Life {

namespace {

// Shorter jumps than this, asked while the cells are in tiles, stay there:
// moving them into the tree costs more than a few single steps.
constexpr std::uint64_t TilesUpTo = 32;

// The tiles' cells as the whole of the tree.
void BuildTree(const TSparseLife &tiles, THashLife &tree)
{
    // Each block's 64 row words are copied end to end into one buffer, so the rows of block i
    // start at word 64 * i.
    std::vector<std::uint64_t> rows;
    std::vector<THashLife::Block> blocks;
    tiles.ForEachBlock([&](std::int64_t x, std::int64_t y, const std::uint64_t *r) {
        rows.insert(rows.end(), r, r + 64);
        // Rows stays null for now, because the buffer can still reallocate as later blocks are
        // appended; the pointers are filled in only after the last insert.
        blocks.push_back({x, y, nullptr});
    });
    for (std::size_t i = 0; i < blocks.size(); ++i)
        blocks[i].Rows = rows.data() + 64 * i;
    tree.Build(std::move(blocks));
}

} // namespace

TUnboundedUniverse::TUnboundedUniverse()
{
    hash_.SetMemoryLimit(DefaultMemoryLimit());
}

UnboundedRuleRefusal TUnboundedUniverse::Refusal(const TRule &rule)
{
    // The family and state count are checked first, so a many-state rule that also births on zero
    // reports NotTwoState.
    if (rule.Family != RuleFamily::LifeLike || rule.States > 2)
        return UnboundedRuleRefusal::NotTwoState;
    if (rule.BirthOnZero())
        return UnboundedRuleRefusal::BirthOnZero;
    return UnboundedRuleRefusal::None;
}

std::string TUnboundedUniverse::DescribeRefusal(UnboundedRuleRefusal refusal, bool english)
{
    switch (refusal) {
    case UnboundedRuleRefusal::None:
        return {};
    case UnboundedRuleRefusal::BirthOnZero:
        return english ? "its dead cells without live neighbours are born, so the empty space around a pattern "
                         "is not empty, and a universe without edges would fill at once"
                       : "в нём рождаются мёртвые клетки без живых соседей, поэтому пустое пространство вокруг "
                         "фигуры не пусто, и вселенная без границ заполнилась бы сразу";
    case UnboundedRuleRefusal::NotTwoState:
        return english ? "a universe without edges runs only rules of two states on the 3 x 3 neighbourhood"
                       : "вселенная без границ выполняет только правила с двумя состояниями на соседстве 3 x 3";
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer.
    return {};
}

bool TUnboundedUniverse::SetRule(const TRule &rule)
{
    // A refused rule leaves the rule, both engines and the cells untouched; an accepted one goes
    // to both engines, so the cells can move between them later under the same table.
    if (Refusal(rule) != UnboundedRuleRefusal::None)
        return false;
    rule_ = rule;
    tiles_.SetRule(rule.Table);
    hash_.SetRule(rule.Table);
    readTree_.reset();
    return true;
}

int TUnboundedUniverse::GetCell(std::int64_t x, std::int64_t y) const
{
    // Only the engine that holds the cells is asked, because the other is kept without a pattern:
    // ToHash clears the tiles and ToTiles leaves the tree without a root.
    return inHash_ ? hash_.GetCell(x, y) : tiles_.GetCell(x, y);
}

void TUnboundedUniverse::SetCell(std::int64_t x, std::int64_t y, int state)
{
    // Any edit makes the reading copy of the tree stale, so it is dropped; every state other than
    // 1 writes a dead cell.
    readTree_.reset();
    if (inHash_)
        hash_.SetCell(x, y, state == 1);
    else
        tiles_.SetCell(x, y, state == 1);
}

void TUnboundedUniverse::Clear()
{
    readTree_.reset();
    tiles_.Clear();
    hash_.Clear();
}

void TUnboundedUniverse::ClearRect(const TCellRect &area)
{
    // The cells are gathered first and cleared afterwards, so SetCell never edits the engine while
    // ForEachCell is still walking it.
    std::vector<std::pair<std::int64_t, std::int64_t>> cells;
    ForEachCell(area, [&](std::int64_t x, std::int64_t y, int) { cells.emplace_back(x, y); });
    for (const auto &[x, y] : cells)
        SetCell(x, y, 0);
}

void TUnboundedUniverse::ForEachCell(const TCellRect &area,
                                     const std::function<void(std::int64_t x, std::int64_t y, int state)> &visit) const
{
    // Each visited cell is reported with state 1, the only live state these two-state rules have.
    const auto live = [&](std::int64_t x, std::int64_t y) { visit(x, y, 1); };
    if (inHash_)
        hash_.ForEachCell(area.X, area.Y, area.Width, area.Height, live);
    else
        tiles_.ForEachCell(area.X, area.Y, area.Width, area.Height, live);
}

std::uint64_t TUnboundedUniverse::Population() const
{
    return inHash_ ? hash_.Population() : tiles_.Population();
}

std::optional<TCellRect> TUnboundedUniverse::BoundingBox() const
{
    std::int64_t l = 0, t = 0, r = 0, b = 0;
    if (!(inHash_ ? hash_.Bounds(l, t, r, b) : tiles_.Bounds(l, t, r, b)))
        return std::nullopt;
    const auto side = [](std::int64_t lo, std::int64_t hi) {
        // The difference is taken unsigned to avoid signed overflow: for l = r = 5 it is 0 and the
        // side is 1, while for l = -2^63 and r = 2^63 - 1 it is 2^64 - 1 and the side saturates at
        // 2^63 - 1.
        const std::uint64_t d = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo);
        return d >= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                   ? std::numeric_limits<std::int64_t>::max()
                   : static_cast<std::int64_t>(d + 1);
    };
    return TCellRect{l, t, side(l, r), side(t, b)};
}

void TUnboundedUniverse::Render(const TCellRect &area, int shift, std::vector<std::uint8_t> &pixels) const
{
    // Below a pixel a cell, the tree draws what its squares hold; the tiles
    // would visit every cell.
    if (inHash_ || shift == 0) {
        if (inHash_)
            hash_.Render(area.X, area.Y, area.Width, area.Height, shift, pixels);
        else
            tiles_.Render(area.X, area.Y, area.Width, area.Height, shift, pixels);
        return;
    }
    // Tiles drawn at a shift above 0 go through a tree built once from them and kept until the
    // next edit or step.
    TreeForReading().Render(area.X, area.Y, area.Width, area.Height, shift, pixels);
}

std::uint64_t TUnboundedUniverse::AllocatedBytes() const
{
    // The reading copy of the tree counts as well while it exists.
    return tiles_.AllocatedBytes() + hash_.AllocatedBytes() + (readTree_ ? readTree_->AllocatedBytes() : 0);
}

std::unique_ptr<TUniverse> TUnboundedUniverse::Clone() const
{
    // The reading copy is not cloned; the clone builds its own when it is first asked.
    auto copy = std::make_unique<TUnboundedUniverse>();
    copy->rule_ = rule_;
    copy->generation_ = generation_;
    copy->algorithm_ = algorithm_;
    copy->inHash_ = inHash_;
    copy->tiles_ = tiles_;
    copy->hash_ = hash_;
    return copy;
}

void TUnboundedUniverse::SetAlgorithm(UnboundedAlgorithm algorithm)
{
    // Auto moves nothing: the cells stay where they are until Step picks an engine.
    algorithm_ = algorithm;
    if (algorithm == UnboundedAlgorithm::HashLife)
        ToHash();
    else if (algorithm == UnboundedAlgorithm::Tiles)
        ToTiles();
}

bool TUnboundedUniverse::SetMemoryLimit(std::uint64_t bytes)
{
    if (bytes > AvailableMemory())
        return false;
    hash_.SetMemoryLimit(bytes);
    return true;
}

std::uint64_t TUnboundedUniverse::DefaultMemoryLimit()
{
    // With 1.5 GiB available, half is 768 MiB, which is below 2^30, so the limit is 768 MiB.
    return std::min<std::uint64_t>(std::uint64_t(1) << 30, AvailableMemory() / 2);
}

void TUnboundedUniverse::ToHash()
{
    if (inHash_)
        return;
    // The tiles are emptied once the tree holds their cells, so only one engine holds the pattern
    // at a time.
    BuildTree(tiles_, hash_);
    tiles_.Clear();
    readTree_.reset();
    inHash_ = true;
}

void TUnboundedUniverse::ToTiles()
{
    if (!inHash_)
        return;
    tiles_.Clear();
    hash_.ForEachBlock([&](std::int64_t x, std::int64_t y, const std::uint64_t *r) { tiles_.AddBlock(x, y, r); });
    // The nodes stay for the next jump; only the root goes.
    hash_.Build({});
    inHash_ = false;
}

THashLife &TUnboundedUniverse::Tree()
{
    // Even under the Tiles algorithm the cells are moved into HashLife here; the next tile step
    // moves them back.
    ToHash();
    return hash_;
}

const THashLife &TUnboundedUniverse::TreeForReading() const
{
    if (inHash_)
        return hash_;
    if (!readTree_) {
        readTree_ = std::make_unique<THashLife>();
        // The limit is unbounded, so collecting garbage never drops nodes of a copy that is still
        // being read.
        readTree_->SetMemoryLimit(std::numeric_limits<std::uint64_t>::max());
        BuildTree(tiles_, *readTree_);
    }
    return *readTree_;
}

TStepResult TUnboundedUniverse::Step(std::uint64_t generations, const TStepPoll &poll)
{
    TStepResult result;
    // Zero generations returns Finished with Done 0, and nothing is dropped or moved.
    if (generations == 0)
        return result;
    readTree_.reset();
    // Under Auto, 1 generation always uses the tiles, 10 generations use the tiles unless the
    // cells are already in the tree, and 100 generations always use the tree; Tiles never uses the
    // tree.
    const bool useHash = algorithm_ == UnboundedAlgorithm::HashLife ||
                         (algorithm_ == UnboundedAlgorithm::Auto && generations > 1 &&
                          (inHash_ || generations > TilesUpTo));
    if (!useHash) {
        ToTiles();
        for (std::uint64_t g = 0; g < generations; ++g) {
            // The poll is checked only on every 64th generation (g = 63, 127, ...), and cancelling
            // is tested before the step, so Done counts only the steps made.
            if (poll.Cancelled && (g & 63) == 63 && poll.Cancelled()) {
                result.End = StepEnd::Cancelled;
                return result;
            }
            const bool changed = tiles_.Step();
            ++generation_;
            ++result.Done;
            if (poll.Progress && (g & 63) == 63)
                poll.Progress(result.Done);
            if (!changed) {
                // Nothing will change again: the rest of the generations
                // are this one.
                generation_ += static_cast<std::int64_t>(generations - result.Done);
                result.Done = generations;
                result.End = tiles_.Empty() ? StepEnd::Died : StepEnd::Static;
                return result;
            }
        }
        // Otherwise End stays Finished, even if the last step left the pattern static.
        if (tiles_.Empty())
            result.End = StepEnd::Died;
        return result;
    }
    ToHash();
    const std::function<bool()> noCancel;
    const std::function<bool()> &cancelled = poll.Cancelled ? poll.Cancelled : noCancel;
    // The largest powers first: the tree grows once to the size the
    // longest part needs.
    for (int k = 63; k >= 0; --k) {
        // For 37 generations the parts are 32, 4 and 1, stepped as powers k = 5, 2 and 0.
        const std::uint64_t part = std::uint64_t(1) << k;
        if (!(generations & part))
            continue;
        const THashLife::NodeId before = hash_.Root();
        const int beforeLevel = hash_.RootLevel();
        const THashLife::Outcome o = hash_.StepPow2(k, cancelled);
        // On failure the parts already done stay counted in Done and in the generation.
        if (o != THashLife::Outcome::Done) {
            result.End = o == THashLife::Outcome::Cancelled ? StepEnd::Cancelled : StepEnd::NoMemory;
            return result;
        }
        generation_ += static_cast<std::int64_t>(part);
        result.Done += part;
        if (poll.Progress)
            poll.Progress(result.Done);
        // A rule with birth on zero is refused, so an empty pattern stays empty, and the remaining
        // parts are counted without being run.
        if (hash_.Empty()) {
            generation_ += static_cast<std::int64_t>(generations - result.Done);
            result.Done = generations;
            result.End = StepEnd::Died;
            return result;
        }
        // Only a single-generation step can end Static: the same root node at the same level is
        // taken to mean the generation equals the one before.
        if (generations == 1 && hash_.Root() == before && hash_.RootLevel() == beforeLevel)
            result.End = StepEnd::Static;
    }
    return result;
}

} // namespace Life
