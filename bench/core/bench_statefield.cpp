// SPDX-License-Identifier: GPL-3.0-or-later
// The multi-state field on a 910 x 515 plane (Golly's ":P910,515") of 30%
// soup: Brian's Brain and Star Wars (Generations), Bosco's rule (Larger
// than Life, range 5) and a rule of range 100, whose step costs about what
// range 5 costs. Each iteration is one generation of the go-to loop; the
// soup is put back every 64 generations so that it stays busy. The
// whole-process comparison with bgolly is bench/golly_compare_families.sh.
#include "core/engine/StateField.h"
#include "core/formats/RuleText.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

void Soup(benchmark::State &state, const char *ruleText)
{
    const Life::TRule rule = *Life::ReadRule(ruleText).Rule;
    Life::TStateField field(910, 515, Life::FieldEdge::Plane, rule);
    std::mt19937 rng(1);
    for (int y = 0; y < 515; ++y)
        for (int x = 0; x < 910; ++x)
            field.SetCell(x, y, std::uniform_int_distribution<int>(0, 99)(rng) < 30);
    const Life::TStateField start = field;
    int n = 0;
    for (auto _ : state) {
        if (++n % 64 == 0) {
            state.PauseTiming();
            field = start;
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(field.RunGeneration(Life::GenerationOrder::Next));
    }
    state.counters["gen/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK_CAPTURE(Soup, BriansBrain, "/2/3")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Soup, StarWars, "345/2/4")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Soup, BoscoR5, "R5,C0,M1,S34..58,B34..45,NM")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Soup, R100, "R100,C0,M1,S12100..40401,B0..12099,NM")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Soup, R10Circular, "R10,C0,M1,S100..200,B110..150,NC")->Unit(benchmark::kMillisecond);
