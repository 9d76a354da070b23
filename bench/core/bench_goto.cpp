// SPDX-License-Identifier: GPL-3.0-or-later
// Going to generation 1,000,000 as the go-to-generation dialog does: from a
// fresh 50% soup on the fields of cell pitch 10 and 2 of a full-HD screen,
// and again once the field has become periodic.
#include "BenchFields.h"
#include "core/engine/LifeField.h"

#include <benchmark/benchmark.h>

namespace {

void GoToMillion(benchmark::State &state, int cols, int rows, bool settled)
{
    Life::TLifeField field;
    for (auto _ : state) {
        state.PauseTiming();
        EmptyConwayField(field, cols, rows);
        FillSoup(field, cols, rows);
        if (settled)
            field.RunGenerations(1000000);
        state.ResumeTiming();
        const Life::GoToResult r = field.RunGenerations(1000000);
        state.counters["committed"] = r.committed;
        state.counters["ended_early"] = r.end != Life::GoToEnd::Finished;
    }
}

BENCHMARK_CAPTURE(GoToMillion, fresh_182x103, 182, 103, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(GoToMillion, fresh_910x515, 910, 515, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(GoToMillion, periodic_182x103, 182, 103, true)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(GoToMillion, periodic_910x515, 910, 515, true)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
