// Going to generation 1,000,000 as the go-to-generation dialog does: from a
// fresh 50% soup on the fields of cell pitch 10 and 2 of a full-HD screen,
// and again once the field has become periodic.
#include "engine/core/GoToGeneration.h"
#include "engine/core/Planes.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

void Soup(int cols, int rows)
{
    Life::SurviveSet = 12;
    Life::BirthSet = 8;
    Life::SetOwnRules(false);
    Life::SetUpFieldSize(static_cast<std::uint16_t>(cols), static_cast<std::uint16_t>(rows));
    std::mt19937 rng(42);
    std::uniform_int_distribution<int> coin(0, 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            Life::SetCell(r, c, static_cast<std::uint8_t>(coin(rng)));
}

void GoToMillion(benchmark::State &state, int cols, int rows, bool settled)
{
    for (auto _ : state) {
        state.PauseTiming();
        Soup(cols, rows);
        if (settled)
            Life::RunGenerations(1000000, nullptr);
        state.ResumeTiming();
        const Life::GoToResult r = Life::RunGenerations(1000000, nullptr);
        state.counters["committed"] = r.committed;
        state.counters["ended_early"] = r.end != Life::GoToEnd::Finished;
    }
}

BENCHMARK_CAPTURE(GoToMillion, fresh_182x103, 182, 103, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(GoToMillion, fresh_910x515, 910, 515, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(GoToMillion, periodic_182x103, 182, 103, true)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(GoToMillion, periodic_910x515, 910, 515, true)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
