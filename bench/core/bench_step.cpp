// SPDX-License-Identifier: GPL-3.0-or-later
// One generation (ComputeNextPlane + CommitGeneration) on the field of a
// full-HD screen at cell pitch 10 (182 x 103) and 2 (910 x 515), on a 50%
// soup and on a few gliders: the cell-by-cell algorithm first, then the
// engine with each kernel this CPU runs. The engine's rows carry the ratio
// to the cell-by-cell time of the same workload ("x_literal").
#include "BenchFields.h"
#include "core/engine/LifeField.h"
#include "core/engine/StepKernel.h"
#include "tests/core/LiteralLife.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>

namespace {

enum Workload { Soup, Gliders };

// Steps before the field is put back, so that a soup stays a fresh soup and
// the gliders stay on the field.
constexpr int RestoreEvery = 64;

std::string Key(int cols, Workload w) { return std::to_string(cols) + (w == Soup ? "soup" : "gliders"); }

// Seconds per step of the cell-by-cell algorithm, by workload, from its
// latest run; Google Benchmark has no ratio across rows of its own.
std::map<std::string, double> literalSecondsPerStep;

template <class F>
double SecondsPerStep(benchmark::State &state, F step)
{
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state)
        step();
    const std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
    return state.iterations() ? d.count() / static_cast<double>(state.iterations()) : 0;
}

void Report(benchmark::State &state, int cols, Workload w, double perStep, bool literal)
{
    state.counters["gen/s"] = benchmark::Counter(perStep > 0 ? 1 / perStep : 0);
    if (literal)
        literalSecondsPerStep[Key(cols, w)] = perStep;
    else if (literalSecondsPerStep.count(Key(cols, w)) && perStep > 0)
        state.counters["x_literal"] = benchmark::Counter(literalSecondsPerStep[Key(cols, w)] / perStep);
}

Life::Matr Field(Life::TLifeField &field, int cols, int rows, Workload w)
{
    EmptyConwayField(field, cols, rows);
    if (w == Soup) {
        FillSoup(field, cols, rows);
    } else {
        for (int g = 0; g < 6; ++g) {
            const int r = 5 + g * (rows - 12) / 6, c = 5 + g * (cols - 12) / 6;
            for (auto [dr, dc] : {std::pair{0, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}})
                field.SetCell(r + dr, c + dc, 1);
        }
    }
    return field.CurrentPlane;
}

void Literal(benchmark::State &state, int cols, int rows, Workload w)
{
    Life::TLifeField field;
    const Life::Matr start = Field(field, cols, rows, w);
    LiteralLife::Field f = LiteralLife::FromField(field);
    int n = 0;
    const double perStep = SecondsPerStep(state, [&] {
        if (++n % RestoreEvery == 0)
            f.cur = start;
        f.Compute(12, 8, false);
        f.Commit();
    });
    Report(state, cols, w, perStep, true);
}

void Fast(benchmark::State &state, int cols, int rows, Workload w, const char *kernel)
{
    Life::TLifeField field;
    const Life::Matr start = Field(field, cols, rows, w);
    if (!field.ChooseKernel(kernel)) {
        state.SkipWithError("kernel not available on this CPU");
        return;
    }
    int n = 0;
    const double perStep = SecondsPerStep(state, [&] {
        if (++n % RestoreEvery == 0)
            field.CurrentPlane = start;
        field.ComputeNextPlane();
        field.CommitGeneration();
    });
    Report(state, cols, w, perStep, false);
}

// The same step as the go-to-generation loop and jorlife-run make it: on the
// engine's own planes, without the copies the per-step interface needs.
void Batch(benchmark::State &state, int cols, int rows, Workload w)
{
    Life::TLifeField field;
    const Life::Matr start = Field(field, cols, rows, w);
    field.BeginBatch();
    int n = 0;
    const double perStep = SecondsPerStep(state, [&] {
        if (++n % RestoreEvery == 0) {
            field.EndBatch();
            field.CurrentPlane = start;
            field.BeginBatch();
        }
        field.BatchStep();
    });
    field.EndBatch();
    Report(state, cols, w, perStep, false);
}

void Register()
{
    struct Size {
        int cols, rows;
    };
    for (Size s : {Size{182, 103}, Size{910, 515}}) {
        for (Workload w : {Soup, Gliders}) {
            const std::string key = std::to_string(s.cols) + "x" + std::to_string(s.rows) + (w == Soup ? "/soup" : "/gliders");
            benchmark::RegisterBenchmark(("literal/" + key).c_str(), Literal, s.cols, s.rows, w)
                ->Unit(benchmark::kMicrosecond)
                ->MinTime(0.3);
            for (const char *k : {"portable", "sse2", "avx2", "avx512", "avx512vbmi2"})
                benchmark::RegisterBenchmark((std::string("step_") + k + "/" + key).c_str(), Fast, s.cols, s.rows, w, k)
                    ->Unit(benchmark::kMicrosecond)
                    ->MinTime(0.3);
            benchmark::RegisterBenchmark(("batch/" + key).c_str(), Batch, s.cols, s.rows, w)
                ->Unit(benchmark::kMicrosecond)
                ->MinTime(0.3);
        }
    }
}

const bool registered = (Register(), true);

} // namespace
