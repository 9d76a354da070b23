// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/engine/SparseLife.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace Life {

namespace {

// A tile's words: a leading word, then lines -1 .. 64 of two words each (the
// row's 64 cells, then the word of border bits), room to spare at the end.
constexpr int TileBufWords = 136;
constexpr int FirstRow = 3;           // word of row 0
inline int RowWord(int r) { return FirstRow + 2 * r; }

constexpr int Dx[8] = {0, 1, 1, 1, 0, -1, -1, -1}; // N NE E SE S SW W NW
constexpr int Dy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
enum { N, NE, E, SE, S, SW, W, NW };

constexpr std::uint64_t Top = std::uint64_t(1) << 63;

// The kernel's masks for a tile of 8 kernel tiles (8 lines each): every cell
// word computed, every border word cleared; the strip is the tile's edge.
struct Masks {
    std::uint32_t slot[8] = {0, 1, 1, 1, 1, 1, 1, 2};
    std::uint64_t region[3 * StepKernels::TileWords] = {};
    std::uint64_t strip[3 * StepKernels::TileWords] = {};
    std::uint64_t cleanup[3 * StepKernels::TileWords] = {};
    Masks()
    {
        for (int s = 0; s < 3; ++s)
            for (int i = 0; i < 16; i += 2) {
                region[s * 16 + i] = ~0ull;
                strip[s * 16 + i] = 1u | Top;
            }
        strip[0] = ~0ull;            // row 0
        strip[2 * 16 + 14] = ~0ull;  // row 63
    }
};
const Masks TheMasks;
const std::uint64_t NoRows[TileBufWords] = {};

} // namespace

struct TSparseLife::Tile {
    std::int64_t tx = 0, ty = 0;
    std::uint64_t buf[2][TileBufWords] = {};
    int cur = 0;
    Tile *nb[8] = {};
    std::uint64_t activeStamp = 0;
    std::uint64_t changedStamp = 0;
    bool dirty = false;
    bool live = false;
    std::uint64_t *Rows() { return buf[cur] + FirstRow; }
    const std::uint64_t *Rows() const { return buf[cur] + FirstRow; }
    std::uint64_t Row(int r) const { return buf[cur][RowWord(r)]; }
};

TSparseLife::TSparseLife() : kernel_(&StepKernels::WidestKernel())
{
    SetRule(HenselRule::Totalistic(0b1100, 0b1000));
}

TSparseLife::~TSparseLife() = default;

TSparseLife::TSparseLife(const TSparseLife &other) : TSparseLife()
{
    *this = other;
}

TSparseLife &TSparseLife::operator=(const TSparseLife &other)
{
    if (this == &other)
        return *this;
    Clear();
    SetRule(other.rule_);
    kernel_ = other.kernel_;
    other.ForEachBlock([&](std::int64_t x, std::int64_t y, const std::uint64_t *rows) { AddBlock(x, y, rows); });
    return *this;
}

void TSparseLife::SetRule(const HenselRule &rule)
{
    rule_ = rule;
    totalistic_ = rule.IsTotalistic();
    survive_ = rule.SurviveMask();
    birth_ = rule.BirthMask();
    logic_ = totalistic_ ? nullptr : std::make_unique<HenselLogic>(rule);
    // Everything may change under another rule.
    for (auto &[key, tile] : tiles_)
        Touch(tile.get());
}

bool TSparseLife::ChooseKernel(const std::string &name)
{
    const StepKernels::KernelInfo *k = name.empty() ? &StepKernels::WidestKernel() : StepKernels::FindKernel(name);
    if (!k)
        return false;
    kernel_ = k;
    return true;
}

void TSparseLife::Clear()
{
    tiles_.clear();
    dirty_.clear();
}

TSparseLife::Tile *TSparseLife::Find(std::int64_t tx, std::int64_t ty) const
{
    const auto it = tiles_.find({tx, ty});
    return it == tiles_.end() ? nullptr : it->second.get();
}

TSparseLife::Tile *TSparseLife::Make(std::int64_t tx, std::int64_t ty)
{
    auto tile = std::make_unique<Tile>();
    Tile *t = tile.get();
    t->tx = tx;
    t->ty = ty;
    for (int d = 0; d < 8; ++d) {
        Tile *n = Find(tx + Dx[d], ty + Dy[d]);
        t->nb[d] = n;
        if (n)
            n->nb[(d + 4) % 8] = t;
    }
    tiles_.emplace(Key{tx, ty}, std::move(tile));
    return t;
}

void TSparseLife::Drop(Tile *t)
{
    for (int d = 0; d < 8; ++d)
        if (t->nb[d])
            t->nb[d]->nb[(d + 4) % 8] = nullptr;
    tiles_.erase(Key{t->tx, t->ty});
}

void TSparseLife::Touch(Tile *t)
{
    if (!t->dirty) {
        t->dirty = true;
        dirty_.push_back(t);
    }
}

int TSparseLife::GetCell(std::int64_t x, std::int64_t y) const
{
    const Tile *t = Find(x >> 6, y >> 6);
    return t ? static_cast<int>((t->Row(static_cast<int>(y & 63)) >> (x & 63)) & 1u) : 0;
}

void TSparseLife::SetCell(std::int64_t x, std::int64_t y, bool alive)
{
    Tile *t = Find(x >> 6, y >> 6);
    if (!t) {
        if (!alive)
            return;
        t = Make(x >> 6, y >> 6);
    }
    std::uint64_t &row = t->buf[t->cur][RowWord(static_cast<int>(y & 63))];
    const std::uint64_t bit = std::uint64_t(1) << (x & 63);
    if (((row & bit) != 0) == alive)
        return;
    row ^= bit;
    t->live = true; // at worst a tile looked at once more
    Touch(t);
}

void TSparseLife::AddBlock(std::int64_t x, std::int64_t y, const std::uint64_t *rows)
{
    Tile *t = Find(x >> 6, y >> 6);
    if (!t)
        t = Make(x >> 6, y >> 6);
    for (int r = 0; r < 64; ++r)
        t->buf[t->cur][RowWord(r)] |= rows[r];
    t->live = true;
    Touch(t);
}

std::uint64_t TSparseLife::Population() const
{
    std::uint64_t n = 0;
    for (const auto &[key, t] : tiles_)
        for (int r = 0; r < 64; ++r)
            n += static_cast<std::uint64_t>(std::popcount(t->Row(r)));
    return n;
}

bool TSparseLife::Empty() const
{
    for (const auto &[key, t] : tiles_)
        for (int r = 0; r < 64; ++r)
            if (t->Row(r))
                return false;
    return true;
}

bool TSparseLife::Bounds(std::int64_t &left, std::int64_t &top, std::int64_t &right, std::int64_t &bottom) const
{
    bool any = false;
    for (const auto &[key, t] : tiles_) {
        std::uint64_t all = 0;
        int first = -1, last = -1;
        for (int r = 0; r < 64; ++r)
            if (const std::uint64_t row = t->Row(r)) {
                all |= row;
                if (first < 0)
                    first = r;
                last = r;
            }
        if (!all)
            continue;
        const std::int64_t x0 = t->tx * 64, y0 = t->ty * 64;
        const std::int64_t l = x0 + std::countr_zero(all), rr = x0 + 63 - std::countl_zero(all);
        if (!any) {
            left = l, right = rr, top = y0 + first, bottom = y0 + last;
            any = true;
        } else {
            left = std::min(left, l), right = std::max(right, rr);
            top = std::min(top, y0 + first), bottom = std::max(bottom, y0 + last);
        }
    }
    return any;
}

void TSparseLife::Refresh(Tile *t) const
{
    const auto rowsOf = [](const Tile *n) { return n ? n->buf[n->cur] : NoRows; };
    const std::uint64_t *nN = rowsOf(t->nb[N]), *nNE = rowsOf(t->nb[NE]), *nE = rowsOf(t->nb[E]),
                        *nSE = rowsOf(t->nb[SE]), *nS = rowsOf(t->nb[S]), *nSW = rowsOf(t->nb[SW]),
                        *nW = rowsOf(t->nb[W]), *nNW = rowsOf(t->nb[NW]);
    std::uint64_t *b = t->buf[t->cur];
    b[0] = nNW[RowWord(63)] & Top;
    b[1] = nN[RowWord(63)];
    b[2] = (nNE[RowWord(63)] & 1u) | (nW[RowWord(0)] & Top);
    for (int r = 0; r < 63; ++r)
        b[RowWord(r) + 1] = (nE[RowWord(r)] & 1u) | (nW[RowWord(r + 1)] & Top);
    b[RowWord(63) + 1] = (nE[RowWord(63)] & 1u) | (nSW[RowWord(0)] & Top);
    b[RowWord(64)] = nS[RowWord(0)];
    b[RowWord(64) + 1] = nSE[RowWord(0)] & 1u;
}

void TSparseLife::Compute(Tile *t)
{
    Refresh(t);
    const std::uint64_t *src = t->buf[t->cur] + FirstRow;
    std::uint64_t *dst = t->buf[t->cur ^ 1] + FirstRow;
    bool differs = false, live = false;
    if (totalistic_) {
        StepKernels::Job job;
        job.src = src;
        job.dst = dst;
        job.slot = TheMasks.slot;
        job.region = TheMasks.region;
        job.strip = TheMasks.strip;
        job.cleanup = TheMasks.cleanup;
        // Neighbour rows at -129, -128, -127, 127, 128, 129 bits (lines of 128).
        const std::ptrdiff_t q[6] = {-3, -2, -2, 1, 2, 2};
        const unsigned s[6] = {63, 0, 1, 63, 0, 1};
        std::copy(q, q + 6, job.q);
        std::copy(s, s + 6, job.s);
        // As on a torus, the source's border words are not the tile's cells:
        // a tile differs by its cells alone.
        job.wrap = true;
        job.survive = survive_;
        job.birth = birth_;
        static const std::uint32_t list[8] = {0, 1, 2, 3, 4, 5, 6, 7};
        job.tiles = list;
        job.count = 8;
        std::uint64_t changed = 0, differ = 0, liveBits = 0, strip = 0, margin = 0;
        job.changed = &changed;
        job.differs = &differ;
        job.live = &liveBits;
        job.stripLive = &strip;
        job.marginLive = &margin;
        kernel_->run(job);
        differs = differ != 0;
        live = liveBits != 0;
    } else {
        HenselWords(reinterpret_cast<const std::uint8_t *>(t->buf[t->cur]),
                    static_cast<std::int64_t>(sizeof t->buf[0]), 128, *logic_, FirstRow, 128, tableOut_);
        std::uint64_t d = 0, l = 0;
        for (int r = 0; r < 64; ++r) {
            const std::uint64_t next = tableOut_[static_cast<std::size_t>(2 * r)];
            dst[2 * r] = next;
            dst[2 * r + 1] = 0;
            d |= next ^ src[2 * r];
            l |= next;
        }
        differs = d != 0;
        live = l != 0;
    }
    t->live = live;
    if (differs)
        t->changedStamp = stamp_;
}

bool TSparseLife::Step()
{
    ++stamp_;
    // What changed lives on: its tiles and their neighbours step, and the
    // neighbours its edge cells reach are made.
    std::vector<Tile *> active;
    active.reserve(dirty_.size() * 3);
    const auto activate = [&](Tile *t) {
        if (t->activeStamp != stamp_) {
            t->activeStamp = stamp_;
            active.push_back(t);
        }
    };
    for (std::size_t i = 0; i < dirty_.size(); ++i) {
        Tile *t = dirty_[i];
        t->dirty = false;
        std::uint64_t any = 0;
        for (int r = 0; r < 64; ++r)
            any |= t->Row(r);
        if (any) {
            const std::uint64_t top = t->Row(0), bottom = t->Row(63);
            const bool need[8] = {top != 0,          (top & Top) != 0,    (any & Top) != 0, (bottom & Top) != 0,
                                  bottom != 0,       (bottom & 1u) != 0,  (any & 1u) != 0,  (top & 1u) != 0};
            for (int d = 0; d < 8; ++d)
                if (need[d] && !t->nb[d])
                    Make(t->tx + Dx[d], t->ty + Dy[d]);
        }
        activate(t);
        for (Tile *n : t->nb)
            if (n)
                activate(n);
    }
    dirty_.clear();
    for (Tile *t : active)
        Compute(t);
    bool changed = false;
    for (Tile *t : active)
        if (t->changedStamp == stamp_) {
            t->cur ^= 1;
            Touch(t);
            changed = true;
        }
    // Empty tiles that nothing next to them can fill.
    for (Tile *t : active) {
        if (t->live || t->changedStamp == stamp_)
            continue;
        bool needed = false;
        for (Tile *n : t->nb)
            needed = needed || (n && n->changedStamp == stamp_);
        if (!needed)
            Drop(t);
    }
    return changed;
}

void TSparseLife::Render(std::int64_t x0, std::int64_t y0, std::int64_t width, std::int64_t height, int shift,
                         std::vector<std::uint8_t> &pixels) const
{
    const std::int64_t pw = std::max<std::int64_t>(width >> shift, 0), ph = std::max<std::int64_t>(height >> shift, 0);
    pixels.assign(static_cast<std::size_t>(pw * ph), 0);
    const std::int64_t w = pw << shift, h = ph << shift;
    ForEachCell(x0, y0, w, h, [&](std::int64_t x, std::int64_t y) {
        pixels[static_cast<std::size_t>(((y - y0) >> shift) * pw + ((x - x0) >> shift))] = 1;
    });
}

void TSparseLife::ForEachCell(std::int64_t x0, std::int64_t y0, std::int64_t width, std::int64_t height,
                              const std::function<void(std::int64_t, std::int64_t)> &visit) const
{
    if (width <= 0 || height <= 0)
        return;
    // Unsigned differences: a rectangle may reach the ends of the 64-bit plane.
    const auto inside = [](std::int64_t v, std::int64_t from, std::int64_t length) {
        return static_cast<std::uint64_t>(v) - static_cast<std::uint64_t>(from) < static_cast<std::uint64_t>(length);
    };
    std::vector<const Tile *> hit;
    for (const auto &[key, t] : tiles_) {
        const std::int64_t tx = t->tx * 64, ty = t->ty * 64;
        const bool xs = inside(tx, x0, width) || inside(x0, tx, 64);
        const bool ys = inside(ty, y0, height) || inside(y0, ty, 64);
        if (xs && ys && t->live)
            hit.push_back(t.get());
    }
    std::sort(hit.begin(), hit.end(), [](const Tile *a, const Tile *b) {
        return a->ty != b->ty ? a->ty < b->ty : a->tx < b->tx;
    });
    for (std::size_t i = 0; i < hit.size();) {
        std::size_t j = i;
        while (j < hit.size() && hit[j]->ty == hit[i]->ty)
            ++j;
        for (int r = 0; r < 64; ++r) {
            const std::int64_t y = hit[i]->ty * 64 + r;
            if (!inside(y, y0, height))
                continue;
            for (std::size_t k = i; k < j; ++k)
                for (std::uint64_t row = hit[k]->Row(r); row; row &= row - 1) {
                    const std::int64_t x = hit[k]->tx * 64 + std::countr_zero(row);
                    if (inside(x, x0, width))
                        visit(x, y);
                }
        }
        i = j;
    }
}

void TSparseLife::ForEachBlock(
    const std::function<void(std::int64_t x, std::int64_t y, const std::uint64_t *rows)> &visit) const
{
    std::uint64_t rows[64];
    for (const auto &[key, t] : tiles_) {
        std::uint64_t any = 0;
        for (int r = 0; r < 64; ++r)
            any |= rows[r] = t->Row(r);
        if (any)
            visit(t->tx * 64, t->ty * 64, rows);
    }
}

std::uint64_t TSparseLife::AllocatedBytes() const
{
    // A tile and its map entry.
    return tiles_.size() * (sizeof(Tile) + 48) + tiles_.bucket_count() * sizeof(void *) +
           dirty_.capacity() * sizeof(Tile *) + tableOut_.capacity() * 8;
}

} // namespace Life
