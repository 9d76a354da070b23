// SPDX-License-Identifier: GPL-3.0-or-later
// The unbounded universe: single steps by tiles (acorn to generation 5,206,
// a 1,000 x 1,000 soup of 50% for 1,000 generations), HashLife's jumps
// (Golly's breeder to 2^20 and 2^30 when Golly's patterns are installed, a
// glider gun otherwise), and the picture of a large pattern at 1:2^k drawn
// from the tree. bench/hashlife_compare.sh measures the same against bgolly,
// whole process and memory.
#include "core/engine/UnboundedUniverse.h"
#include "core/formats/UnboundedFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace {

constexpr double MB = 1024.0 * 1024.0;
const char *const GollyPatterns = "/usr/share/golly/Patterns/";

void Acorn(Life::TUnboundedUniverse &u)
{
    for (auto [x, y] : {std::pair{1, 0}, {3, 1}, {0, 2}, {1, 2}, {4, 2}, {5, 2}, {6, 2}})
        u.SetCell(x, y, 1);
}

void Soup(Life::TUnboundedUniverse &u, int side)
{
    std::mt19937 rng(42);
    std::uniform_int_distribution<int> coin(0, 1);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (coin(rng))
                u.SetCell(x, y, 1);
}

// A run of `generations` single steps from the start `fill` makes.
template <class Fill>
void SingleSteps(benchmark::State &state, Fill fill, int generations)
{
    for (auto _ : state) {
        state.PauseTiming();
        Life::TUnboundedUniverse u;
        u.SetAlgorithm(Life::UnboundedAlgorithm::Tiles);
        fill(u);
        state.ResumeTiming();
        for (int g = 0; g < generations; ++g)
            u.Step(1);
        benchmark::DoNotOptimize(u.Population());
    }
    state.counters["gen/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * generations,
                                                 benchmark::Counter::kIsRate);
}

void BM_TilesAcorn5206(benchmark::State &state) { SingleSteps(state, Acorn, 5206); }
BENCHMARK(BM_TilesAcorn5206)->Unit(benchmark::kMillisecond);

void BM_TilesSoup1000(benchmark::State &state)
{
    SingleSteps(state, [](Life::TUnboundedUniverse &u) { Soup(u, 1000); }, 1000);
}
BENCHMARK(BM_TilesSoup1000)->Unit(benchmark::kMillisecond);

bool Load(Life::TUnboundedUniverse &u, const std::string &relative)
{
    std::ifstream in(GollyPatterns + relative, std::ios::binary);
    if (!in)
        return false;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Life::ReadUnbounded(text, u, std::uint64_t(1) << 32).Ok();
}

// A jump of 2^k generations from a fresh universe (no memoised results).
void Jump(benchmark::State &state, const std::string &file, int k)
{
    std::uint64_t population = 0, bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Life::TUnboundedUniverse u;
        if (!Load(u, file)) {
            state.SkipWithError("Golly's patterns are not installed");
            return;
        }
        state.ResumeTiming();
        u.Step(std::uint64_t(1) << k);
        population = u.Population();
        bytes = u.AllocatedBytes();
    }
    state.counters["population"] = static_cast<double>(population);
    state.counters["held_MB"] = static_cast<double>(bytes) / MB;
}

void BM_HashLifeBreeder2e20(benchmark::State &state) { Jump(state, "Life/Breeders/breeder.lif", 20); }
BENCHMARK(BM_HashLifeBreeder2e20)->Unit(benchmark::kMillisecond);
void BM_HashLifeBreeder2e30(benchmark::State &state) { Jump(state, "Life/Breeders/breeder.lif", 30); }
BENCHMARK(BM_HashLifeBreeder2e30)->Unit(benchmark::kMillisecond);
void BM_HashLifeMetapixelGalaxy65536(benchmark::State &state) { Jump(state, "HashLife/metapixel-galaxy.mc.gz", 16); }
BENCHMARK(BM_HashLifeMetapixelGalaxy65536)->Unit(benchmark::kMillisecond)->Iterations(1);

// The whole breeder at 2^30 (10^15 cells over 10^9 x 10^9) drawn on
// 1,920 x 1,080 pixels.
void BM_RenderBreeder2e30(benchmark::State &state)
{
    Life::TUnboundedUniverse u;
    if (!Load(u, "Life/Breeders/breeder.lif")) {
        state.SkipWithError("Golly's patterns are not installed");
        return;
    }
    u.Step(std::uint64_t(1) << 30);
    const Life::TCellRect box = *u.BoundingBox();
    int shift = 0;
    while ((box.Width >> shift) > 1920 || (box.Height >> shift) > 1080)
        ++shift;
    const Life::TCellRect area{box.X, box.Y, std::int64_t(1920) << shift, std::int64_t(1080) << shift};
    std::vector<std::uint8_t> pixels;
    for (auto _ : state) {
        u.Render(area, shift, pixels);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.counters["shift"] = shift;
}
BENCHMARK(BM_RenderBreeder2e30)->Unit(benchmark::kMillisecond);

} // namespace
