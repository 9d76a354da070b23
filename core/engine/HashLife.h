// SPDX-License-Identifier: GPL-3.0-or-later
// HashLife (Gosper's algorithm, as Golly's hlifealgo runs it): the plane as a
// quadtree whose equal squares are one node, found again through a hash
// table, and each node's future memoised in the node, so that a pattern
// that repeats itself in space or time costs what its distinct squares
// cost. A node of level n is a square of 2^n x 2^n cells; its result is the
// centre square of 2^(n-1) advanced 2^min(k, n-2) generations, k the step's
// exponent. Leaves are 8 x 8 squares (level 3) in one 64-bit word; the
// bottom of the recursion turns 16 x 16 into its centre 8 x 8 with a table
// of every 4 x 4 square's centre 2 x 2 a generation on, made from the rule's
// 512 entries, so that counts and Hensel's letters run alike.
//
// The root is a square centred on (0, 0): level L covers -2^(L-1) ..
// 2^(L-1) - 1 in x and y. Positions inside the tree are 128-bit, so a
// pattern at the far corners of the 64-bit plane still has room to step.
//
// Memory: when the nodes pass the limit, the nodes no longer reachable from
// the root (or held by the step under way) are collected; if that leaves too
// little, the step stops and says so, the root as it was. Plain C++ only.
#pragma once

#include "core/engine/HenselRule.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Life {

class THashLife
{
public:
    using NodeId = std::uint32_t;
    __extension__ typedef __int128 Pos;

    THashLife();

    // Rules of the 3 x 3 neighbourhood, without birth on 0 (the caller
    // refuses those). Forgets the memoised results.
    void SetRule(const HenselRule &rule);

    // The node memory above which garbage is collected.
    void SetMemoryLimit(std::uint64_t bytes) { limit_ = bytes; }
    std::uint64_t MemoryLimit() const { return limit_; }
    std::uint64_t AllocatedBytes() const;
    std::uint64_t Collections() const { return collections_; }
    std::size_t LiveNodes() const { return nodes_.size() - freeCount_; }

    void Clear();
    int GetCell(std::int64_t x, std::int64_t y) const;
    void SetCell(std::int64_t x, std::int64_t y, bool alive);
    std::uint64_t Population() const; // saturates at 2^64 - 1
    bool Empty() const;
    // The smallest rectangle holding every live cell, clipped to 64 bits.
    bool Bounds(std::int64_t &left, std::int64_t &top, std::int64_t &right, std::int64_t &bottom) const;

    enum class Outcome { Done, Cancelled, NoMemory };
    // Advances 2^k generations. On Cancelled or NoMemory the root is as it was.
    Outcome StepPow2(int k, const std::function<bool()> &cancelled = {});

    // Pixels for each 2^shift block of the rectangle (see TUniverse::Render).
    void Render(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height, int shift,
                std::vector<std::uint8_t> &pixels) const;
    // Each live cell in the rectangle, rows from the top, left to right.
    void ForEachCell(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height,
                     const std::function<void(std::int64_t, std::int64_t)> &visit) const;
    // Each non-empty 64 x 64 block (aligned on multiples of 64) as 64 rows,
    // bit c of row r the cell (x + c, y + r); blocks beyond 64 bits are left out.
    void ForEachBlock(const std::function<void(std::int64_t x, std::int64_t y, const std::uint64_t *rows)> &visit) const;
    // The blocks given (same form) as the whole tree, built bottom-up.
    struct Block {
        std::int64_t X, Y;                 // multiples of 64
        const std::uint64_t *Rows;         // 64 rows
    };
    void Build(std::vector<Block> blocks);

    // Building a tree from parts (the macrocell reader): an 8 x 8 leaf, bit
    // row * 8 + col; a node of four equal-level nodes; the empty node of a
    // level; the root (centred on (0, 0)).
    NodeId Leaf(std::uint64_t bits);
    NodeId Join(NodeId nw, NodeId ne, NodeId sw, NodeId se);
    NodeId EmptyNode(int level);
    void SetRoot(NodeId root, int level);
    // The whole plane moved one row down (+1) or up (-1): Golly's macrocell
    // root has its top row one lower than this tree's.
    void ShiftRows(int dy);
    NodeId Root() const { return root_; }
    int RootLevel() const { return rootLevel_; }
    // A node's parts, for writers: leaf bits, or the four children.
    bool IsLeaf(NodeId n) const { return nodes_[n].c[2] == LeafMark; }
    std::uint64_t LeafBits(NodeId n) const;
    const NodeId *Children(NodeId n) const { return nodes_[n].c; }
    std::uint64_t NodePopulation(NodeId n) const { return nodes_[n].pop; }

private:
    static constexpr NodeId None = 0xFFFFFFFFu;
    static constexpr NodeId LeafMark = 0xFFFFFFFFu;
    static constexpr NodeId FreeMark = 0xFFFFFFFEu;
    struct Node {
        std::uint64_t pop;   // live cells, saturated
        NodeId c[4];         // nw ne sw se; a leaf: its bits in c[0], c[1], LeafMark in c[2]
        NodeId res;          // memoised result for the current step exponent, or None
        NodeId next;         // hash chain; the free list for a free node
    };
    struct Abort {
        Outcome why;
    };

    NodeId Find(const NodeId c[4], std::uint64_t hash);
    NodeId NewNode(const Node &n, std::uint64_t hash);
    void Rehash(std::size_t buckets);
    NodeId Result(NodeId n, int level);
    NodeId LeafResult(NodeId n);
    NodeId Centre(NodeId n, int level);
    NodeId Push(NodeId n, int level); // the node centred in one of level + 1
    bool BorderEmpty(NodeId n, int level) const;
    void ForgetResults();
    void MaybeCollect();
    void Collect(bool keepResults);
    NodeId SetCellIn(NodeId n, int level, Pos x, Pos y, bool alive);
    void Expand(Pos x, Pos y); // grows the root until it holds (x, y)

    std::vector<Node> nodes_;
    std::vector<NodeId> buckets_;
    std::vector<NodeId> empty_;  // by level, from 3
    std::vector<NodeId> pins_;   // nodes the step under way holds
    NodeId free_ = None;
    std::size_t freeCount_ = 0;
    NodeId root_ = None;
    int rootLevel_ = 3;
    int stepExp_ = -1;           // the exponent the memoised results are for
    std::vector<std::uint8_t> table_; // 4 x 4 square -> centre 2 x 2, one generation on
    std::uint64_t limit_ = std::uint64_t(1) << 30;
    std::uint64_t collections_ = 0;
    std::size_t lastLive_ = 0;
    std::uint64_t polls_ = 0;
    const std::function<bool()> *cancelled_ = nullptr;
};

} // namespace Life
