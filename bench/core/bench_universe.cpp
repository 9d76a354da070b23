// SPDX-License-Identifier: GPL-3.0-or-later
// Universes larger than the window: the step of a 7,280 x 4,080 field of 50%
// soup (1:4 on a full-HD screen), plain and wrapped as a torus, and setting
// up a 16,384 x 16,384 field (SetUpFieldSize and the step engine's first
// Sync, which builds its buffers). The counters give the memory the field
// reckons it needs (MemoryNeed) and what it holds once built; the whole
// process's peak is measured on jorlife-run by bench/universe_memory.sh.
#include "BenchFields.h"
#include "core/engine/LifeField.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double MB = 1024.0 * 1024.0;

void Memory(benchmark::State &state, const Life::TLifeField &field)
{
    state.counters["need_MB"] = static_cast<double>(Life::TLifeField::MemoryNeed(field.FieldCols, field.FieldRows)) / MB;
    state.counters["held_MB"] = static_cast<double>(field.AllocatedBytes()) / MB;
    state.counters["plane_MB"] = static_cast<double>(field.PlaneBytes) / MB;
}

// Steps before the soup is put back, so that it stays a fresh soup.
constexpr int RestoreEvery = 32;

// The bare step in a batch (batch), or one generation of the run with the
// field's planes taken and handed back around it (StepGeneration, as the
// timer and Next make it: run).
void SoupStep(benchmark::State &state, bool wrap, bool batch)
{
    constexpr int cols = 7280, rows = 4080;
    Life::TLifeField field;
    EmptyConwayField(field, cols, rows);
    field.SetWrap(wrap);
    FillSoup(field, cols, rows);
    const Life::Matr start = field.CurrentPlane;
    if (batch)
        field.BeginBatch();
    int n = 0;
    for (auto _ : state) {
        if (++n % RestoreEvery == 0) {
            state.PauseTiming();
            if (batch)
                field.EndBatch();
            field.CurrentPlane = start;
            if (batch)
                field.BeginBatch();
            state.ResumeTiming();
        }
        if (batch)
            field.BatchStep();
        else
            field.StepGeneration(Life::GenerationOrder::Timer);
    }
    if (batch)
        field.EndBatch();
    state.counters["gen/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["Mcells/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * cols * rows / 1e6,
                                                    benchmark::Counter::kIsRate);
    Memory(state, field);
}

void SetUp(benchmark::State &state, int side, bool wrap)
{
    for (auto _ : state) {
        state.PauseTiming();
        {
            Life::TLifeField field;
            field.SetWrap(wrap);
            state.ResumeTiming();
            field.SetUpFieldSize(static_cast<std::uint16_t>(side), static_cast<std::uint16_t>(side));
            field.SetCell(side / 2, side / 2, 1);
            field.BeginBatch();
            benchmark::DoNotOptimize(field.CurrentPlane.data());
            state.PauseTiming();
            Memory(state, field);
        }
        state.ResumeTiming();
    }
}

// The first generation after the set-up: every tile is computed once.
void FirstGeneration(benchmark::State &state, int side)
{
    for (auto _ : state) {
        state.PauseTiming();
        {
            Life::TLifeField field;
            field.SetUpFieldSize(static_cast<std::uint16_t>(side), static_cast<std::uint16_t>(side));
            field.SetCell(side / 2, side / 2, 1);
            field.BeginBatch();
            state.ResumeTiming();
            field.RunGeneration(Life::GenerationOrder::Timer, &field.Generation);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

BENCHMARK_CAPTURE(SoupStep, batch_plain_7280x4080, false, true)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK_CAPTURE(SoupStep, batch_torus_7280x4080, true, true)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK_CAPTURE(SoupStep, run_plain_7280x4080, false, false)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK_CAPTURE(SoupStep, run_torus_7280x4080, true, false)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK_CAPTURE(SetUp, plain_16384x16384, 16384, false)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(SetUp, torus_16384x16384, 16384, true)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(FirstGeneration, plain_16384x16384, 16384)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
