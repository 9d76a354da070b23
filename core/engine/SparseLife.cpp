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

// A tile's first cell. The tiles just beyond the ends of the 64-bit plane
// wrap round, as the plane's own coordinates do, without a signed overflow.
std::int64_t FirstCell(std::int64_t tile) { return static_cast<std::int64_t>(static_cast<std::uint64_t>(tile) << 6); }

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
    // What changed in the last step or by an edit (while the tile is in the
    // dirty list), and in the step under way, as masks of rows (bit r: row
    // r): rows with a changed cell, rows whose first or last column
    // changed. The neighbours see only the edges.
    struct Change {
        std::uint64_t rows = 0, left = 0, right = 0;
        void Add(const Change &c) { rows |= c.rows, left |= c.left, right |= c.right; }
    };
    Change changed, changedNow;
    std::uint8_t need = 0;       // bands the step under way computes
    std::uint8_t liveBands = 0;  // bands that may hold a live cell
    bool dirty = false;
    std::uint64_t *Rows() { return buf[cur] + FirstRow; }
    const std::uint64_t *Rows() const { return buf[cur] + FirstRow; }
    std::uint64_t Row(int r) const { return buf[cur][RowWord(r)]; }
    bool Live() const { return liveBands != 0; }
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
        Touch(tile.get(), ~std::uint64_t(0));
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

void TSparseLife::Touch(Tile *t, std::uint64_t rows)
{
    // An edit: its rows, as if their edges had changed too.
    t->changed.Add({rows, rows, rows});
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
    t->liveBands |= static_cast<std::uint8_t>(1u << ((y & 63) >> 3)); // at worst a band looked at once more
    Touch(t, std::uint64_t(1) << (y & 63));
}

void TSparseLife::AddBlock(std::int64_t x, std::int64_t y, const std::uint64_t *rows)
{
    Tile *t = Find(x >> 6, y >> 6);
    if (!t)
        t = Make(x >> 6, y >> 6);
    for (int r = 0; r < 64; ++r)
        t->buf[t->cur][RowWord(r)] |= rows[r];
    t->liveBands = 0xFF;
    Touch(t, ~std::uint64_t(0));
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
        const std::int64_t x0 = FirstCell(t->tx), y0 = FirstCell(t->ty);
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
    // Only the border bits the bands to be computed read: those of lines
    // 8 b - 1 .. 8 b + 8 for the first and last of them, which the border
    // words after lines 8 b - 2 .. 8 b + 8 hold.
    const int first = std::countr_zero(static_cast<unsigned>(t->need)) * 8 - 2;
    const int last = (7 - std::countl_zero(static_cast<unsigned>(t->need) << 24)) * 8 + 8;
    const auto rowsOf = [](const Tile *n) { return n ? n->buf[n->cur] : NoRows; };
    const std::uint64_t *nE = rowsOf(t->nb[E]), *nW = rowsOf(t->nb[W]);
    std::uint64_t *b = t->buf[t->cur];
    if (first < 0) {
        b[0] = rowsOf(t->nb[NW])[RowWord(63)] & Top;
        b[1] = rowsOf(t->nb[N])[RowWord(63)];
        b[2] = (rowsOf(t->nb[NE])[RowWord(63)] & 1u) | (nW[RowWord(0)] & Top);
    }
    for (int r = std::max(first, 0); r <= std::min(last, 62); ++r)
        b[RowWord(r) + 1] = (nE[RowWord(r)] & 1u) | (nW[RowWord(r + 1)] & Top);
    if (last > 63) {
        b[RowWord(63) + 1] = (nE[RowWord(63)] & 1u) | (rowsOf(t->nb[SW])[RowWord(0)] & Top);
        b[RowWord(64)] = rowsOf(t->nb[S])[RowWord(0)];
        b[RowWord(64) + 1] = rowsOf(t->nb[SE])[RowWord(0)] & 1u;
    }
}

void TSparseLife::Compute(Tile *t)
{
    Refresh(t);
    const std::uint64_t *src = t->buf[t->cur] + FirstRow;
    std::uint64_t *dst = t->buf[t->cur ^ 1] + FirstRow;
    constexpr std::size_t BandWords = StepKernels::TileWords;
    std::uint32_t list[8];
    std::size_t count = 0;
    for (std::uint32_t b = 0; b < 8; ++b) {
        if ((t->need >> b) & 1u)
            list[count++] = b;
        else // the band stays as it is in the buffer that becomes current
            std::copy(src + b * BandWords, src + (b + 1) * BandWords, dst + b * BandWords);
    }
    std::uint64_t differ = 0, liveBits = 0;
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
        // a band differs by its cells alone.
        job.wrap = true;
        job.survive = survive_;
        job.birth = birth_;
        job.tiles = list;
        job.count = count;
        std::uint64_t changed = 0, strip = 0, margin = 0;
        job.changed = &changed;
        job.differs = &differ;
        job.live = &liveBits;
        job.stripLive = &strip;
        job.marginLive = &margin;
        kernel_->run(job);
    } else {
        const auto *plane = reinterpret_cast<const std::uint8_t *>(t->buf[t->cur]);
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t w0 = list[i] * BandWords;
            HenselWords(plane, static_cast<std::int64_t>(sizeof t->buf[0]), 128, *logic_,
                        static_cast<std::int64_t>(FirstRow + w0), BandWords, tableOut_);
            std::uint64_t d = 0, l = 0;
            for (std::size_t k = 0; k < BandWords; k += 2) {
                const std::uint64_t next = tableOut_[k];
                dst[w0 + k] = next;
                dst[w0 + k + 1] = 0;
                d |= next ^ src[w0 + k];
                l |= next;
            }
            if (d)
                differ |= 1u << list[i];
            if (l)
                liveBits |= 1u << list[i];
        }
    }
    t->liveBands = static_cast<std::uint8_t>((t->liveBands & ~t->need) | (liveBits & t->need));
    Tile::Change &c = t->changedNow;
    c = {};
    for (unsigned m = static_cast<unsigned>(differ & t->need); m; m &= m - 1) {
        const int b = std::countr_zero(m);
        for (int r = 8 * b; r < 8 * b + 8; ++r) {
            const std::uint64_t d = src[2 * r] ^ dst[2 * r], bit = std::uint64_t(1) << r;
            c.rows |= d ? bit : 0;
            c.left |= (d & 1u) ? bit : 0;
            c.right |= (d >> 63) ? bit : 0;
        }
    }
}

bool TSparseLife::Step()
{
    ++stamp_;
    // What changed lives on: its tiles and their neighbours are looked at,
    // and the neighbours that changed edge cells reach are made.
    active_.clear();
    const auto activate = [&](Tile *t) {
        if (t->activeStamp != stamp_) {
            t->activeStamp = stamp_;
            active_.push_back(t);
        }
    };
    for (std::size_t i = 0; i < dirty_.size(); ++i) {
        Tile *t = dirty_[i];
        const Tile::Change &c = t->changed;
        constexpr std::uint64_t First = 1, Last = Top;
        const bool reach[8] = {(c.rows & First) != 0, (c.right & First) != 0, c.right != 0, (c.right & Last) != 0,
                               (c.rows & Last) != 0,  (c.left & Last) != 0,   c.left != 0,  (c.left & First) != 0};
        for (int d = 0; d < 8; ++d)
            if (reach[d] && !t->nb[d])
                Make(t->tx + Dx[d], t->ty + Dy[d]);
        activate(t);
        for (Tile *n : t->nb)
            if (n)
                activate(n);
    }
    // A band steps when a row of it or a row next to it changed, or the
    // cell of the tile to the left or right next to such a row; its first
    // and last rows also see the last and first rows of the tiles above
    // and below.
    static const Tile::Change none;
    const auto of = [](const Tile *n) -> const Tile::Change & { return n ? n->changed : none; };
    for (Tile *t : active_) {
        const std::uint64_t side = t->changed.rows | of(t->nb[W]).right | of(t->nb[E]).left;
        const bool above = ((of(t->nb[N]).rows | of(t->nb[NW]).right | of(t->nb[NE]).left) & Top) != 0;
        const bool below = ((of(t->nb[S]).rows | of(t->nb[SW]).right | of(t->nb[SE]).left) & 1u) != 0;
        const std::uint64_t rows = side | (side << 1) | (side >> 1) | (above ? 1u : 0u) | (below ? Top : 0u);
        std::uint8_t need = 0;
        for (int b = 0; b < 8; ++b)
            need |= static_cast<std::uint8_t>(((rows >> (8 * b)) & 0xFFu) ? 1u << b : 0u);
        t->need = need;
    }
    for (Tile *t : dirty_) {
        t->changed = {};
        t->dirty = false;
    }
    dirty_.clear();
    for (Tile *t : active_) {
        t->changedNow = {};
        if (t->need)
            Compute(t);
    }
    bool changed = false;
    for (Tile *t : active_)
        if (t->changedNow.rows) {
            t->cur ^= 1;
            t->changed = t->changedNow;
            t->dirty = true;
            dirty_.push_back(t);
            changed = true;
        }
    // Empty tiles that nothing next to them can fill.
    for (Tile *t : active_) {
        if (t->Live() || t->changedNow.rows)
            continue;
        bool needed = false;
        for (Tile *n : t->nb)
            needed = needed || (n && n->changedNow.rows);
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
        const std::int64_t tx = FirstCell(t->tx), ty = FirstCell(t->ty);
        const bool xs = inside(tx, x0, width) || inside(x0, tx, 64);
        const bool ys = inside(ty, y0, height) || inside(y0, ty, 64);
        if (xs && ys && t->Live())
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
            const std::int64_t y = FirstCell(hit[i]->ty) + r;
            if (!inside(y, y0, height))
                continue;
            for (std::size_t k = i; k < j; ++k)
                for (std::uint64_t row = hit[k]->Row(r); row; row &= row - 1) {
                    const std::int64_t x = FirstCell(hit[k]->tx) + std::countr_zero(row);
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
            visit(FirstCell(t->tx), FirstCell(t->ty), rows);
    }
}

std::uint64_t TSparseLife::AllocatedBytes() const
{
    // A tile and its map entry.
    return tiles_.size() * (sizeof(Tile) + 48) + tiles_.bucket_count() * sizeof(void *) +
           dirty_.capacity() * sizeof(Tile *) + tableOut_.capacity() * 8;
}

} // namespace Life
