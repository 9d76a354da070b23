// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/engine/HashLife.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <unordered_map>

namespace Life {

namespace {

// Scrambles all 64 bits so that the low bits, which pick the bucket, depend on every input bit.
std::uint64_t Mix(std::uint64_t h)
{
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    return h;
}

std::uint64_t HashOf(const std::uint32_t c[4])
{
    // Combines the four 32-bit child ids into one hash for an inner node. Leaves are hashed with
    // Mix of their 64 cell bits instead, both here and in Rehash, and the two must agree or Find
    // would miss existing nodes.
    return Mix((std::uint64_t(c[0]) | std::uint64_t(c[1]) << 32) * 0x9E3779B97F4A7C15ull ^
               (std::uint64_t(c[2]) | std::uint64_t(c[3]) << 32));
}

std::uint64_t AddSat(std::uint64_t a, std::uint64_t b)
{
    // An unsigned sum smaller than an operand has wrapped, so the result stops at the maximum
    // instead. This keeps the populations of very large trees from wrapping to small values.
    const std::uint64_t s = a + b;
    return s < a ? std::numeric_limits<std::uint64_t>::max() : s;
}

constexpr THashLife::Pos One = 1;
// These bounds are used to clip tree coordinates when they are handed back as int64.
constexpr THashLife::Pos Int64Min = std::numeric_limits<std::int64_t>::min();
constexpr THashLife::Pos Int64Max = std::numeric_limits<std::int64_t>::max();

// f(child, x, y) for the four children of a square of side 2h at (x, y).
template <class P, class F>
void Quadrants(const std::uint32_t *c, P x, P y, P h, F &&f)
{
    // The quadrant order NW, NE, SW, SE matches the order of a node's children c[0..3].
    f(c[0], x, y);
    f(c[1], x + h, y);
    f(c[2], x, y + h);
    f(c[3], x + h, y + h);
}

// Leaf rows: row r of an 8 x 8 leaf is byte r.
inline unsigned LeafRow(std::uint64_t bits, int r) { return static_cast<unsigned>(bits >> (8 * r)) & 0xFFu; }

} // namespace

THashLife::THashLife()
{
    // The two masks are the same bit sets as ConwaySurvive and ConwayBirth.
    SetRule(HenselRule::Totalistic(0b1100, 0b1000));
    Rehash(1 << 10);
    Clear();
}

void THashLife::SetRule(const HenselRule &rule)
{
    // Every 4 x 4 square (bit r * 4 + c) gives the next state of its four
    // inner cells (bit (r - 1) * 2 + c - 1).
    table_.assign(1 << 16, 0);
    // For each 4 x 4 square there are four inner cells at (1..2, 1..2). Each one's 3 x 3
    // neighbourhood is three bits from each of rows r - 1, r and r + 1, starting at column c - 1.
    for (unsigned sq = 0; sq < (1u << 16); ++sq) {
        std::uint8_t out = 0;
        for (int r = 1; r <= 2; ++r)
            for (int c = 1; c <= 2; ++c) {
                // The 3 x 3 around (r, c), three bits a row, as HenselRule numbers them.
                const unsigned index = ((sq >> ((r - 1) * 4 + c - 1)) & 7u) | ((sq >> (r * 4 + c - 1)) & 7u) << 3 |
                                       ((sq >> ((r + 1) * 4 + c - 1)) & 7u) << 6;
                if (rule.Next(index))
                    out |= static_cast<std::uint8_t>(1u << ((r - 1) * 2 + c - 1));
            }
        table_[sq] = out;
    }
    // Memoised results were computed under the old rule, so they must all be dropped.
    ForgetResults();
}

std::uint64_t THashLife::AllocatedBytes() const
{
    return nodes_.capacity() * sizeof(Node) + buckets_.capacity() * sizeof(NodeId) + table_.capacity() +
           pins_.capacity() * sizeof(NodeId);
}

void THashLife::Rehash(std::size_t count)
{
    // The bucket count must be a power of two, because a hash is reduced with `& (count - 1)`.
    buckets_.assign(count, None);
    for (NodeId i = 0; i < nodes_.size(); ++i) {
        Node &n = nodes_[i];
        // A freed node keeps the free list in `next`, so it must not be chained into a bucket.
        if (n.c[2] == FreeMark)
            continue;
        const std::uint64_t h = n.c[2] == LeafMark ? Mix(n.c[0] | std::uint64_t(n.c[1]) << 32) : HashOf(n.c);
        NodeId &b = buckets_[h & (count - 1)];
        n.next = b;
        b = i;
    }
}

THashLife::NodeId THashLife::Find(const NodeId c[4], std::uint64_t hash)
{
    for (NodeId i = buckets_[hash & (buckets_.size() - 1)]; i != None; i = nodes_[i].next) {
        const Node &n = nodes_[i];
        if (n.c[0] == c[0] && n.c[1] == c[1] && n.c[2] == c[2] && n.c[3] == c[3])
            return i;
    }
    return None;
}

// Every node is unique by its four children, so the table hash-conses nodes and equal squares
// share a node.
THashLife::NodeId THashLife::NewNode(const Node &node, std::uint64_t hash)
{
    NodeId id;
    // A node freed by Collect is reused before the vector grows.
    if (free_ != None) {
        id = free_;
        free_ = nodes_[id].next;
        --freeCount_;
        nodes_[id] = node;
    } else {
        // Ids at and above FreeMark - 1 cannot be used, so running out of ids aborts the operation
        // with NoMemory.
        if (nodes_.size() >= FreeMark - 1)
            throw Abort{Outcome::NoMemory};
        id = static_cast<NodeId>(nodes_.size());
        nodes_.push_back(node);
    }
    // Once live nodes outnumber buckets, the table doubles. Rehash then chains every live node,
    // the new one included, since it is already stored and no longer marked as free.
    if (LiveNodes() > buckets_.size()) {
        Rehash(buckets_.size() * 2);
        return id; // Rehash chained it
    }
    NodeId &b = buckets_[hash & (buckets_.size() - 1)];
    nodes_[id].next = b;
    b = id;
    return id;
}

THashLife::NodeId THashLife::Leaf(std::uint64_t bits)
{
    // A leaf is an 8 x 8 square: its 64 bits are split over c[0] and c[1], and c[2] = LeafMark
    // tells it apart from an inner node.
    const NodeId c[4] = {static_cast<NodeId>(bits), static_cast<NodeId>(bits >> 32), LeafMark, 0};
    const std::uint64_t h = Mix(bits);
    const NodeId found = Find(c, h);
    if (found != None)
        return found;
    Node n{static_cast<std::uint64_t>(std::popcount(bits)), {c[0], c[1], c[2], c[3]}, None, None};
    return NewNode(n, h);
}

THashLife::NodeId THashLife::Join(NodeId nw, NodeId ne, NodeId sw, NodeId se)
{
    // Joining the same four children returns the same node, which is what lets one memoised result
    // serve every copy of a square.
    const NodeId c[4] = {nw, ne, sw, se};
    const std::uint64_t h = HashOf(c);
    const NodeId found = Find(c, h);
    if (found != None)
        return found;
    Node n{AddSat(AddSat(nodes_[nw].pop, nodes_[ne].pop), AddSat(nodes_[sw].pop, nodes_[se].pop)),
           {nw, ne, sw, se},
           None,
           None};
    return NewNode(n, h);
}

std::uint64_t THashLife::LeafBits(NodeId n) const
{
    return nodes_[n].c[0] | std::uint64_t(nodes_[n].c[1]) << 32;
}

THashLife::NodeId THashLife::EmptyNode(int level)
{
    // Empty nodes are built lazily, level by level: level 3 is the empty leaf, and each level
    // above joins four copies of the one below. empty_[level - 3] holds level `level`.
    while (static_cast<int>(empty_.size()) <= level - 3) {
        if (empty_.empty()) {
            empty_.push_back(Leaf(0));
        } else {
            const NodeId e = empty_.back();
            empty_.push_back(Join(e, e, e, e));
        }
    }
    return empty_[static_cast<std::size_t>(level - 3)];
}

void THashLife::Clear()
{
    // Everything is dropped, memoised results included. stepExp_ = -1 makes the next StepPow2
    // start with no results, and the root becomes an empty 64 x 64 square.
    nodes_.clear();
    free_ = None;
    freeCount_ = 0;
    empty_.clear();
    pins_.clear();
    Rehash(1 << 10);
    stepExp_ = -1;
    rootLevel_ = 6;
    root_ = EmptyNode(6);
}

void THashLife::SetRoot(NodeId root, int level)
{
    root_ = root;
    rootLevel_ = level;
    // Small trees grow to a block of level 6, so that other code may take the root to be at least
    // a 64 x 64 block.
    while (rootLevel_ < 6) { // small trees grow to a block, centred
        root_ = Push(root_, rootLevel_);
        ++rootLevel_;
    }
}

bool THashLife::Empty() const { return nodes_[root_].pop == 0; }
std::uint64_t THashLife::Population() const { return nodes_[root_].pop; }

// ---------------------------------------------------------------- cells

int THashLife::GetCell(std::int64_t x64, std::int64_t y64) const
{
    // The root is centred on the origin: a level-L root covers -2^(L-1) .. 2^(L-1) - 1 on each
    // axis. At level 6, cell (-32, -32) is tree cell (0, 0).
    const Pos half = One << (rootLevel_ - 1);
    Pos x = Pos(x64) + half, y = Pos(y64) + half;
    if (x < 0 || y < 0 || x >= 2 * half || y >= 2 * half)
        return 0;
    NodeId n = root_;
    for (int level = rootLevel_; level > 3; --level) {
        // An empty subtree answers at once, without descending to its leaf.
        if (nodes_[n].pop == 0)
            return 0;
        const Pos h = One << (level - 1);
        const int q = (y >= h ? 2 : 0) + (x >= h ? 1 : 0);
        if (x >= h)
            x -= h;
        if (y >= h)
            y -= h;
        n = nodes_[n].c[q];
    }
    // A leaf's cell (x, y) is bit y * 8 + x.
    return static_cast<int>((LeafBits(n) >> (int(y) * 8 + int(x))) & 1u);
}

THashLife::NodeId THashLife::Push(NodeId n, int level)
{
    // Level >= 4: each quadrant goes to the inner corner of a new quadrant.
    const NodeId e = EmptyNode(level - 1);
    // A leaf is split into its four 4 x 4 quarters, each placed at the inner corner of a new leaf.
    // Rows 0..3 of the NW quarter become rows 4..7 of the new NW leaf, with its columns 0..3 moved
    // to 4..7.
    if (level == 3) {
        const std::uint64_t b = LeafBits(n);
        std::uint64_t q[4] = {};
        for (int r = 0; r < 8; ++r) {
            const std::uint64_t row = LeafRow(b, r);
            const int quad = r < 4 ? 0 : 2;
            const int rr = r < 4 ? r + 4 : r - 4;
            q[quad] |= ((row & 0x0F) << 4) << (8 * rr);
            q[quad + 1] |= (row >> 4) << (8 * rr);
        }
        return Join(Leaf(q[0]), Leaf(q[1]), Leaf(q[2]), Leaf(q[3]));
    }
    const Node c = nodes_[n];
    // Each old quadrant becomes the inner corner of a new quadrant that is otherwise empty, so the
    // node keeps its cells centred while its side doubles.
    const NodeId nw = Join(e, e, e, c.c[0]);
    const NodeId ne = Join(e, e, c.c[1], e);
    const NodeId sw = Join(e, c.c[2], e, e);
    const NodeId se = Join(c.c[3], e, e, e);
    return Join(nw, ne, sw, se);
}

void THashLife::Expand(Pos x, Pos y)
{
    for (;;) {
        const Pos half = One << (rootLevel_ - 1);
        // Grows the root until (x, y) lies in -half .. half - 1. Each Push doubles the side and
        // keeps the origin fixed.
        if (x >= -half && y >= -half && x < half && y < half)
            return;
        root_ = Push(root_, rootLevel_);
        ++rootLevel_;
    }
}

// Rebuilds only the nodes on the path to the cell, sharing every other subtree, and returns the
// new node without changing the old one.
THashLife::NodeId THashLife::SetCellIn(NodeId n, int level, Pos x, Pos y, bool alive)
{
    if (level == 3) {
        const std::uint64_t bit = std::uint64_t(1) << (int(y) * 8 + int(x));
        const std::uint64_t b = LeafBits(n);
        return Leaf(alive ? b | bit : b & ~bit);
    }
    const Pos h = One << (level - 1);
    const int q = (y >= h ? 2 : 0) + (x >= h ? 1 : 0);
    NodeId c[4] = {nodes_[n].c[0], nodes_[n].c[1], nodes_[n].c[2], nodes_[n].c[3]};
    c[q] = SetCellIn(c[q], level - 1, x >= h ? x - h : x, y >= h ? y - h : y, alive);
    return Join(c[0], c[1], c[2], c[3]);
}

void THashLife::SetCell(std::int64_t x, std::int64_t y, bool alive)
{
    // Clearing a cell that is already dead returns early, so it neither grows the tree nor adds
    // nodes.
    if (!alive && !GetCell(x, y))
        return;
    Expand(x, y);
    const Pos half = One << (rootLevel_ - 1);
    // No node needs pinning here: only the root and the empty nodes must survive a collection.
    pins_.clear();
    try {
        // root_ is assigned only after SetCellIn returns, so an Abort leaves the tree as it was.
        root_ = SetCellIn(root_, rootLevel_, Pos(x) + half, Pos(y) + half, alive);
    } catch (const Abort &) {
        // Only an exhausted node index gets here; the cell is left as it was.
    }
    // Memory is reclaimed only when it is over the limit and the live nodes have more than doubled
    // since the last collection, so repeated edits don't collect every time.
    if (LiveNodes() * sizeof(Node) > limit_ && LiveNodes() > 2 * lastLive_)
        Collect(true);
}

bool THashLife::Bounds(std::int64_t &left, std::int64_t &top, std::int64_t &right, std::int64_t &bottom) const
{
    if (Empty())
        return false;
    // Each side by a descent that tries the nearer half first.
    const auto edge = [&](auto &self, NodeId n, int level, bool vertical, bool low) -> Pos {
        if (level == 3) {
            const std::uint64_t b = LeafBits(n);
            Pos best = -1;
            for (int i = 0; i < 8; ++i) {
                const int k = low ? i : 7 - i;
                // The mask takes bit k of every row byte, so it tests column k.
                const bool any = vertical ? LeafRow(b, k) != 0 : ((b >> k) & 0x0101010101010101ull) != 0;
                if (any) {
                    best = k;
                    break;
                }
            }
            return best;
        }
        const Pos h = One << (level - 1);
        const NodeId *c = nodes_[n].c;
        // The two quadrants of the near half, then those of the far half.
        const int halves[2][2] = {{vertical ? (low ? 0 : 2) : (low ? 0 : 1), vertical ? (low ? 1 : 3) : (low ? 2 : 3)},
                                  {vertical ? (low ? 2 : 0) : (low ? 1 : 0), vertical ? (low ? 3 : 1) : (low ? 3 : 2)}};
        for (int far = 0; far < 2; ++far) {
            Pos best = -1;
            for (int q : halves[far]) {
                if (nodes_[c[q]].pop == 0)
                    continue;
                const Pos e = self(self, c[q], level - 1, vertical, low);
                if (best < 0 || (low ? e < best : e > best))
                    best = e;
            }
            if (best >= 0)
                return best + ((far != 0) == low ? h : 0);
        }
        return Pos(-1);
    };
    const Pos half = One << (rootLevel_ - 1);
    // Positions are shifted back by half to origin-centred coordinates and clamped to fit int64.
    const auto clip = [](Pos v) { return static_cast<std::int64_t>(std::clamp(v, Int64Min, Int64Max)); };
    left = clip(edge(edge, root_, rootLevel_, false, true) - half);
    right = clip(edge(edge, root_, rootLevel_, false, false) - half);
    top = clip(edge(edge, root_, rootLevel_, true, true) - half);
    bottom = clip(edge(edge, root_, rootLevel_, true, false) - half);
    return true;
}

void THashLife::ShiftRows(int dy)
{
    // Growing once puts an empty border around the pattern, so no live row is pushed out of the
    // tree.
    root_ = Push(root_, rootLevel_);
    ++rootLevel_;
    // Down: a square from the one above it (its last row) and itself. Up:
    // a square from itself and the one below it (its first row).
    std::unordered_map<std::uint64_t, NodeId> memo;
    const auto shift = [&](auto &self, NodeId upper, NodeId lower, int level) -> NodeId {
        const std::uint64_t key = std::uint64_t(upper) << 32 | lower;
        if (const auto it = memo.find(key); it != memo.end())
            return it->second;
        NodeId r;
        if (level == 3) {
            // Moving down, the new leaf is the lower leaf shifted one row down (<< 8) with the
            // upper leaf's last row (>> 56) as its row 0. Moving up is the reverse. Only the sign
            // of dy is used, so each call moves the cells one row.
            r = dy > 0 ? Leaf(LeafBits(lower) << 8 | LeafBits(upper) >> 56)
                       : Leaf(LeafBits(upper) >> 8 | LeafBits(lower) << 56);
        } else {
            // The four quadrants, each the same window of a strip of two
            // squares of the level below.
            const Node u = nodes_[upper], l = nodes_[lower];
            const NodeId pairs[4][2] = {{u.c[2], l.c[0]}, {u.c[3], l.c[1]}, // across the middle
                                        {dy > 0 ? l.c[0] : u.c[0], dy > 0 ? l.c[2] : u.c[2]},
                                        {dy > 0 ? l.c[1] : u.c[1], dy > 0 ? l.c[3] : u.c[3]}};
            NodeId q[4];
            for (int i = 0; i < 4; ++i)
                q[i] = self(self, pairs[i][0], pairs[i][1], level - 1);
            // The first two results straddle the middle line, so moving down they form the new top
            // half, and moving up the new bottom half.
            r = dy > 0 ? Join(q[0], q[1], q[2], q[3]) : Join(q[2], q[3], q[0], q[1]);
        }
        memo.emplace(key, r);
        return r;
    };
    const NodeId e = EmptyNode(rootLevel_);
    // Moving down, the square above the root is empty, so the root's top row comes from empty
    // rows.
    root_ = dy > 0 ? shift(shift, e, root_, rootLevel_) : shift(shift, root_, e, rootLevel_);
}

// ---------------------------------------------------------------- the step

THashLife::NodeId THashLife::LeafResult(NodeId n)
{
    // 16 x 16 cells, row r in bits 0..15.
    std::uint32_t rows[16];
    const NodeId *c = nodes_[n].c;
    const std::uint64_t q[4] = {LeafBits(c[0]), LeafBits(c[1]), LeafBits(c[2]), LeafBits(c[3])};
    for (int r = 0; r < 8; ++r) {
        rows[r] = LeafRow(q[0], r) | LeafRow(q[1], r) << 8;
        rows[r + 8] = LeafRow(q[2], r) | LeafRow(q[3], r) << 8;
    }
    // LeafResult advances the centre 8 x 8 of a 16 x 16 square by 1, 2 or 4 generations, with 4
    // being the full speed of a level-4 node. stepExp_ must be set before this runs, which
    // StepPow2 does.
    const int gens = 1 << std::min(stepExp_, 2);
    // The window that the centre 8 x 8 needs `gens` generations back.
    int size = 8 + 2 * gens;
    // Each generation takes one cell off every side, so g generations need 8 + 2g rows starting at
    // row 4 - g. For one generation that is the 10 x 10 from (3, 3).
    const int off = 4 - gens;
    std::uint32_t win[16];
    for (int r = 0; r < size; ++r)
        win[r] = rows[r + off] >> off;
    for (int g = 0; g < gens; ++g) {
        std::uint32_t out[16] = {};
        // Each lookup of a 4 x 4 square gives the next states of its inner 2 x 2, so stepping by
        // two covers the window. The output is one cell smaller on each side, so new row i stands
        // for old row i + 1.
        for (int i = 0; i + 4 <= size; i += 2)
            for (int j = 0; j + 4 <= size; j += 2) {
                const unsigned sq = ((win[i] >> j) & 15u) | ((win[i + 1] >> j) & 15u) << 4 |
                                    ((win[i + 2] >> j) & 15u) << 8 | ((win[i + 3] >> j) & 15u) << 12;
                const unsigned v = table_[sq];
                out[i] |= (v & 3u) << j;
                out[i + 1] |= ((v >> 2) & 3u) << j;
            }
        size -= 2;
        std::copy(out, out + size, win);
    }
    std::uint64_t bits = 0;
    for (int r = 0; r < 8; ++r)
        bits |= std::uint64_t(win[r] & 0xFFu) << (8 * r);
    return Leaf(bits);
}

THashLife::NodeId THashLife::Centre(NodeId n, int level)
{
    const Node node = nodes_[n];
    // The centre of a 16 x 16 square is made from the inner 4 x 4 corner of each of its four
    // leaves: rows 4..7 of the upper leaves and rows 0..3 of the lower ones.
    if (level == 4) {
        std::uint64_t bits = 0;
        for (int r = 0; r < 4; ++r) {
            bits |= std::uint64_t((LeafRow(LeafBits(node.c[0]), r + 4) >> 4) | (LeafRow(LeafBits(node.c[1]), r + 4) & 15) << 4)
                    << (8 * r);
            bits |= std::uint64_t((LeafRow(LeafBits(node.c[2]), r) >> 4) | (LeafRow(LeafBits(node.c[3]), r) & 15) << 4)
                    << (8 * (r + 4));
        }
        return Leaf(bits);
    }
    // Above level 4, the centre joins the inner grandchild of each quadrant, and no generation
    // passes.
    return Join(nodes_[node.c[0]].c[3], nodes_[node.c[1]].c[2], nodes_[node.c[2]].c[1], nodes_[node.c[3]].c[0]);
}

// Returns the centre half of the square after 2^min(stepExp_, level - 2) generations, memoised in
// `res`. Every node equal to this one shares that answer.
THashLife::NodeId THashLife::Result(NodeId n, int level)
{
    if (nodes_[n].res != None)
        return nodes_[n].res;
    if (nodes_[n].pop == 0) {
        const NodeId e = EmptyNode(level - 1);
        nodes_[n].res = e;
        return e;
    }
    if (level == 4) {
        const NodeId r = LeafResult(n);
        nodes_[n].res = r;
        return r;
    }
    // The cancel callback is asked only on every 1024th nontrivial call, to keep its cost low.
    if (cancelled_ && (++polls_ & 1023) == 0 && (*cancelled_)())
        throw Abort{Outcome::Cancelled};
    const std::size_t base = pins_.size();
    // Everything still needed is kept on pins_, the roots a collection marks from. Entries are
    // read by index from `base`, because nested calls push onto and shrink the vector.
    pins_.push_back(n);
    MaybeCollect();
    // The nine overlapping squares of level - 1.
    const Node node = nodes_[n];
    // Copies: Join may move the nodes.
    const Node nwN = nodes_[node.c[0]], neN = nodes_[node.c[1]], swN = nodes_[node.c[2]], seN = nodes_[node.c[3]];
    const NodeId *nw = nwN.c, *ne = neN.c, *sw = swN.c, *se = seN.c;
    // The nine overlapping half-size squares form a 3 x 3 grid across the node, each offset by a
    // quarter side from its neighbours.
    const NodeId sub[9] = {
        node.c[0], Join(nw[1], ne[0], nw[3], ne[2]), node.c[1],
        Join(nw[2], nw[3], sw[0], sw[1]), Join(nw[3], ne[2], sw[1], se[0]), Join(ne[2], ne[3], se[0], se[1]),
        node.c[2], Join(sw[1], se[0], sw[3], se[2]), node.c[3],
    };
    for (NodeId s : sub)
        pins_.push_back(s);
    // A full-speed node advances both halves of its time; a slower one
    // takes the middle of its squares as they are, then advances once.
    const bool full = stepExp_ >= level - 2;
    for (int i = 0; i < 9; ++i) {
        const NodeId s = pins_[base + 1 + static_cast<std::size_t>(i)];
        pins_.push_back(full ? Result(s, level - 1) : Centre(s, level - 1));
    }
    const auto r = [&](int i) { return pins_[base + 10 + static_cast<std::size_t>(i)]; };
    // The nine results overlap, and each group of four forms a square whose own result is one
    // quadrant of the answer.
    const NodeId quads[4][4] = {{r(0), r(1), r(3), r(4)}, {r(1), r(2), r(4), r(5)},
                                {r(3), r(4), r(6), r(7)}, {r(4), r(5), r(7), r(8)}};
    for (const auto &q : quads)
        pins_.push_back(Join(q[0], q[1], q[2], q[3]));
    for (int i = 0; i < 4; ++i)
        pins_.push_back(Result(pins_[base + 19 + static_cast<std::size_t>(i)], level - 1));
    const NodeId result = Join(pins_[base + 23], pins_[base + 24], pins_[base + 25], pins_[base + 26]);
    nodes_[pins_[base]].res = result;
    // Unpins this call's nodes. Its caller's entries, below `base`, stay in place.
    pins_.resize(base);
    return result;
}

bool THashLife::BorderEmpty(NodeId n, int level) const
{
    // Everything outside the centre square of half the side.
    if (level < 5)
        return false;
    // Levels under 5 return false, because their grandchildren may be leaves with no children to
    // inspect.
    const NodeId *c = nodes_[n].c;
    const std::uint64_t inner = nodes_[nodes_[c[0]].c[3]].pop + nodes_[nodes_[c[1]].c[2]].pop +
                                nodes_[nodes_[c[2]].c[1]].pop + nodes_[nodes_[c[3]].c[0]].pop;
    // When the inner grandchildren hold the whole population, every live cell lies within the
    // centre half.
    return inner == nodes_[n].pop || nodes_[n].pop == 0;
}

void THashLife::ForgetResults()
{
    for (Node &n : nodes_)
        n.res = None;
}

// Advances 2^k generations. On Cancelled or NoMemory, the root and level are restored to what they
// were before the call.
THashLife::Outcome THashLife::StepPow2(int k, const std::function<bool()> &cancelled)
{
    if (Empty())
        return Outcome::Done;
    if (k != stepExp_) {
        // Results of levels at full speed under both exponents would stay
        // valid, but nodes do not keep their level: start afresh.
        ForgetResults();
        stepExp_ = k;
    }
    const NodeId oldRoot = root_;
    const int oldLevel = rootLevel_;
    pins_.clear();
    cancelled_ = cancelled ? &cancelled : nullptr;
    try {
        // The pattern within the centre half of a root of at least level
        // k + 2, then once more, so that no cell can reach the result's edge.
        while (rootLevel_ < k + 2 || !BorderEmpty(root_, rootLevel_)) {
            root_ = Push(root_, rootLevel_);
            ++rootLevel_;
        }
        root_ = Push(root_, rootLevel_);
        ++rootLevel_;
        // The old root is pinned so that a collection during the step keeps it for the rollback.
        pins_.push_back(oldRoot);
        pins_.push_back(root_);
        const NodeId next = Result(root_, rootLevel_);
        root_ = next;
        --rootLevel_;
    } catch (const Abort &a) {
        root_ = oldRoot;
        rootLevel_ = oldLevel;
        pins_.clear();
        cancelled_ = nullptr;
        return a.why;
    }
    pins_.clear();
    cancelled_ = nullptr;
    // Shrink back around the pattern, so that the next step starts small.
    while (rootLevel_ > 6 && BorderEmpty(root_, rootLevel_)) {
        root_ = Centre(root_, rootLevel_);
        --rootLevel_;
    }
    return Outcome::Done;
}

// ---------------------------------------------------------------- memory

void THashLife::MaybeCollect()
{
    // Collects only once the nodes and the bucket array exceed the limit.
    if (LiveNodes() * sizeof(Node) + buckets_.size() * sizeof(NodeId) <= limit_)
        return;
    // A first collection keeps results. If the live nodes still take more than half the limit, a
    // second one drops them too. Above 90% of the limit even then, the step aborts with NoMemory.
    Collect(true);
    if (LiveNodes() * sizeof(Node) * 2 > limit_)
        Collect(false);
    if (LiveNodes() * sizeof(Node) * 10 > limit_ * 9)
        throw Abort{Outcome::NoMemory};
}

void THashLife::Collect(bool keepResults)
{
    ++collections_;
    std::vector<std::uint8_t> mark(nodes_.size(), 0);
    std::vector<NodeId> stack(pins_.begin(), pins_.end());
    stack.push_back(root_);
    // Marking starts from the pins, the root and the empty nodes. When results are kept, they are
    // followed too, so a kept `res` always points to a live node.
    stack.insert(stack.end(), empty_.begin(), empty_.end());
    while (!stack.empty()) {
        const NodeId n = stack.back();
        stack.pop_back();
        if (n == None || mark[n])
            continue;
        mark[n] = 1;
        const Node &node = nodes_[n];
        if (keepResults && node.res != None)
            stack.push_back(node.res);
        if (node.c[2] != LeafMark)
            stack.insert(stack.end(), node.c, node.c + 4);
    }
    free_ = None;
    freeCount_ = 0;
    // Scanning downward leaves the free list in ascending order, so the lowest free ids are reused
    // first.
    for (NodeId i = static_cast<NodeId>(nodes_.size()); i-- > 0;) {
        Node &n = nodes_[i];
        if (!mark[i]) {
            n.c[2] = FreeMark;
            n.next = free_;
            free_ = i;
            ++freeCount_;
        } else if (!keepResults || (n.res != None && !mark[n.res])) {
            n.res = None;
        }
    }
    // Free nodes keep the free list in `next`; the others are chained anew.
    Rehash(buckets_.size());
    // SetCell compares against this count to decide when to collect again.
    lastLive_ = LiveNodes();
}

// ---------------------------------------------------------------- reading the tree

void THashLife::Render(std::int64_t x0, std::int64_t y0, std::int64_t width, std::int64_t height, int shift,
                       std::vector<std::uint8_t> &pixels) const
{
    // Each pixel stands for 2^shift x 2^shift cells, and the area is trimmed to whole pixels.
    const std::int64_t pw = width >> shift, ph = height >> shift;
    pixels.assign(static_cast<std::size_t>(std::max<std::int64_t>(pw, 0) * std::max<std::int64_t>(ph, 0)), 0);
    if (pw <= 0 || ph <= 0 || Empty())
        return;
    const Pos half = One << (rootLevel_ - 1);
    // Area in tree coordinates, in whole pixels.
    const Pos ax = Pos(x0) + half, ay = Pos(y0) + half;
    const Pos aw = Pos(pw) << shift, ah = Pos(ph) << shift;
    const auto light = [&](Pos cx, Pos cy) {
        const Pos px = (cx - ax) >> shift, py = (cy - ay) >> shift;
        pixels[static_cast<std::size_t>(py * pw + px)] = 1;
    };
    const auto walk = [&](auto &self, NodeId n, int level, Pos x, Pos y) -> void {
        if (nodes_[n].pop == 0)
            return;
        const Pos side = One << level;
        if (x >= ax + aw || y >= ay + ah || x + side <= ax || y + side <= ay)
            return;
        // A node within one pixel lights it.
        if (level <= shift && x >= ax && y >= ay && x + side <= ax + aw && y + side <= ay + ah &&
            ((x - ax) >> shift) == ((x + side - 1 - ax) >> shift) &&
            ((y - ay) >> shift) == ((y + side - 1 - ay) >> shift)) {
            light(x, y);
            return;
        }
        if (level == 3) {
            // Each set bit i of a leaf is the cell at (x + (i & 7), y + (i >> 3)).
            for (std::uint64_t b = LeafBits(n); b; b &= b - 1) {
                const int i = std::countr_zero(b);
                const Pos cx = x + (i & 7), cy = y + (i >> 3);
                if (cx >= ax && cy >= ay && cx < ax + aw && cy < ay + ah)
                    light(cx, cy);
            }
            return;
        }
        const Pos h = side / 2;
        Quadrants(nodes_[n].c, x, y, h, [&](NodeId q, auto qx, auto qy) { self(self, q, level - 1, qx, qy); });
    };
    walk(walk, root_, rootLevel_, 0, 0);
}

void THashLife::ForEachCell(std::int64_t x0, std::int64_t y0, std::int64_t width, std::int64_t height,
                            const std::function<void(std::int64_t, std::int64_t)> &visit) const
{
    if (width <= 0 || height <= 0 || Empty())
        return;
    const Pos half = One << (rootLevel_ - 1);
    const Pos ax = Pos(x0) + half, ay = Pos(y0) + half, aw = width, ah = height;
    // The leaves that meet the area, then their cells row by row.
    struct LeafAt {
        Pos y, x;
        std::uint64_t bits;
    };
    std::vector<LeafAt> leaves;
    const auto walk = [&](auto &self, NodeId n, int level, Pos x, Pos y) -> void {
        if (nodes_[n].pop == 0)
            return;
        const Pos side = One << level;
        if (x >= ax + aw || y >= ay + ah || x + side <= ax || y + side <= ay)
            return;
        if (level == 3) {
            leaves.push_back({y, x, LeafBits(n)});
            return;
        }
        const Pos h = side / 2;
        Quadrants(nodes_[n].c, x, y, h, [&](NodeId q, auto qx, auto qy) { self(self, q, level - 1, qx, qy); });
    };
    walk(walk, root_, rootLevel_, 0, 0);
    // Leaves are sorted by row, then by column, so cells are visited by increasing y and, within a
    // row, by increasing x.
    std::sort(leaves.begin(), leaves.end(), [](const LeafAt &a, const LeafAt &b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    for (std::size_t i = 0; i < leaves.size();) {
        std::size_t j = i;
        while (j < leaves.size() && leaves[j].y == leaves[i].y)
            ++j;
        for (int r = 0; r < 8; ++r) {
            const Pos cy = leaves[i].y + r;
            if (cy < ay || cy >= ay + ah)
                continue;
            for (std::size_t k = i; k < j; ++k)
                for (unsigned row = LeafRow(leaves[k].bits, r); row; row &= row - 1) {
                    const Pos cx = leaves[k].x + std::countr_zero(row);
                    if (cx >= ax && cx < ax + aw)
                        visit(static_cast<std::int64_t>(cx - half), static_cast<std::int64_t>(cy - half));
                }
        }
        i = j;
    }
}

// Calls `visit` once for each nonempty level-6 node, passing its corner and 64 rows, where bit c
// of rows[r] is cell (c, r). Blocks whose corner doesn't fit int64 are skipped.
void THashLife::ForEachBlock(
    const std::function<void(std::int64_t x, std::int64_t y, const std::uint64_t *rows)> &visit) const
{
    const Pos half = One << (rootLevel_ - 1);
    std::uint64_t rows[64];
    const auto fill = [&](auto &self, NodeId n, int level, int x, int y) -> void {
        if (nodes_[n].pop == 0)
            return;
        if (level == 3) {
            const std::uint64_t b = LeafBits(n);
            for (int r = 0; r < 8; ++r)
                rows[y + r] |= std::uint64_t(LeafRow(b, r)) << x;
            return;
        }
        const int h = 1 << (level - 1);
        Quadrants(nodes_[n].c, x, y, h, [&](NodeId q, auto qx, auto qy) { self(self, q, level - 1, qx, qy); });
    };
    const auto walk = [&](auto &self, NodeId n, int level, Pos x, Pos y) -> void {
        if (nodes_[n].pop == 0)
            return;
        if (level == 6) {
            const Pos gx = x - half, gy = y - half;
            if (gx < Int64Min || gy < Int64Min || gx > Int64Max || gy > Int64Max)
                return;
            std::fill(rows, rows + 64, 0);
            fill(fill, n, 6, 0, 0);
            visit(static_cast<std::int64_t>(gx), static_cast<std::int64_t>(gy), rows);
            return;
        }
        const Pos h = (One << level) / 2;
        Quadrants(nodes_[n].c, x, y, h, [&](NodeId q, auto qx, auto qy) { self(self, q, level - 1, qx, qy); });
    };
    walk(walk, root_, rootLevel_, 0, 0);
}

void THashLife::Build(std::vector<Block> blocks)
{
    // The nodes already made stay, with their memoised futures: cells that
    // come back from single steps often meet squares seen before.
    root_ = EmptyNode(6);
    rootLevel_ = 6;
    if (blocks.empty())
        return;
    // Starting lo and hi at 0 keeps the origin within the range, and since Expand works on a
    // square, (lo, lo) and (hi, hi) cover every block on both axes.
    std::int64_t lo = 0, hi = 0;
    for (const Block &b : blocks) {
        lo = std::min({lo, b.X, b.Y});
        hi = std::max({hi, b.X + 63, b.Y + 63});
    }
    Expand(lo, lo);
    Expand(hi, hi);
    // At level 7 or above, half is a multiple of 64, so blocks whose corners lie on the 64-cell
    // grid, as ForEachBlock's do, fill whole level-6 nodes. At level 6 the grid would be off by
    // 32.
    if (rootLevel_ < 7) {
        root_ = EmptyNode(7);
        rootLevel_ = 7;
    }
    const Pos half = One << (rootLevel_ - 1);
    // A block's node from its 64 leaves.
    const auto blockNode = [&](const std::uint64_t *rows) {
        const auto node = [&](auto &self, int level, int x, int y) -> NodeId {
            if (level == 3) {
                std::uint64_t bits = 0;
                for (int r = 0; r < 8; ++r)
                    bits |= ((rows[y + r] >> x) & 0xFFu) << (8 * r);
                return Leaf(bits);
            }
            const int h = 1 << (level - 1);
            const NodeId a = self(self, level - 1, x, y), b = self(self, level - 1, x + h, y);
            const NodeId c = self(self, level - 1, x, y + h), d = self(self, level - 1, x + h, y + h);
            return Join(a, b, c, d);
        };
        return node(node, 6, 0, 0);
    };
    // Sorted in Z order of tree position, the blocks of each quadrant are a
    // run: the tree is built by splitting runs.
    struct Item {
        Pos x, y;
        NodeId node;
    };
    std::vector<Item> items;
    items.reserve(blocks.size());
    for (const Block &b : blocks)
        items.push_back({Pos(b.X) + half, Pos(b.Y) + half, blockNode(b.Rows)});
    const auto build = [&](auto &self, std::size_t first, std::size_t last, int level, Pos x, Pos y) -> NodeId {
        if (first == last)
            return EmptyNode(level);
        // At level 6 the first item of the run is taken, so each 64 x 64 square may hold only one
        // block.
        if (level == 6)
            return items[first].node;
        const Pos h = (One << level) / 2;
        NodeId q[4];
        std::size_t from = first;
        for (int k = 0; k < 4; ++k) {
            const Pos qx = x + ((k & 1) ? h : 0), qy = y + ((k & 2) ? h : 0);
            // Partitioning the run for each quadrant in turn (NW, NE, SW, SE) leaves each
            // quadrant's blocks as a contiguous subrange for the recursion.
            const auto mid = std::partition(items.begin() + static_cast<std::ptrdiff_t>(from),
                                            items.begin() + static_cast<std::ptrdiff_t>(last), [&](const Item &it) {
                                                return it.x >= qx && it.x < qx + h && it.y >= qy && it.y < qy + h;
                                            });
            const std::size_t to = static_cast<std::size_t>(mid - items.begin());
            q[k] = self(self, from, to, level - 1, qx, qy);
            from = to;
        }
        return Join(q[0], q[1], q[2], q[3]);
    };
    root_ = build(build, 0, items.size(), rootLevel_, 0, 0);
}

} // namespace Life
