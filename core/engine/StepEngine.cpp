// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/engine/StepEngine.h"

#include "core/engine/PlaneLayout.h"
#include "core/engine/StepKernel.h"

#include <algorithm>
#include <bit>
#include <cstring>

static_assert(std::endian::native == std::endian::little,
              "the plane's bit numbering is read as little-endian words");

namespace Life {

namespace {

using StepKernels::TileWords;
constexpr std::size_t TileBytes = TileWords * 8;
// Words of zeros before and after each buffer: the kernel reads up to a line
// and a tile beyond the tiles it computes, and those stay inside the plane
// except for the rounding of the first and last tile.
constexpr std::size_t Pad = 2 * TileWords + 8;

using Bitset = std::vector<std::uint64_t>;

bool AnySet(const Bitset &b)
{
    for (std::uint64_t w : b)
        if (w)
            return true;
    return false;
}

inline void SetBit(Bitset &b, std::size_t i) { b[i >> 6] |= 1ull << (i & 63); }
inline void PutBit(Bitset &b, std::size_t i, bool v)
{
    if (v)
        SetBit(b, i);
    else
        b[i >> 6] &= ~(1ull << (i & 63));
}

template <class F>
void ForEachBit(const Bitset &b, F f)
{
    for (std::size_t w = 0; w < b.size(); ++w) {
        std::uint64_t bits = b[w];
        while (bits) {
            f(w * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
            bits &= bits - 1;
        }
    }
}

std::uint64_t Mix(std::uint64_t x)
{
    x ^= x >> 31;
    x *= 0x7fb5d329728ea185ull;
    x ^= x >> 27;
    x *= 0x81dadef4bc2dd44dull;
    x ^= x >> 33;
    return x;
}


} // namespace

TStepEngine::TStepEngine() : kernel_(&StepKernels::WidestKernel()) {}

std::uint64_t TStepEngine::MemoryNeed(std::uint64_t planeBytes)
{
    // As Build allocates: two buffers and three masks of whole tiles with
    // their padding, thirteen bitsets over the tiles, two tile hashes each
    // and the two lists of tiles to compute.
    const std::uint64_t tiles = (planeBytes + TileBytes - 1) / TileBytes;
    const std::uint64_t words = Pad + tiles * TileWords + Pad;
    const std::uint64_t bitsetBytes = (tiles + 63) / 64 * 8;
    return 5 * words * 8 + 13 * bitsetBytes + 2 * tiles * 8 + 2 * tiles * 4;
}

const std::uint64_t *TStepEngine::Plane(int b) const { return buf_[b].data() + Pad; }
std::uint64_t *TStepEngine::Plane(int b) { return buf_[b].data() + Pad; }

void TStepEngine::Invalidate()
{
    built_ = false;
    for (auto *v : {&buf_[0], &buf_[1], &region_, &strip_, &cleanup_})
        std::vector<std::uint64_t>().swap(*v);
}

void TStepEngine::Commit()
{
    if (pending_) {
        cur_ ^= 1;
        pending_ = false;
    }
}

void TStepEngine::DiscardNext()
{
    if (pending_) {
        pending_ = false;
        ForceAll();
    }
}

bool TStepEngine::CurrentEmpty() const { return !AnySet(live_[cur_]); }
bool TStepEngine::NextEqualsCurrent() const { return !AnySet(differs_); }

void TStepEngine::Build(std::uint16_t fieldCols, std::uint16_t fieldRows)
{
    cols_ = fieldCols;
    rows_ = fieldRows;
    const std::int64_t w = static_cast<std::int64_t>(cols_) + 16;
    const std::int64_t cols = cols_, rows = rows_;
    auto bit = [w](std::int64_t r, std::int64_t c) { return (r + 7) * w + c + 1; };

    planeBytes_ = PlaneBytesForField(cols_, rows_);
    tiles_ = (planeBytes_ + TileBytes - 1) / TileBytes;
    const std::size_t words = Pad + tiles_ * TileWords + Pad;
    for (auto *v : {&buf_[0], &buf_[1], &region_, &strip_, &cleanup_})
        v->assign(words, 0);

    std::uint64_t *region = region_.data() + Pad;
    std::uint64_t *strip = strip_.data() + Pad;
    std::uint64_t *cleanup = cleanup_.data() + Pad;
    for (std::int64_t r = -4; r <= rows + 7; ++r)
        SetWordBits(region, bit(r, -4), bit(r, cols + 7));
    ForEachEdgeStripRun(cols, rows, [strip](std::int64_t first, std::int64_t last) { SetWordBits(strip, first, last); });
    ForEachMarginRun(cols, rows, [cleanup](std::int64_t first, std::int64_t last) { SetWordBits(cleanup, first, last); });
    const std::int64_t tileBits = TileWords * 64;
    spanTile0_ = static_cast<std::size_t>(bit(-4, -4) / tileBits);
    spanTile1_ = static_cast<std::size_t>(bit(rows + 7, cols + 7) / tileBits);

    const std::int64_t offsets[6] = {-w - 1, -w, -w + 1, w - 1, w, w + 1};
    for (int i = 0; i < 6; ++i) {
        const std::int64_t q = (offsets[i] >= 0) ? offsets[i] / 64 : -((-offsets[i] + 63) / 64);
        q_[i] = static_cast<std::ptrdiff_t>(q);
        s_[i] = static_cast<unsigned>(offsets[i] - 64 * q);
    }
    // Tile i reads, for each of the three neighbour rows D (0, -W, +W), the
    // bits from its first bit + D - 1 to its last bit + D + 1.
    std::vector<int> distinct;
    for (std::int64_t d : {std::int64_t{0}, -w, w}) {
        const std::int64_t a = d - 1, b = tileBits - 1 + d + 1;
        const std::int64_t ta = (a >= 0) ? a / tileBits : -((-a + tileBits - 1) / tileBits);
        const std::int64_t tb = (b >= 0) ? b / tileBits : -((-b + tileBits - 1) / tileBits);
        for (std::int64_t t = ta; t <= tb; ++t)
            distinct.push_back(static_cast<int>(t));
    }
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    reach_ = distinct;

    const std::size_t bw = (tiles_ + 63) / 64;
    for (auto *b : {&changed_, &newChanged_, &force1_, &force2_, &differs_, &active_, &all_, &live_[0], &live_[1],
                    &stripLive_[0], &stripLive_[1], &marginLive_[0], &marginLive_[1]})
        b->assign(bw, 0);
    for (std::size_t t = 0; t < tiles_; ++t)
        SetBit(all_, t);
    tileHash_[0].assign(tiles_, 0);
    tileHash_[1].assign(tiles_, 0);
    cur_ = 0;
    pending_ = false;
    ruleKey_ = ~0u;
    built_ = true;
    if (hashOn_)
        RehashAll();
    ForceAll();
}

void TStepEngine::ForceAll()
{
    changed_ = all_;
    force1_ = all_;
    force2_ = all_;
}

void TStepEngine::UpdateFlags(int b, std::size_t tile)
{
    const std::uint64_t *p = Plane(b) + tile * TileWords;
    const std::uint64_t *st = strip_.data() + Pad + tile * TileWords;
    const std::uint64_t *cl = cleanup_.data() + Pad + tile * TileWords;
    std::uint64_t any = 0, anyStrip = 0, anyMargin = 0;
    for (std::size_t i = 0; i < TileWords; ++i) {
        any |= p[i];
        anyStrip |= p[i] & st[i];
        anyMargin |= p[i] & cl[i];
    }
    PutBit(live_[b], tile, any != 0);
    PutBit(stripLive_[b], tile, anyStrip != 0);
    PutBit(marginLive_[b], tile, anyMargin != 0);
    if (hashOn_) {
        const std::uint64_t h = TileHash(b, tile);
        hash_[b] ^= tileHash_[b][tile] ^ h;
        tileHash_[b][tile] = h;
    }
}

// A tile written outside the step: its neighbours must be computed in the
// next generation, and the tile itself in the next two, since neither buffer
// holds what the step would have made of it.
void TStepEngine::MarkEdit(std::size_t tile)
{
    SetBit(changed_, tile);
    SetBit(force1_, tile);
    SetBit(force2_, tile);
    UpdateFlags(cur_, tile);
}

std::uint64_t TStepEngine::TileHash(int b, std::size_t tile) const
{
    const std::uint64_t *p = Plane(b) + tile * TileWords;
    std::uint64_t h = Mix(tile + 0x9e3779b97f4a7c15ull);
    for (std::size_t i = 0; i < TileWords; ++i)
        h = Mix(h ^ p[i]) + i;
    return h;
}

void TStepEngine::RehashAll()
{
    for (int b = 0; b < 2; ++b) {
        hash_[b] = 0;
        for (std::size_t t = 0; t < tiles_; ++t) {
            tileHash_[b][t] = TileHash(b, t);
            hash_[b] ^= tileHash_[b][t];
        }
    }
}

void TStepEngine::TrackHash(bool on)
{
    if (on && !hashOn_ && built_) {
        hashOn_ = true;
        RehashAll();
    }
    hashOn_ = on;
}

void TStepEngine::Sync(const Matr &current, std::uint16_t cols, std::uint16_t rows, std::uint32_t planeBytes)
{
    if (!built_ || cols_ != cols || rows_ != rows || planeBytes_ != planeBytes)
        Build(cols, rows);
    DiscardNext();
    const std::size_t n = std::min<std::size_t>(current.size(), planeBytes_);
    const std::uint8_t *from = current.data();
    std::uint8_t *to = reinterpret_cast<std::uint8_t *>(Plane(cur_));
    const std::size_t whole = n / TileBytes;
    for (std::size_t t = 0; t < whole; ++t) {
        const std::size_t off = t * TileBytes;
        std::uint64_t a[TileWords], b[TileWords], diff = 0;
        std::memcpy(a, from + off, TileBytes);
        std::memcpy(b, to + off, TileBytes);
        for (std::size_t i = 0; i < TileWords; ++i)
            diff |= a[i] ^ b[i];
        if (diff) {
            std::memcpy(to + off, a, TileBytes);
            MarkEdit(t);
        }
    }
    if (n > whole * TileBytes) {
        const std::size_t off = whole * TileBytes;
        if (std::memcmp(from + off, to + off, n - off) != 0) {
            std::memcpy(to + off, from + off, n - off);
            MarkEdit(whole);
        }
    }
}

// Never the key of counts (at most 25 bits): a rule with letters in use.
constexpr std::uint32_t TableKey = ~1u;

void TStepEngine::Step(std::uint16_t survive, std::uint16_t birth, bool ownRules)
{
    DiscardNext();
    // Conway mode skips the cells without a live neighbour: that is the rule
    // with count 0 taken out of both sets.
    survive &= 0x1FF;
    birth &= 0x1FF;
    if (!ownRules) {
        survive &= ~1u;
        birth &= ~1u;
    }
    const std::uint32_t key = survive | (static_cast<std::uint32_t>(birth) << 16);
    if (key != ruleKey_) {
        ruleKey_ = key;
        ForceAll();
    }
    ChooseTiles();
    RunKernel(survive, birth);
    FinishStep();
}

void TStepEngine::Step(const HenselRule &rule, bool ownRules)
{
    HenselRule used = rule;
    if (!ownRules) {
        used.Set(0, false);
        used.Set(1u << HenselCentre, false);
    }
    if (used.IsTotalistic()) {
        Step(used.SurviveMask(), used.BirthMask(), true);
        return;
    }
    DiscardNext();
    if (ruleKey_ != TableKey || !logic_ || logic_->Rule() != used) {
        if (!logic_ || logic_->Rule() != used)
            logic_.emplace(used);
        ruleKey_ = TableKey;
        ForceAll();
    }
    ChooseTiles();
    RunTable();
    FinishStep();
}

void TStepEngine::ChooseTiles()
{
    // Tiles to compute: those whose neighbourhood changed, and forced ones.
    const std::size_t bw = active_.size();
    active_ = force1_;
    for (int d : reach_) {
        // active[i] |= changed[i + d]
        const std::ptrdiff_t wordShift = d >= 0 ? d / 64 : -((-d + 63) / 64);
        const unsigned bitShift = static_cast<unsigned>(d - 64 * wordShift);
        for (std::size_t i = 0; i < bw; ++i) {
            const std::ptrdiff_t s0 = static_cast<std::ptrdiff_t>(i) + wordShift;
            std::uint64_t lo = (s0 >= 0 && s0 < static_cast<std::ptrdiff_t>(bw)) ? changed_[s0] : 0;
            std::uint64_t hi = (s0 + 1 >= 0 && s0 + 1 < static_cast<std::ptrdiff_t>(bw)) ? changed_[s0 + 1] : 0;
            active_[i] |= bitShift ? ((lo >> bitShift) | (hi << (64 - bitShift))) : lo;
        }
    }
    for (std::size_t i = 0; i < bw; ++i)
        active_[i] &= all_[i];
    force1_.swap(force2_);
    std::fill(force2_.begin(), force2_.end(), 0);
    std::fill(newChanged_.begin(), newChanged_.end(), 0);

    list_.clear();
    zeroList_.clear();
    ForEachBit(active_, [&](std::size_t t) {
        if (t >= spanTile0_ && t <= spanTile1_)
            list_.push_back(static_cast<std::uint32_t>(t));
        else
            zeroList_.push_back(static_cast<std::uint32_t>(t));
    });
}

void TStepEngine::RunKernel(std::uint16_t survive, std::uint16_t birth)
{
    const int src = cur_, dst = cur_ ^ 1;
    StepKernels::Job job;
    job.src = Plane(src);
    job.dst = Plane(dst);
    job.region = region_.data() + Pad;
    job.strip = strip_.data() + Pad;
    job.cleanup = cleanup_.data() + Pad;
    for (int i = 0; i < 6; ++i) {
        job.q[i] = q_[i];
        job.s[i] = s_[i];
    }
    job.survive = survive;
    job.birth = birth;
    job.tiles = list_.data();
    job.count = list_.size();
    job.changed = newChanged_.data();
    job.differs = differs_.data();
    job.live = live_[dst].data();
    job.stripLive = stripLive_[dst].data();
    job.marginLive = marginLive_[dst].data();
    if (job.count)
        kernel_->run(job);
}

// The table's step, run by run of consecutive tiles (a fresh soup is one
// run), then per tile what the kernels report: the region mask applied, and
// the changed, differs and live marks.
void TStepEngine::RunTable()
{
    const int src = cur_, dst = cur_ ^ 1;
    const auto *plane = reinterpret_cast<const std::uint8_t *>(Plane(src));
    const std::uint64_t *region = region_.data() + Pad;
    const std::uint64_t *strip = strip_.data() + Pad;
    const std::uint64_t *cleanup = cleanup_.data() + Pad;
    for (std::size_t i = 0; i < list_.size();) {
        std::size_t j = i;
        while (j + 1 < list_.size() && list_[j + 1] == list_[j] + 1)
            ++j;
        const std::int64_t w0 = static_cast<std::int64_t>(list_[i]) * TileWords;
        HenselWords(plane, static_cast<std::int64_t>(planeBytes_), static_cast<std::ptrdiff_t>(cols_) + 16, *logic_, w0,
                    static_cast<std::int64_t>(j - i + 1) * TileWords, tableOut_);
        for (std::size_t k = i; k <= j; ++k) {
            const std::size_t tile = list_[k];
            const std::size_t first = tile * TileWords;
            const std::uint64_t *computed = tableOut_.data() + (k - i) * TileWords;
            const std::uint64_t *a = Plane(src) + first;
            std::uint64_t *d = Plane(dst) + first;
            std::uint64_t changed = 0, differs = 0, live = 0, inStrip = 0, inMargin = 0;
            for (std::size_t x = 0; x < TileWords; ++x) {
                const std::uint64_t next = computed[x] & region[first + x];
                changed |= next ^ d[x];
                differs |= next ^ a[x];
                live |= next;
                inStrip |= next & strip[first + x];
                inMargin |= next & cleanup[first + x];
                d[x] = next;
            }
            if (changed)
                SetBit(newChanged_, tile);
            PutBit(differs_, tile, differs != 0);
            PutBit(live_[dst], tile, live != 0);
            PutBit(stripLive_[dst], tile, inStrip != 0);
            PutBit(marginLive_[dst], tile, inMargin != 0);
        }
        i = j + 1;
    }
}

void TStepEngine::FinishStep()
{
    const int src = cur_, dst = cur_ ^ 1;

    // Tiles outside the computed region only ever become empty.
    for (std::uint32_t t : zeroList_) {
        std::uint64_t *d = Plane(dst) + t * TileWords;
        const std::uint64_t *s = Plane(src) + t * TileWords;
        std::uint64_t old = 0, was = 0;
        for (std::size_t i = 0; i < TileWords; ++i) {
            old |= d[i];
            was |= s[i];
            d[i] = 0;
        }
        if (old)
            SetBit(newChanged_, t);
        PutBit(differs_, t, was != 0);
        PutBit(live_[dst], t, false);
        PutBit(stripLive_[dst], t, false);
        PutBit(marginLive_[dst], t, false);
    }

    if (hashOn_) {
        ForEachBit(newChanged_, [&](std::size_t t) {
            const std::uint64_t h = TileHash(dst, t);
            hash_[dst] ^= tileHash_[dst][t] ^ h;
            tileHash_[dst][t] = h;
        });
    }
    changed_.swap(newChanged_);
    pending_ = true;
}

void TStepEngine::DropOff()
{
    if (AnySet(stripLive_[cur_]) || !AnySet(marginLive_[cur_]))
        return;
    const Bitset margins = marginLive_[cur_];
    ForEachBit(margins, [&](std::size_t t) {
        std::uint64_t *p = Plane(cur_) + t * TileWords;
        const std::uint64_t *cl = cleanup_.data() + Pad + t * TileWords;
        for (std::size_t i = 0; i < TileWords; ++i)
            p[i] &= ~cl[i];
        MarkEdit(t);
    });
}

void TStepEngine::WriteBack(Matr &current, Matr &next)
{
    DiscardNext();
    const std::size_t n = std::min<std::size_t>(current.size(), planeBytes_);
    std::memcpy(current.data(), Plane(cur_), n);
    std::fill(next.begin(), next.end(), 0);
}

void TStepEngine::AddNextTo(Matr &next) const
{
    // NextPlane is all zero here between steps; OR keeps the result exactly
    // that of a computation that only ever sets bits.
    const std::size_t n = std::min<std::size_t>(next.size(), planeBytes_);
    const std::uint8_t *from = reinterpret_cast<const std::uint8_t *>(Plane(cur_ ^ 1));
    std::uint8_t *to = next.data();
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t a, b;
        std::memcpy(&a, from + i, 8);
        std::memcpy(&b, to + i, 8);
        b |= a;
        std::memcpy(to + i, &b, 8);
    }
    for (; i < n; ++i)
        to[i] |= from[i];
}

std::vector<std::uint64_t> TStepEngine::CurrentWords() const
{
    const std::uint64_t *p = Plane(cur_);
    return std::vector<std::uint64_t>(p, p + PlaneWords());
}

bool TStepEngine::CurrentEquals(const std::vector<std::uint64_t> &words) const
{
    return words.size() == PlaneWords() && std::memcmp(words.data(), Plane(cur_), words.size() * 8) == 0;
}

std::uint64_t TStepEngine::CurrentLiveCells() const
{
    const std::uint64_t *p = Plane(cur_);
    std::uint64_t n = 0;
    for (std::size_t i = 0; i < PlaneWords(); ++i)
        n += static_cast<std::uint64_t>(std::popcount(p[i]));
    return n;
}

} // namespace Life
