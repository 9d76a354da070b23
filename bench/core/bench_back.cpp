// SPDX-License-Identifier: GPL-3.0-or-later
// Back by checkpoints: a 10,000-generation run of a 50% soup, made as the
// run makes it (batches, each generation noted on the line), then 1,000
// Backs, on the 910 x 515 field and on a 7,280 x 4,080 universe. The
// counters give the time per Back (its recomputation from the checkpoints
// included) and the slowest, the run's cost of the checkpoints against the
// same run without them, all in thread CPU time, and the memory the line
// holds (64 MB at most, the edit history empty).
#include "BenchFields.h"
#include "core/editing/GenerationHistory.h"
#include "core/engine/LifeField.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

namespace {

constexpr double MB = 1024.0 * 1024.0;
constexpr int Generations = 10000, Backs = 1000;
// Generations a batch makes: about what a timer event of the run makes on
// the 910 x 515 soup.
constexpr int Batch = 64;

// The thread's CPU time: the run's cost on a machine shared with other work.
double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The run, with the line told of each generation or not.
double Run(Life::TLifeField &field, Life::TGenerationHistory *history)
{
    const double began = CpuSeconds();
    for (int made = 0; made < Generations; made += Batch) {
        field.BeginBatch();
        if (history)
            history->Begin(field, Life::TLineStep::Step);
        for (int i = 0; i < Batch; ++i) {
            field.RunGeneration(Life::GenerationOrder::Timer, &field.Generation);
            if (history)
                history->Made(field);
        }
        field.EndBatch();
    }
    return CpuSeconds() - began;
}

void BackAfterARun(benchmark::State &state, int cols, int rows)
{
    for (auto _ : state) {
        state.PauseTiming();
        Life::TLifeField plain;
        EmptyConwayField(plain, cols, rows);
        FillSoup(plain, cols, rows);
        Life::TLifeField field = plain;
        Life::TGenerationHistory history;
        const double without = Run(plain, nullptr);
        const double with = Run(field, &history);
        state.counters["run_cost_x"] = with / without;
        state.counters["checkpoints"] = double(history.Checkpoints());
        state.counters["interval"] = double(history.Interval());
        state.counters["reach"] = double(history.Depth());
        state.counters["held_MB_run"] = double(history.Bytes()) / MB;
        state.ResumeTiming();
        const double began = CpuSeconds();
        double slowest = 0;
        for (int i = 0; i < Backs; ++i) {
            const double one = CpuSeconds();
            if (!history.Back(field)) {
                state.SkipWithError("Back reached no further");
                break;
            }
            slowest = std::max(slowest, CpuSeconds() - one);
        }
        state.counters["ms/Back"] = (CpuSeconds() - began) * 1000 / Backs;
        state.counters["slowest_ms"] = slowest * 1000;
        state.counters["held_MB_back"] = double(history.Bytes()) / MB;
    }
}

void BM_BackSoup910x515(benchmark::State &state) { BackAfterARun(state, 910, 515); }
void BM_BackUniverse7280x4080(benchmark::State &state) { BackAfterARun(state, 7280, 4080); }

BENCHMARK(BM_BackSoup910x515)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BackUniverse7280x4080)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
