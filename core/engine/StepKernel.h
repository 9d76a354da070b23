// SPDX-License-Identifier: GPL-3.0-or-later
// The word-parallel generation kernel. The plane is one long bit string in
// which the eight neighbours of bit k are always bits k +- 1, k +- W and
// k +- W +- 1 (W = FieldCols + 16, the line length), so a whole machine word
// of cells is computed at once from eight shifted copies of the plane:
// a bit-sliced adder gives each cell's neighbour count as four bit planes,
// and the rule turns count and state into the new state.
//
// The plane is cut into tiles of TileWords words; the kernel computes a list
// of tiles and reports per tile what the activity tracking needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Life::StepKernels {

inline constexpr std::size_t TileWords = 16;

struct Job {
    const std::uint64_t *src = nullptr;     // the current generation (word 0 = plane word 0)
    std::uint64_t *dst = nullptr;           // receives the next generation
    // The masks, one tile of TileWords words each for every slot: tile t's
    // masks are the slot[t]'s. Most tiles of a large field lie wholly inside
    // the computed region and touch neither the edge strip nor the margin;
    // they share slot 0 (region all set, strip and clean-up clear), so the
    // masks take a few tiles a line instead of three whole planes.
    const std::uint32_t *slot = nullptr;
    const std::uint64_t *region = nullptr;  // set bits: cells the rule is applied to
    const std::uint64_t *strip = nullptr;   // set bits: the edge strip
    const std::uint64_t *cleanup = nullptr; // set bits: what the margin clean-up clears
    // Word offset q and bit shift s of the neighbour rows: for d in
    // -W-1, -W, -W+1, W-1, W, W+1, d = 64 q + s with 0 <= s < 64.
    std::ptrdiff_t q[6] = {};
    unsigned s[6] = {};
    bool wrap = false;          // a torus: the source's cells outside the region are the ring
    std::uint16_t survive = 0;  // rule as used: count 0 already removed in Conway mode
    std::uint16_t birth = 0;
    const std::uint32_t *tiles = nullptr;
    std::size_t count = 0;
    // Bitsets over tiles. changed: set when dst differs from what dst held
    // before (only ever set). differs, live, stripLive, marginLive: set or
    // cleared: dst differs from src (on a torus: src's cells in the region)
    // / holds a live cell / a live cell of the edge strip / a live cell the
    // clean-up would clear.
    std::uint64_t *changed = nullptr;
    std::uint64_t *differs = nullptr;
    std::uint64_t *live = nullptr;
    std::uint64_t *stripLive = nullptr;
    std::uint64_t *marginLive = nullptr;
};

using KernelFn = void (*)(const Job &);

enum class Isa { Portable, Sse2, Avx2, Avx512, Avx512Vbmi2 };

struct KernelInfo {
    Isa isa;
    const char *name;
    KernelFn run;
};

// Kernels this CPU can run, narrowest first.
std::vector<KernelInfo> AvailableKernels();

// The widest kernel this CPU runs: what a field's step uses unless it is
// told otherwise.
const KernelInfo &WidestKernel();
// The kernel of that name ("portable", "sse2", "avx2", "avx512",
// "avx512vbmi2"); none when this CPU cannot run it.
const KernelInfo *FindKernel(const std::string &name);

// One entry point per instruction set (each in its own translation unit,
// compiled for that set).
void RunPortable(const Job &job);
void RunSse2(const Job &job);
void RunAvx2(const Job &job);
void RunAvx512(const Job &job);
void RunAvx512Vbmi2(const Job &job);

} // namespace Life::StepKernels
