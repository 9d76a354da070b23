// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/engine/StepHensel.h"

#include "core/engine/PlaneLayout.h"
#include "core/engine/Planes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <map>
#include <string>

static_assert(std::endian::native == std::endian::little,
              "the plane's bit numbering is read as little-endian words");

namespace Life {

namespace {

constexpr std::uint16_t Zero = 0xFFFE, One = 0xFFFF;

// Builds the reduced ordered decision diagram of the rule for one order of
// the nine inputs. A sub-function is its truth table over the inputs not yet
// decided, written as a string of '0' and '1'; equal tables share a node.
class DiagramBuilder
{
public:
    DiagramBuilder(const HenselRule &rule, const std::array<std::uint8_t, 9> &order) : order_(order)
    {
        std::string table(512, '0');
        for (unsigned a = 0; a < 512; ++a) {
            unsigned index = 0;
            for (int t = 0; t < 9; ++t)
                if (a & (1u << t))
                    index |= 1u << order[t];
            table[a] = rule.Next(index) ? '1' : '0';
        }
        root_ = build(0, table);
    }

    std::uint16_t Root() const { return root_; }
    std::vector<HenselLogic::Node> &Nodes() { return nodes_; }

private:
    std::uint16_t build(int level, const std::string &table)
    {
        if (table.find('1') == std::string::npos)
            return Zero;
        if (table.find('0') == std::string::npos)
            return One;
        const auto key = std::to_string(level) + table;
        if (auto it = known_.find(key); it != known_.end())
            return it->second;
        std::string lo, hi;
        for (std::size_t a = 0; a < table.size(); a += 2) {
            lo += table[a];
            hi += table[a + 1];
        }
        const std::uint16_t l = build(level + 1, lo), h = build(level + 1, hi);
        std::uint16_t id;
        if (l == h) {
            id = l;
        } else {
            HenselLogic::Node node{HenselLogic::Mux, order_[level], l, h};
            if (l == Zero && h == One)
                node = {HenselLogic::Var, node.var, 0, 0};
            else if (l == One && h == Zero)
                node = {HenselLogic::NotVar, node.var, 0, 0};
            else if (l == Zero)
                node = {HenselLogic::And, node.var, h, h};
            else if (h == Zero)
                node = {HenselLogic::AndNot, node.var, l, l};
            else if (h == One)
                node = {HenselLogic::Or, node.var, l, l};
            else if (l == One)
                node = {HenselLogic::OrNot, node.var, h, h};
            id = static_cast<std::uint16_t>(nodes_.size());
            nodes_.push_back(node);
        }
        known_.emplace(key, id);
        return id;
    }

    std::array<std::uint8_t, 9> order_;
    std::vector<HenselLogic::Node> nodes_;
    std::map<std::string, std::uint16_t> known_;
    std::uint16_t root_ = Zero;
};

// Words of cells computed at once: larger blocks for smaller diagrams, fewer
// passes over the node list while the nodes' values (nodes x block words)
// stay in the first-level cache. Four-word vectors: one AVX2 register, two
// SSE2 ones.
constexpr int MaxBlock = 64;
typedef std::uint64_t Vec __attribute__((vector_size(32)));
constexpr int VecWords = 4;
struct Lanes {
    std::uint64_t w[MaxBlock];
};

int BlockFor(std::size_t nodes) { return nodes <= 64 ? 64 : nodes <= 128 ? 32 : 16; }

// The neighbourhood's bit offsets in the plane, HenselRule's numbering.
std::array<std::ptrdiff_t, 9> Offsets(std::ptrdiff_t w) { return {-w - 1, -w, -w + 1, -1, 0, 1, w - 1, w, w + 1}; }

// Through memcpy: the buffers carry no vector alignment. Inlined into each
// clone, so the vector is passed in registers of the clone's own width.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
[[gnu::always_inline]] inline Vec Load(const std::uint64_t *p)
{
    Vec v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
[[gnu::always_inline]] inline void Store(std::uint64_t *p, Vec v) { std::memcpy(p, &v, sizeof v); }

// One block of words: the nine inputs by funnel shifts of the source, then
// each node in turn. Cloned for AVX2.
template <int Block>
[[gnu::always_inline]] inline void RunBlockOf(const std::uint64_t *src, const std::ptrdiff_t *q, const unsigned *s,
                                              const HenselLogic::Node *nodes, std::size_t count, Lanes *val,
                                              std::uint64_t *out)
{
    Lanes in[9];
    for (int v = 0; v < 9; ++v) {
        const std::uint64_t *p = src + q[v];
        const unsigned sh = s[v];
        for (int i = 0; i < Block; i += VecWords)
            Store(in[v].w + i, (Load(p + i) >> sh) | ((Load(p + i + 1) << 1) << (63 - sh)));
    }
    for (std::size_t n = 0; n < count; ++n) {
        const HenselLogic::Node node = nodes[n];
        const std::uint64_t *x = in[node.var].w;
        std::uint64_t *r = val[n].w;
        const std::uint64_t *lo = val[node.lo].w, *hi = val[node.hi].w;
        switch (node.op) {
        case HenselLogic::Var:
            std::memcpy(r, x, Block * sizeof(std::uint64_t));
            break;
        case HenselLogic::NotVar:
            for (int i = 0; i < Block; i += VecWords)
                Store(r + i, ~Load(x + i));
            break;
        case HenselLogic::And:
            for (int i = 0; i < Block; i += VecWords)
                Store(r + i, Load(x + i) & Load(hi + i));
            break;
        case HenselLogic::AndNot:
            for (int i = 0; i < Block; i += VecWords)
                Store(r + i, ~Load(x + i) & Load(lo + i));
            break;
        case HenselLogic::Or:
            for (int i = 0; i < Block; i += VecWords)
                Store(r + i, Load(x + i) | Load(lo + i));
            break;
        case HenselLogic::OrNot:
            for (int i = 0; i < Block; i += VecWords)
                Store(r + i, ~Load(x + i) | Load(hi + i));
            break;
        case HenselLogic::Mux:
            for (int i = 0; i < Block; i += VecWords) {
                const Vec l = Load(lo + i);
                Store(r + i, l ^ ((l ^ Load(hi + i)) & Load(x + i)));
            }
            break;
        }
    }
    std::memcpy(out, &val[count - 1], Block * sizeof(std::uint64_t));
}

__attribute__((target_clones("avx2", "default"))) void RunBlock(int block, const std::uint64_t *src,
                                                                 const std::ptrdiff_t *q, const unsigned *s,
                                                                 const HenselLogic::Node *nodes, std::size_t count,
                                                                 Lanes *val, std::uint64_t *out)
{
    if (block == 64)
        RunBlockOf<64>(src, q, s, nodes, count, val, out);
    else if (block == 32)
        RunBlockOf<32>(src, q, s, nodes, count, val, out);
    else
        RunBlockOf<16>(src, q, s, nodes, count, val, out);
}
#pragma GCC diagnostic pop

// Bits first..last of one 64-bit word.
std::uint64_t WordMask(std::int64_t word, std::int64_t first, std::int64_t last)
{
    const std::int64_t lo = std::max<std::int64_t>(first - word * 64, 0);
    const std::int64_t hi = std::min<std::int64_t>(last - word * 64, 63);
    if (lo > hi)
        return 0;
    return (~0ull << lo) & (~0ull >> (63 - hi));
}

} // namespace

HenselLogic::HenselLogic(const HenselRule &rule) : rule_(rule)
{
    // A few orders of the inputs; the smallest diagram wins. Rules are
    // symmetric, so the cell first and then rings or rows tend to share most.
    static constexpr std::array<std::array<std::uint8_t, 9>, 4> Orders{{
        {4, 1, 7, 3, 5, 0, 2, 6, 8},
        {4, 0, 1, 2, 5, 8, 7, 6, 3},
        {0, 1, 2, 3, 4, 5, 6, 7, 8},
        {1, 7, 3, 5, 0, 2, 6, 8, 4},
    }};
    bool first = true;
    for (const auto &order : Orders) {
        DiagramBuilder b(rule, order);
        if (b.Root() == Zero || b.Root() == One) {
            constant_ = b.Root() == One ? 1 : 0;
            nodes_.clear();
            return;
        }
        if (first || b.Nodes().size() < nodes_.size())
            nodes_ = std::move(b.Nodes());
        first = false;
    }
}

void HenselWords(const std::uint8_t *plane, std::int64_t bytes, std::ptrdiff_t lineBits, const HenselLogic &logic,
                 std::int64_t w0, std::int64_t count, std::vector<std::uint64_t> &out)
{
    const std::ptrdiff_t w = lineBits;
    const int Block = BlockFor(logic.Nodes().size());
    const std::int64_t blocks = (count + Block - 1) / Block;

    // The source from a line and a word before the first output word to a
    // line and a block after the last, as words; zeros beyond the plane.
    const std::int64_t reach = w / 64 + 2;
    const std::int64_t s0 = w0 - reach;
    const std::int64_t sWords = blocks * Block + 2 * reach + 2;
    thread_local std::vector<std::uint64_t> src;
    thread_local std::vector<Lanes> val;
    src.assign(static_cast<std::size_t>(sWords), 0);
    {
        const std::int64_t b0 = std::max<std::int64_t>(s0 * 8, 0);
        const std::int64_t b1 = std::min<std::int64_t>((s0 + sWords) * 8, bytes);
        if (b1 > b0)
            std::memcpy(reinterpret_cast<std::uint8_t *>(src.data()) + (b0 - s0 * 8), plane + b0,
                        static_cast<std::size_t>(b1 - b0));
    }
    out.assign(static_cast<std::size_t>(blocks * Block), 0);

    if (logic.Constant() >= 0) {
        std::fill(out.begin(), out.end(), logic.Constant() ? ~0ull : 0ull);
        return;
    }
    const auto offsets = Offsets(w);
    std::ptrdiff_t q[9];
    unsigned s[9];
    for (int v = 0; v < 9; ++v) {
        // Offset d from word j: words j + floor(d / 64) and the next, shifted right by d mod 64.
        const std::ptrdiff_t d = offsets[v];
        q[v] = (d >= 0 ? d / 64 : -((-d + 63) / 64)) + (w0 - s0);
        s[v] = static_cast<unsigned>(d - (d >= 0 ? d / 64 : -((-d + 63) / 64)) * 64);
    }
    const auto &nodes = logic.Nodes();
    val.resize(nodes.size());
    for (std::int64_t b = 0; b < blocks; ++b)
        RunBlock(Block, src.data() + b * Block, q, s, nodes.data(), nodes.size(), val.data(), out.data() + b * Block);
}

void StepHensel(const std::uint8_t *plane, std::uint8_t *next, int cols, int rows, const HenselLogic &logic,
                int firstRow, int lastRow)
{
    firstRow = std::max(firstRow, -4);
    lastRow = std::min(lastRow, rows + 7);
    if (firstRow > lastRow)
        return;
    const std::int64_t bytes = PlaneBytesForField(static_cast<std::uint32_t>(cols), static_cast<std::uint32_t>(rows));
    const std::int64_t firstBit = FieldBit(cols, firstRow, -4);
    const std::int64_t lastBit = FieldBit(cols, lastRow, cols + 11);
    const std::int64_t w0 = firstBit >> 6, w1 = lastBit >> 6;
    thread_local std::vector<std::uint64_t> out;
    HenselWords(plane, bytes, cols + 16, logic, w0, w1 - w0 + 1, out);

    // The ring between each row's last column and the next row's first stays dead.
    std::uint64_t *o = out.data();
    for (int r = firstRow; r <= lastRow; ++r)
        for (std::int64_t k = FieldBit(cols, r, cols + 8); k <= FieldBit(cols, r, cols + 11); ++k)
            o[(k >> 6) - w0] &= ~(1ull << (k & 63));

    // Into the next plane: whole words inside the run, bits at its ends.
    for (std::int64_t k = w0; k <= w1; ++k) {
        const std::uint64_t mask = WordMask(k, firstBit, lastBit);
        if (mask == ~0ull) {
            std::memcpy(next + k * 8, &o[k - w0], 8);
            continue;
        }
        for (int byte = 0; byte < 8 && k * 8 + byte < bytes; ++byte) {
            const auto m = static_cast<std::uint8_t>(mask >> (8 * byte));
            if (!m)
                continue;
            std::uint8_t &d = next[k * 8 + byte];
            d = static_cast<std::uint8_t>((d & ~m) | (static_cast<std::uint8_t>(o[k - w0] >> (8 * byte)) & m));
        }
    }
}

void StepHensel(const std::uint8_t *plane, std::uint8_t *next, int cols, int rows, const HenselLogic &logic)
{
    StepHensel(plane, next, cols, rows, logic, -4, rows + 7);
}

void StepHensel(const std::uint8_t *plane, std::uint8_t *next, int cols, int rows, const HenselRule &rule)
{
    StepHensel(plane, next, cols, rows, HenselLogic(rule));
}

} // namespace Life
