// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/engine/StepEngine.h"

#include "core/engine/PlaneLayout.h"
#include "core/engine/StepKernel.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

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

constexpr std::int64_t TileBits = TileWords * 64;

// Live cells of n words; the build targets plain x86-64, whose popcount is
// a library call, so a clone takes the instruction where the CPU has it.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target_clones("popcnt", "default")))
#endif
std::uint64_t CountCells(const std::uint64_t *p, std::size_t n)
{
    std::uint64_t count = 0;
    for (std::size_t i = 0; i < n; ++i)
        count += static_cast<std::uint64_t>(std::popcount(p[i]));
    return count;
}

enum class Mask { Region, Strip, Cleanup };

// The runs of set bits of each mask, f(mask, first, last), the region's in
// increasing order: on a torus the rule is applied to the visible cells
// only, and there is no edge strip and no clean-up.
template <class F>
void ForEachMaskRun(std::int64_t cols, std::int64_t rows, bool wrap, F f)
{
    if (wrap) {
        for (std::int64_t r = 0; r < rows; ++r)
            f(Mask::Region, FieldBit(cols, r, 0), FieldBit(cols, r, cols - 1));
        return;
    }
    for (std::int64_t r = -4; r <= rows + 7; ++r)
        f(Mask::Region, FieldBit(cols, r, -4), FieldBit(cols, r, cols + 7));
    ForEachEdgeStripRun(cols, rows, [&f](std::int64_t a, std::int64_t b) { f(Mask::Strip, a, b); });
    ForEachMarginRun(cols, rows, [&f](std::int64_t a, std::int64_t b) { f(Mask::Cleanup, a, b); });
}

// The tiles that need masks of their own: those with a bit outside the
// region, or one in the edge strip or the clean-up range.
Bitset EdgeTiles(std::int64_t cols, std::int64_t rows, bool wrap, std::size_t tiles)
{
    Bitset edge((tiles + 63) / 64, 0);
    const auto mark = [&](std::int64_t first, std::int64_t last) {
        if (last < first)
            return;
        const std::size_t t1 = std::min<std::size_t>(static_cast<std::size_t>(last / TileBits), tiles - 1);
        for (std::size_t t = static_cast<std::size_t>(first / TileBits); t <= t1; ++t)
            SetBit(edge, t);
    };
    std::int64_t regionEnd = -1;
    ForEachMaskRun(cols, rows, wrap, [&](Mask m, std::int64_t first, std::int64_t last) {
        if (m == Mask::Region) {
            mark(regionEnd + 1, first - 1);
            regionEnd = last;
        } else {
            mark(first, last);
        }
    });
    mark(regionEnd + 1, static_cast<std::int64_t>(tiles) * TileBits - 1);
    return edge;
}

std::size_t CountBits(const Bitset &b)
{
    std::size_t n = 0;
    for (std::uint64_t w : b)
        n += static_cast<std::size_t>(std::popcount(w));
    return n;
}

// Bits k .. k + len - 1 (len 1 .. 64) of a word array, as the low bits.
std::uint64_t GetBits(const std::uint64_t *p, std::int64_t k, int len)
{
    const std::int64_t w = k >> 6;
    const unsigned s = static_cast<unsigned>(k & 63);
    std::uint64_t v = p[w] >> s;
    if (s + static_cast<unsigned>(len) > 64)
        v |= p[w + 1] << (64 - s);
    return len == 64 ? v : v & ((1ull << len) - 1);
}

// Writes the low len bits of v at bit k; changed(word) for each word that
// changes.
template <class F>
void PutBits(std::uint64_t *p, std::int64_t k, int len, std::uint64_t v, F changed)
{
    const std::int64_t w = k >> 6;
    const unsigned s = static_cast<unsigned>(k & 63);
    const std::uint64_t mask = len == 64 ? ~0ull : (1ull << len) - 1;
    const auto put = [&](std::int64_t word, std::uint64_t m, std::uint64_t bits) {
        const std::uint64_t next = (p[word] & ~m) | (bits & m);
        if (next != p[word]) {
            p[word] = next;
            changed(word);
        }
    };
    put(w, mask << s, v << s);
    if (s + static_cast<unsigned>(len) > 64)
        put(w + 1, mask >> (64 - s), v >> (64 - s));
}


} // namespace

TStepEngine::TStepEngine() : kernel_(&StepKernels::WidestKernel()) {}

// Tiles of the table's step computed in one call: its copies of the source
// and the result stay within this many tiles (and a line either side).
constexpr std::size_t MaxTableRun = 256;

std::uint64_t TStepEngine::MemoryNeed(std::uint32_t cols, std::uint32_t rows)
{
    // As Build allocates: two buffers of whole tiles with their padding, the
    // masks of slot 0 and of each tile at an edge (wrapped or not, whichever
    // has more), a slot per tile, fourteen bitsets over the tiles (the ring's
    // tiles of a torus one of them), the lists of tiles to compute and the
    // ring's lines; then what the go-to loop adds, two tile hashes each and
    // a copy of a repeating plane (its live tiles, numbered), and the table's
    // step its scratch.
    const std::uint64_t planeBytes = PlaneBytesForField(cols, rows);
    const std::uint64_t tiles = (planeBytes + TileBytes - 1) / TileBytes;
    const std::uint64_t words = Pad + tiles * TileWords + Pad;
    const std::uint64_t bitsetBytes = (tiles + 63) / 64 * 8;
    const std::size_t edge = std::max(CountBits(EdgeTiles(cols, rows, false, tiles)),
                                      CountBits(EdgeTiles(cols, rows, true, tiles)));
    const std::uint64_t masks = 3 * (1 + edge) * TileBytes;
    const std::uint64_t built = 2 * words * 8 + masks + tiles * 4 + 14 * bitsetBytes + tiles * 4 + (rows + 16);
    const std::uint64_t line = (cols + 16) / 8 + 16;
    const std::uint64_t table = 2 * (MaxTableRun * TileBytes + 2 * line + 64 * 8);
    return built + 2 * tiles * 8 + (planeBytes + 7) / 8 * 8 + tiles * 4 + table;
}

std::uint64_t TStepEngine::AllocatedBytes() const
{
    std::uint64_t n = (buf_[0].size() + buf_[1].size()) * 8;
    for (const auto *v : {&region_, &strip_, &cleanup_, &tileHash_[0], &tileHash_[1]})
        n += v->capacity() * 8;
    for (const Bitset *b : {&changed_, &newChanged_, &force1_, &force2_, &differs_, &active_, &all_, &live_[0],
                            &live_[1], &stripLive_[0], &stripLive_[1], &marginLive_[0], &marginLive_[1]})
        n += b->capacity() * 8;
    n += ringTiles_.capacity() * 8;
    n += (slot_.capacity() + list_.capacity() + zeroList_.capacity()) * 4 + dirtyLines_.capacity();
    return n;
}

TStepEngine::ZeroedWords::ZeroedWords(std::size_t n) : words_(static_cast<std::uint64_t *>(std::calloc(n ? n : 1, 8))), size_(n)
{
    if (!words_)
        throw std::bad_alloc();
}

TStepEngine::ZeroedWords::ZeroedWords(const ZeroedWords &other) : ZeroedWords(other.size_)
{
    if (size_)
        std::memcpy(words_.get(), other.words_.get(), size_ * 8);
}

TStepEngine::ZeroedWords &TStepEngine::ZeroedWords::operator=(const ZeroedWords &other)
{
    if (this != &other)
        *this = ZeroedWords(other);
    return *this;
}

TStepEngine::ZeroedWords::ZeroedWords(ZeroedWords &&other) noexcept
    : words_(std::move(other.words_)), size_(std::exchange(other.size_, 0))
{
}

TStepEngine::ZeroedWords &TStepEngine::ZeroedWords::operator=(ZeroedWords &&other) noexcept
{
    words_ = std::move(other.words_);
    size_ = std::exchange(other.size_, 0);
    return *this;
}

void TStepEngine::ZeroedWords::Free::operator()(std::uint64_t *p) const { std::free(p); }

const std::uint64_t *TStepEngine::Plane(int b) const { return buf_[b].data() + Pad; }
std::uint64_t *TStepEngine::Plane(int b) { return buf_[b].data() + Pad; }

void TStepEngine::Invalidate()
{
    built_ = false;
    buf_[0] = {};
    buf_[1] = {};
    for (auto *v : {&region_, &strip_, &cleanup_, &tileHash_[0], &tileHash_[1]})
        std::vector<std::uint64_t>().swap(*v);
    std::vector<std::uint32_t>().swap(slot_);
}

const std::uint64_t *TStepEngine::RegionOf(std::size_t tile) const
{
    return region_.data() + static_cast<std::size_t>(slot_[tile]) * TileWords;
}

void TStepEngine::Commit()
{
    if (pending_) {
        for (std::size_t i = 0; i < stale_.size(); ++i)
            stale_[i] |= differs_[i];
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

void TStepEngine::Build(std::uint16_t fieldCols, std::uint16_t fieldRows, FieldEdges edges)
{
    Invalidate();
    cols_ = fieldCols;
    rows_ = fieldRows;
    bounded_ = edges != FieldEdges::Margin;
    torus_ = edges == FieldEdges::Torus;
    const std::int64_t w = static_cast<std::int64_t>(cols_) + 16;
    const std::int64_t cols = cols_, rows = rows_;

    planeBytes_ = PlaneBytesForField(cols_, rows_);
    tiles_ = (planeBytes_ + TileBytes - 1) / TileBytes;
    const std::size_t words = Pad + tiles_ * TileWords + Pad;
    buf_[0] = ZeroedWords(words);
    buf_[1] = ZeroedWords(words);
    BuildMasks();
    const std::int64_t reachOut = bounded_ ? 1 : 4;  // the ring, or the computed region's margin
    spanTile0_ = static_cast<std::size_t>(FieldBit(cols, -reachOut, -reachOut) / TileBits);
    spanTile1_ = static_cast<std::size_t>(FieldBit(cols, bounded_ ? rows : rows + 7, bounded_ ? cols : cols + 7) / TileBits);
    spanTile1_ = std::min(spanTile1_, tiles_ - 1);
    // Reserved once, so that the lists never grow past what MemoryNeed counts.
    std::vector<std::uint32_t>(spanTile1_ - spanTile0_ + 1).swap(list_);
    std::vector<std::uint32_t>(tiles_ - list_.size()).swap(zeroList_);
    list_.clear();
    zeroList_.clear();
    dirtyLines_.assign(torus_ ? static_cast<std::size_t>(rows + 16) : 0, 0);
    ringTiles_.assign(torus_ ? (tiles_ + 63) / 64 : 0, 0);
    if (torus_) {
        const auto mark = [&](std::int64_t first, std::int64_t last) {
            for (std::int64_t t = first / TileBits; t <= last / TileBits; ++t)
                SetBit(ringTiles_, static_cast<std::size_t>(t));
        };
        for (std::int64_t r : {std::int64_t{-1}, std::int64_t{0}, rows - 1, rows})
            mark(FieldBit(cols, r, -1), FieldBit(cols, r, cols));
        for (std::int64_t r = 0; r < rows; ++r) {
            mark(FieldBit(cols, r, -1), FieldBit(cols, r, 0));
            mark(FieldBit(cols, r, cols - 1), FieldBit(cols, r, cols));
        }
    }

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
        const std::int64_t a = d - 1, b = TileBits - 1 + d + 1;
        const std::int64_t ta = (a >= 0) ? a / TileBits : -((-a + TileBits - 1) / TileBits);
        const std::int64_t tb = (b >= 0) ? b / TileBits : -((-b + TileBits - 1) / TileBits);
        for (std::int64_t t = ta; t <= tb; ++t)
            distinct.push_back(static_cast<int>(t));
    }
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    reach_ = distinct;

    const std::size_t bw = (tiles_ + 63) / 64;
    for (auto *b : {&changed_, &newChanged_, &force1_, &force2_, &differs_, &active_, &all_, &live_[0], &live_[1],
                    &stripLive_[0], &stripLive_[1], &marginLive_[0], &marginLive_[1], &stale_})
        b->assign(bw, 0);
    for (std::size_t t = 0; t < tiles_; ++t)
        SetBit(all_, t);
    cur_ = 0;
    pending_ = false;
    ruleKey_ = FreshKey;
    built_ = true;
    if (hashOn_) {
        tileHash_[0].assign(tiles_, 0);
        tileHash_[1].assign(tiles_, 0);
        RehashAll();
    }
}

// Slot 0 serves every tile wholly inside the region and outside the strip
// and the clean-up range; each other tile gets masks of its own.
void TStepEngine::BuildMasks()
{
    const Bitset edge = EdgeTiles(cols_, rows_, bounded_, tiles_);
    slot_.assign(tiles_, 0);
    std::uint32_t slots = 1;
    ForEachBit(edge, [&](std::size_t t) { slot_[t] = slots++; });
    for (auto *m : {&region_, &strip_, &cleanup_})
        m->assign(static_cast<std::size_t>(slots) * TileWords, 0);
    std::fill(region_.begin(), region_.begin() + TileWords, ~0ull);
    ForEachMaskRun(cols_, rows_, bounded_, [&](Mask m, std::int64_t first, std::int64_t last) {
        std::vector<std::uint64_t> &masks = m == Mask::Region ? region_ : m == Mask::Strip ? strip_ : cleanup_;
        const std::int64_t w0 = first >> 6, w1 = last >> 6;
        for (std::int64_t k = w0; k <= w1; ++k) {
            const std::size_t tile = static_cast<std::size_t>(k) / TileWords;
            if (slot_[tile] == 0) {
                // Slot 0's region is all set already: on to the next tile.
                k = static_cast<std::int64_t>((tile + 1) * TileWords) - 1;
                continue;
            }
            std::uint64_t bits = ~0ull;
            if (k == w0)
                bits &= ~0ull << (first & 63);
            if (k == w1)
                bits &= ~0ull >> (63 - (last & 63));
            masks[static_cast<std::size_t>(slot_[tile]) * TileWords + static_cast<std::size_t>(k) % TileWords] |= bits;
        }
    });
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
    const std::size_t m = static_cast<std::size_t>(slot_[tile]) * TileWords;
    const std::uint64_t *st = strip_.data() + m;
    const std::uint64_t *cl = cleanup_.data() + m;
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
    // The tile hashes exist only while tracked: a field that never goes to a
    // generation never holds them.
    if (on && !hashOn_ && built_) {
        tileHash_[0].assign(tiles_, 0);
        tileHash_[1].assign(tiles_, 0);
        hashOn_ = true;
        RehashAll();
    }
    if (!on) {
        std::vector<std::uint64_t>().swap(tileHash_[0]);
        std::vector<std::uint64_t>().swap(tileHash_[1]);
    }
    hashOn_ = on;
}

void TStepEngine::Sync(const Matr &current, std::uint16_t cols, std::uint16_t rows, std::uint32_t planeBytes,
                       FieldEdges edges)
{
    // A buffer just built is all zero: only the field's own live tiles need
    // reading, and the buffer's pages stay untouched until the step.
    const bool fresh = !built_ || cols_ != cols || rows_ != rows || planeBytes_ != planeBytes ||
                       bounded_ != (edges != FieldEdges::Margin) || torus_ != (edges == FieldEdges::Torus);
    if (fresh)
        Build(cols, rows, edges);
    DiscardNext();
    // Whatever differs is taken from the field: afterwards the two agree.
    std::fill(stale_.begin(), stale_.end(), 0);
    tookWrites_ = false;
    const std::size_t n = std::min<std::size_t>(current.size(), planeBytes_);
    const std::uint8_t *from = current.data();
    std::uint8_t *to = reinterpret_cast<std::uint8_t *>(Plane(cur_));
    if (!bounded_) {
        // Whole tiles with fixed-size copies, then the bytes of a last part tile.
        const std::size_t whole = n / TileBytes;
        // Runs of tiles that are equal, all of them between two batches of
        // the run, are passed over by one library compare.
        constexpr std::size_t Run = 64;
        for (std::size_t t = 0; t < whole; ++t) {
            const std::size_t off = t * TileBytes;
            if (!fresh && t % Run == 0 && t + Run <= whole && std::memcmp(from + off, to + off, Run * TileBytes) == 0) {
                t += Run - 1;
                continue;
            }
            std::uint64_t a[TileWords], b[TileWords], diff = 0;
            std::memcpy(a, from + off, TileBytes);
            if (fresh) {
                for (std::size_t i = 0; i < TileWords; ++i)
                    diff |= a[i];
            } else {
                std::memcpy(b, to + off, TileBytes);
                for (std::size_t i = 0; i < TileWords; ++i)
                    diff |= a[i] ^ b[i];
            }
            if (diff) {
                std::memcpy(to + off, a, TileBytes);
                MarkEdit(t);
                tookWrites_ = true;
            }
        }
        if (n > whole * TileBytes) {
            const std::size_t off = whole * TileBytes;
            if (std::memcmp(from + off, to + off, n - off) != 0) {
                std::memcpy(to + off, from + off, n - off);
                MarkEdit(whole);
                tookWrites_ = true;
            }
        }
        return;
    }
    // Without a margin the engine's ring is its own (a torus's copies of the
    // far edges, a plane's dead cells), and nothing outside the visible field
    // is taken: a tile at an edge is compared and taken through the region's
    // mask.
    bool edited = false;
    const auto take = [&](std::size_t t, std::uint64_t *a, const std::uint64_t *b, std::size_t len) {
        std::uint64_t diff = 0;
        if (slot_[t]) {
            const std::uint64_t *keep = RegionOf(t);
            for (std::size_t i = 0; i < TileWords; ++i) {
                diff |= (a[i] ^ b[i]) & keep[i];
                a[i] = (a[i] & keep[i]) | (b[i] & ~keep[i]);
            }
        } else {
            for (std::size_t i = 0; i < TileWords; ++i)
                diff |= a[i] ^ b[i];
        }
        if (diff) {
            std::memcpy(to + t * TileBytes, a, len);
            MarkEdit(t);
            if (torus_)
                MarkLines(t);
            edited = true;
        }
    };
    const std::size_t whole = n / TileBytes;
    for (std::size_t t = 0; t < whole; ++t) {
        std::uint64_t a[TileWords], b[TileWords] = {};
        std::memcpy(a, from + t * TileBytes, TileBytes);
        if (!fresh)
            std::memcpy(b, to + t * TileBytes, TileBytes);
        take(t, a, b, TileBytes);
    }
    if (n > whole * TileBytes) {
        const std::size_t off = whole * TileBytes;
        std::uint64_t a[TileWords] = {}, b[TileWords] = {};
        std::memcpy(a, from + off, n - off);
        std::memcpy(b, to + off, n - off);
        take(whole, a, b, n - off);
    }
    tookWrites_ = edited;
    if (edited && torus_)
        RefreshRing(cur_, true);
}

// The lines tile `tile` holds some bits of, as lines whose ring may be stale.
void TStepEngine::MarkLines(std::size_t tile)
{
    const std::size_t w = cols_ + 16;
    const std::size_t last = dirtyLines_.size() - 1;
    const std::size_t l0 = std::min(tile * TileBits / w, last), l1 = std::min(((tile + 1) * TileBits - 1) / w, last);
    std::fill(dirtyLines_.begin() + static_cast<std::ptrdiff_t>(l0), dirtyLines_.begin() + static_cast<std::ptrdiff_t>(l1) + 1, 1);
}

// The torus ring of buffer b brought up to date for the marked lines (then
// unmarked): column -1 of a row is its column cols - 1, column cols its
// column 0, row -1 is row rows - 1 and row rows is row 0, ring included. A
// tile whose ring bits change is marked as edited (asEdit, an outside write
// taken over) or as changed by the step. The tiles' other marks need
// nothing: the kernels tell live and differing tiles by their visible cells.
void TStepEngine::RefreshRing(int b, bool asEdit)
{
    std::uint64_t *p = Plane(b);
    const std::int64_t cols = cols_, rows = rows_;
    const auto touched = [&](std::int64_t word) {
        const std::size_t tile = static_cast<std::size_t>(word) / TileWords;
        if (asEdit)
            MarkEdit(tile);
        else
            SetBit(newChanged_, tile);
    };
    const auto copyRow = [&](std::int64_t to, std::int64_t from) {
        for (std::int64_t c = -1; c <= cols; c += 64) {
            const int len = static_cast<int>(std::min<std::int64_t>(64, cols - c + 1));
            PutBits(p, FieldBit(cols, to, c), len, GetBits(p, FieldBit(cols, from, c), len), touched);
        }
    };
    const auto dirty = [&](std::int64_t r) { return dirtyLines_[static_cast<std::size_t>(r + 7)] != 0; };
    for (std::int64_t r = 0; r < rows; ++r) {
        if (!dirty(r))
            continue;
        PutBits(p, FieldBit(cols, r, -1), 1, GetBits(p, FieldBit(cols, r, cols - 1), 1), touched);
        PutBits(p, FieldBit(cols, r, cols), 1, GetBits(p, FieldBit(cols, r, 0), 1), touched);
    }
    if (dirty(-1) || dirty(rows - 1))
        copyRow(-1, rows - 1);
    if (dirty(rows) || dirty(0))
        copyRow(rows, 0);
    std::fill(dirtyLines_.begin(), dirtyLines_.end(), 0);
}

// Never the key of counts (at most 25 bits): a rule with letters in use.
constexpr std::uint32_t TableKey = ~1u;

// The buffers were computed under another rule, and every tile is computed
// again; but buffers just built hold no rule's work yet: all zero, they are
// what any rule that leaves empty space empty makes of empty space, so only
// the tiles the field's cells were written to, and their neighbours, are
// computed (an empty part of a large field costs nothing, and its pages are
// never touched).
void TStepEngine::NewRule(std::uint32_t key, bool emptyStaysEmpty)
{
    const bool fresh = ruleKey_ == FreshKey;
    ruleKey_ = key;
    if (!(fresh && emptyStaysEmpty))
        ForceAll();
}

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
    if (key != ruleKey_)
        NewRule(key, (birth & 1u) == 0);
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
        NewRule(TableKey, !used.Next(0));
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
    job.slot = slot_.data();
    job.region = region_.data();
    job.strip = strip_.data();
    job.cleanup = cleanup_.data();
    for (int i = 0; i < 6; ++i) {
        job.q[i] = q_[i];
        job.s[i] = s_[i];
    }
    job.wrap = bounded_;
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
    for (std::size_t i = 0; i < list_.size();) {
        std::size_t j = i;
        while (j + 1 < list_.size() && list_[j + 1] == list_[j] + 1 && j + 1 - i < MaxTableRun)
            ++j;
        const std::int64_t w0 = static_cast<std::int64_t>(list_[i]) * TileWords;
        HenselWords(plane, static_cast<std::int64_t>(planeBytes_), static_cast<std::ptrdiff_t>(cols_) + 16, *logic_, w0,
                    static_cast<std::int64_t>(j - i + 1) * TileWords, tableOut_);
        for (std::size_t k = i; k <= j; ++k) {
            const std::size_t tile = list_[k];
            const std::size_t first = tile * TileWords;
            const std::uint64_t *computed = tableOut_.data() + (k - i) * TileWords;
            const std::size_t m = static_cast<std::size_t>(slot_[tile]) * TileWords;
            const std::uint64_t *region = region_.data() + m;
            const std::uint64_t *strip = strip_.data() + m;
            const std::uint64_t *cleanup = cleanup_.data() + m;
            // A torus's source holds the ring too: its tiles differ by their
            // visible cells (slot 0's region is all set).
            const std::uint64_t *compared = bounded_ ? region : region_.data();
            const std::uint64_t *a = Plane(src) + first;
            std::uint64_t *d = Plane(dst) + first;
            std::uint64_t changed = 0, differs = 0, live = 0, inStrip = 0, inMargin = 0;
            for (std::size_t x = 0; x < TileWords; ++x) {
                const std::uint64_t next = computed[x] & region[x];
                changed |= next ^ d[x];
                differs |= next ^ (a[x] & compared[x]);
                live |= next;
                inStrip |= next & strip[x];
                inMargin |= next & cleanup[x];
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

    if (torus_) {
        // Only tiles with ring bits or the cells they copy can change the ring.
        for (std::size_t w = 0; w < active_.size(); ++w) {
            std::uint64_t bits = active_[w] & ringTiles_[w];
            while (bits) {
                MarkLines(w * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
                bits &= bits - 1;
            }
        }
        RefreshRing(dst, false);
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
    // A torus or a plane has no margin to clean.
    if (bounded_ || AnySet(stripLive_[cur_]) || !AnySet(marginLive_[cur_]))
        return;
    const Bitset margins = marginLive_[cur_];
    ForEachBit(margins, [&](std::size_t t) {
        std::uint64_t *p = Plane(cur_) + t * TileWords;
        const std::uint64_t *cl = cleanup_.data() + static_cast<std::size_t>(slot_[t]) * TileWords;
        for (std::size_t i = 0; i < TileWords; ++i)
            p[i] &= ~cl[i];
        MarkEdit(t);
        SetBit(stale_, t);
    });
}

// Buffer b's first n bytes into `to`, copied or ORed; on a torus the
// visible cells only, the ring left out.
void TStepEngine::CopyOut(std::uint8_t *to, std::size_t n, int b, bool orInto) const
{
    const auto *from = reinterpret_cast<const std::uint8_t *>(Plane(b));
    if (!bounded_ && !orInto) {
        std::memcpy(to, from, n);
        return;
    }
    if (!bounded_) {
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            std::uint64_t x, y;
            std::memcpy(&x, from + i, 8);
            std::memcpy(&y, to + i, 8);
            y |= x;
            std::memcpy(to + i, &y, 8);
        }
        for (; i < n; ++i)
            to[i] |= from[i];
        return;
    }
    // A torus: tile by tile, the ring masked out of the tiles at an edge.
    const auto give = [&](std::size_t t, std::uint64_t *v, const std::uint64_t *old, std::size_t len) {
        if (slot_[t]) {
            const std::uint64_t *keep = RegionOf(t);
            for (std::size_t i = 0; i < TileWords; ++i)
                v[i] &= keep[i];
        }
        for (std::size_t i = 0; i < TileWords; ++i)
            v[i] |= old[i];
        std::memcpy(to + t * TileBytes, v, len);
    };
    const std::size_t whole = n / TileBytes;
    for (std::size_t t = 0; t < whole; ++t) {
        std::uint64_t v[TileWords], old[TileWords] = {};
        std::memcpy(v, from + t * TileBytes, TileBytes);
        if (orInto)
            std::memcpy(old, to + t * TileBytes, TileBytes);
        give(t, v, old, TileBytes);
    }
    if (n > whole * TileBytes) {
        const std::size_t off = whole * TileBytes;
        std::uint64_t v[TileWords], old[TileWords] = {};
        std::memcpy(v, from + off, TileBytes);
        if (orInto)
            std::memcpy(old, to + off, n - off);
        give(whole, v, old, n - off);
    }
}

void TStepEngine::WriteBack(Matr &current)
{
    if (!built_)
        return;
    DiscardNext();
    const std::size_t n = std::min<std::size_t>(current.size(), planeBytes_);
    ForEachBit(stale_, [&](std::size_t t) { CopyTileOut(current.data(), n, cur_, t); });
    std::fill(stale_.begin(), stale_.end(), 0);
}

// Tile `tile` of buffer b over the same bytes of `to` (n bytes long); on a
// torus the ring is left out.
void TStepEngine::CopyTileOut(std::uint8_t *to, std::size_t n, int b, std::size_t tile) const
{
    const std::size_t off = tile * TileBytes;
    if (off >= n)
        return;
    const std::size_t len = std::min(TileBytes, n - off);
    std::uint64_t v[TileWords];
    std::memcpy(v, Plane(b) + tile * TileWords, TileBytes);
    if (bounded_ && slot_[tile]) {
        std::uint64_t old[TileWords] = {};
        std::memcpy(old, to + off, len);
        const std::uint64_t *keep = RegionOf(tile);
        for (std::size_t i = 0; i < TileWords; ++i)
            v[i] = (v[i] & keep[i]) | (old[i] & ~keep[i]);
    }
    std::memcpy(to + off, v, len);
}

void TStepEngine::KeepCurrent(TKeptPlane &kept) const
{
    static_assert(TKeptPlane::BlockBytes == TileBytes, "a kept block is a tile");
    kept.Clear();
    kept.PlaneBytes = static_cast<std::uint32_t>(planeBytes_);
    if (!built_)
        return;
    // Sized once: a checkpoint of a busy field costs its copy, not the
    // growing of its vectors.
    const std::size_t tiles = CountBits(live_[cur_]);
    kept.Blocks.reserve(tiles);
    kept.Words.reserve(tiles * TileWords);
    ForEachBit(live_[cur_], [&](std::size_t t) {
        const std::uint64_t *p = Plane(cur_) + t * TileWords;
        std::uint64_t v[TileWords], any = 0;
        const std::uint64_t *keep = bounded_ && slot_[t] ? RegionOf(t) : nullptr;
        for (std::size_t i = 0; i < TileWords; ++i) {
            v[i] = keep ? p[i] & keep[i] : p[i];
            any |= v[i];
        }
        if (!any)
            return;
        kept.Blocks.push_back(static_cast<std::uint32_t>(t));
        kept.Words.insert(kept.Words.end(), v, v + TileWords);
    });
}

void TStepEngine::AddNextTo(Matr &next) const
{
    // NextPlane is all zero here between steps; OR keeps the result exactly
    // that of a computation that only ever sets bits.
    CopyOut(next.data(), std::min<std::size_t>(next.size(), planeBytes_), cur_ ^ 1, true);
}

bool TStepEngine::CurrentEquals(const TKeptPlane &kept) const
{
    if (kept.PlaneBytes != planeBytes_)
        return false;
    std::size_t k = 0;
    bool equal = true;
    // Every live tile must be the next kept block, with its words; a kept
    // block left over is a tile that is empty now.
    ForEachBit(live_[cur_], [&](std::size_t t) {
        if (!equal)
            return;
        const std::uint64_t *p = Plane(cur_) + t * TileWords;
        const std::uint64_t *keep = bounded_ && slot_[t] ? RegionOf(t) : nullptr;
        std::uint64_t v[TileWords], any = 0;
        for (std::size_t i = 0; i < TileWords; ++i) {
            v[i] = keep ? p[i] & keep[i] : p[i];
            any |= v[i];
        }
        if (!any)
            return;
        equal = k < kept.Blocks.size() && kept.Blocks[k] == t &&
                std::memcmp(v, kept.Words.data() + k * TileWords, TileBytes) == 0;
        ++k;
    });
    return equal && k == kept.Blocks.size();
}

std::uint64_t TStepEngine::CurrentLiveCells() const
{
    std::uint64_t n = 0;
    ForEachBit(live_[cur_], [&](std::size_t t) {
        const std::uint64_t *p = Plane(cur_) + t * TileWords;
        // A torus's ring is no part of the field.
        if (bounded_ && slot_[t]) {
            std::uint64_t inside[TileWords];
            for (std::size_t i = 0; i < TileWords; ++i)
                inside[i] = p[i] & RegionOf(t)[i];
            n += CountCells(inside, TileWords);
        } else {
            n += CountCells(p, TileWords);
        }
    });
    return n;
}

} // namespace Life
