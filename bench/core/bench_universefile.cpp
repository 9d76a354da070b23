// SPDX-License-Identifier: GPL-3.0-or-later
// Saving and opening a universe of 7,280 x 4,080 cells, half of them alive
// (about 15 million): the RLE written from the field, and read back into a
// field of its own, gzip-compressed too, as a ".rle.gz" would be. And how
// soon compressed files that inflate beyond the bound are refused: zeros
// (stopped at the first block), one member whose trailer states its size
// (refused before inflating), and text in many members, which is inflated
// up to the bound.
#include "BenchFields.h"
#include "core/engine/LifeField.h"
#include "core/formats/Gzip.h"
#include "core/formats/UniverseFile.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Cols = 7280, Rows = 4080;

const Life::TLifeField &Soup()
{
    static const Life::TLifeField field = [] {
        Life::TLifeField f;
        EmptyConwayField(f, Cols, Rows);
        FillSoup(f, Cols, Rows);
        return f;
    }();
    return field;
}

void WriteUniverse(benchmark::State &state)
{
    const Life::TLifeField &field = Soup();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = Life::WriteUniverseRle(field, false);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["megabytes"] = double(bytes) / (1 << 20);
}

void ReadUniverse(benchmark::State &state, bool compressed)
{
    std::string text = Life::WriteUniverseRle(Soup(), false);
    if (compressed)
        text = Life::Gzip(text);
    for (auto _ : state) {
        Life::TLifeField field;
        const Life::UniverseReadResult r = Life::ReadUniverse(text, field, UINT64_MAX);
        state.counters["cells"] = double(r.Population);
        benchmark::DoNotOptimize(field.CurrentPlane.data());
    }
}

void RefuseBomb(benchmark::State &state, int kind)
{
    std::string bomb;
    if (kind == 0) {
        bomb = Life::Gzip(std::string(1 << 20, '\0'));
        for (int i = 0; i < 12; ++i)
            bomb += bomb; // 4 GB of zeros in 4,096 members
    } else if (kind == 1) {
        bomb = Life::Gzip(std::string(300u << 20, 'b'));
    } else {
        bomb = Life::Gzip("x = 1, y = 1\n");
        const std::string member = Life::Gzip(std::string(1 << 20, 'b'));
        for (int i = 0; i < 257; ++i)
            bomb += member;
    }
    for (auto _ : state) {
        Life::TLifeField field;
        const Life::UniverseReadResult r = Life::ReadUniverse(bomb, field, UINT64_MAX);
        benchmark::DoNotOptimize(r.Error.Problem);
    }
}

BENCHMARK_CAPTURE(RefuseBomb, zeros_4gb, 0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(RefuseBomb, one_member_300mb, 1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(RefuseBomb, members_257mb, 2)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK(WriteUniverse)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(ReadUniverse, rle, false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(ReadUniverse, rle_gz, true)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
