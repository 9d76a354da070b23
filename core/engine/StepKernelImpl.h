// SPDX-License-Identifier: GPL-3.0-or-later
// The kernel body, included once per instruction set by a translation unit
// that has selected its target first. Everything here has internal linkage
// so that each unit keeps its own code.
#pragma once

#include "core/engine/StepKernel.h"
#include "core/engine/ConwayRule.h"

#include <cstring>

namespace Life::StepKernels {
namespace {

// GCC ignores vector_size on a dependent alias, so each width is spelled out.
template <int N>
struct VecOf;
template <>
struct VecOf<1> {
    typedef std::uint64_t type __attribute__((vector_size(8)));
};
template <>
struct VecOf<2> {
    typedef std::uint64_t type __attribute__((vector_size(16)));
};
template <>
struct VecOf<4> {
    typedef std::uint64_t type __attribute__((vector_size(32)));
};
template <>
struct VecOf<8> {
    typedef std::uint64_t type __attribute__((vector_size(64)));
};
template <int N>
using Vec = typename VecOf<N>::type;
static_assert(sizeof(Vec<4>) == 32);

template <int N>
[[gnu::always_inline]] inline Vec<N> Load(const std::uint64_t *p)
{
    Vec<N> v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <int N>
[[gnu::always_inline]] inline void Store(std::uint64_t *p, Vec<N> v)
{
    std::memcpy(p, &v, sizeof v);
}

// Bits j*64 + d ... of the plane, lane by lane: a funnel shift of two
// neighbouring words.
template <int N>
[[gnu::always_inline]] inline Vec<N> Fetch(const std::uint64_t *p, std::ptrdiff_t q, unsigned s)
{
    const Vec<N> lo = Load<N>(p + q);
    const Vec<N> hi = Load<N>(p + q + 1);
#if defined(JORLIFE_KERNEL_FUNNEL_SHIFT)
    // One double-width shift per lane (AVX-512 VBMI2).
    if constexpr (N == 8)
        return (Vec<8>)_mm512_shrdv_epi64((__m512i)lo, (__m512i)hi, _mm512_set1_epi64(static_cast<long long>(s)));
#endif
    return (lo >> s) | ((hi << 1) << (63 - s));
}

// OR of all lanes, by folding the vector in halves.
template <int N>
[[gnu::always_inline]] inline std::uint64_t AnyLane(Vec<N> v)
{
    if constexpr (N == 1) {
        std::uint64_t r;
        std::memcpy(&r, &v, sizeof r);
        return r;
    } else {
        Vec<N / 2> lo, hi;
        std::memcpy(&lo, &v, sizeof lo);
        std::memcpy(&hi, reinterpret_cast<const char *>(&v) + sizeof lo, sizeof hi);
        return AnyLane<N / 2>(lo | hi);
    }
}

inline void PutBit(std::uint64_t *bits, std::uint32_t i, bool value)
{
    const std::uint64_t m = 1ull << (i & 63);
    if (value)
        bits[i >> 6] |= m;
    else
        bits[i >> 6] &= ~m;
}

template <int N>
[[gnu::always_inline]] inline void Add3(Vec<N> x, Vec<N> y, Vec<N> z, Vec<N> &carry, Vec<N> &sum)
{
    const Vec<N> xy = x ^ y;
    sum = xy ^ z;
    carry = (x & y) | (z & xy);
}

template <int N>
[[gnu::always_inline]] inline Vec<N> Mux(Vec<N> sel, Vec<N> whenClear, Vec<N> whenSet)
{
    return whenClear ^ ((whenClear ^ whenSet) & sel);
}

template <int N, bool Conway, bool Wrap>
[[gnu::always_inline]] inline void RunTiles(const Job &job)
{
    using V = Vec<N>;

    // For any rule: new state = B[n] ^ (alive & (S[n] ^ B[n])), chosen by a
    // multiplexer tree over the count bits.
    V birthMask[9], flipMask[9];
    for (int n = 0; n < 9; ++n) {
        const std::uint64_t b = ((job.birth >> n) & 1u) ? ~0ull : 0ull;
        const std::uint64_t sv = ((job.survive >> n) & 1u) ? ~0ull : 0ull;
        birthMask[n] = V{} + b;
        flipMask[n] = V{} + (b ^ sv);
    }

    // Everything the loop reads from the job, in locals: the stores into the
    // planes could otherwise alias the job and force reloads.
    const std::uint64_t *__restrict src = job.src;
    std::uint64_t *__restrict dst = job.dst;
    const std::uint64_t *__restrict region = job.region;
    const std::uint64_t *__restrict strip = job.strip;
    const std::uint64_t *__restrict cleanup = job.cleanup;
    const std::uint32_t *slot = job.slot;
    const std::ptrdiff_t q0 = job.q[0], q1 = job.q[1], q2 = job.q[2], q3 = job.q[3], q4 = job.q[4], q5 = job.q[5];
    const unsigned s0 = job.s[0], s1 = job.s[1], s2 = job.s[2], s3 = job.s[3], s4 = job.s[4], s5 = job.s[5];
    const std::uint32_t *tiles = job.tiles;
    const std::size_t count = job.count;
    std::uint64_t *changed = job.changed;
    std::uint64_t *differs = job.differs;
    std::uint64_t *live = job.live;
    std::uint64_t *stripLive = job.stripLive;
    std::uint64_t *marginLive = job.marginLive;

    for (std::size_t ti = 0; ti < count; ++ti) {
        const std::uint32_t tile = tiles[ti];
        const std::size_t j0 = static_cast<std::size_t>(tile) * TileWords;
        const std::size_t ms = static_cast<std::size_t>(slot[tile]) * TileWords - j0;
        V accChanged{}, accDiffers{}, accLive{}, accStrip{}, accMargin{};
        for (std::size_t j = j0; j < j0 + TileWords; j += N) {
            const std::uint64_t *p = src + j;
            const V a = Load<N>(p);
            const V left = Fetch<N>(p, -1, 63);
            const V right = Fetch<N>(p, 0, 1);
            const V ul = Fetch<N>(p, q0, s0);
            const V um = Fetch<N>(p, q1, s1);
            const V ur = Fetch<N>(p, q2, s2);
            const V dl = Fetch<N>(p, q3, s3);
            const V dm = Fetch<N>(p, q4, s4);
            const V dr = Fetch<N>(p, q5, s5);

            V u1, u0, d1, d0;
            Add3<N>(ul, um, ur, u1, u0);
            Add3<N>(dl, dm, dr, d1, d0);
            const V m0 = left ^ right;
            const V m1 = left & right;
            V t1, c0, x1, x0;
            Add3<N>(u0, d0, m0, t1, c0);
            Add3<N>(u1, d1, m1, x1, x0);
            const V c1 = x0 ^ t1;
            const V y1 = x0 & t1;
            const V c2 = x1 ^ y1;

            V next;
            if constexpr (Conway) {
                // Count 3, or count 2 on a live cell; count 8 has c1 clear.
                next = c1 & ~c2 & (c0 | a);
            } else {
                const V c3 = x1 & y1;
                V sel[9];
                for (int n = 0; n < 9; ++n)
                    sel[n] = birthMask[n] ^ (a & flipMask[n]);
                const V m01 = Mux<N>(c0, sel[0], sel[1]);
                const V m23 = Mux<N>(c0, sel[2], sel[3]);
                const V m45 = Mux<N>(c0, sel[4], sel[5]);
                const V m67 = Mux<N>(c0, sel[6], sel[7]);
                const V m03 = Mux<N>(c1, m01, m23);
                const V m47 = Mux<N>(c1, m45, m67);
                const V m07 = Mux<N>(c2, m03, m47);
                next = Mux<N>(c3, m07, sel[8]);
            }
            const V inside = Load<N>(region + (ms + j));
            next &= inside;

            const V old = Load<N>(dst + j);
            Store<N>(dst + j, next);
            accChanged |= next ^ old;
            // On a torus the source holds the ring of far-edge copies, which
            // the step leaves out: a tile differs by its visible cells.
            if constexpr (Wrap)
                accDiffers |= next ^ (a & inside);
            else
                accDiffers |= next ^ a;
            accLive |= next;
            accStrip |= next & Load<N>(strip + (ms + j));
            accMargin |= next & Load<N>(cleanup + (ms + j));
        }
        if (AnyLane<N>(accChanged))
            changed[tile >> 6] |= 1ull << (tile & 63);
        PutBit(differs, tile, AnyLane<N>(accDiffers) != 0);
        PutBit(live, tile, AnyLane<N>(accLive) != 0);
        PutBit(stripLive, tile, AnyLane<N>(accStrip) != 0);
        PutBit(marginLive, tile, AnyLane<N>(accMargin) != 0);
    }
}

template <int N>
inline void RunJob(const Job &job)
{
    // Vectors no wider than a tile.
    constexpr int L = N < static_cast<int>(TileWords) ? N : static_cast<int>(TileWords);
    // Conway's rule as used by the step: survive on 2 and 3, birth on 3.
    const bool conway = job.survive == ConwaySurvive && job.birth == ConwayBirth;
    if (job.wrap)
        conway ? RunTiles<L, true, true>(job) : RunTiles<L, false, true>(job);
    else
        conway ? RunTiles<L, true, false>(job) : RunTiles<L, false, false>(job);
}

} // namespace
} // namespace Life::StepKernels
