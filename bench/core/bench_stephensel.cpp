// SPDX-License-Identifier: GPL-3.0-or-later
// The step of a non-totalistic rule (StepHensel) on the field of a full-HD
// screen at cell pitch 2 (910 x 515): a fresh 50% soup, and the same soup
// after 2,000 generations. bench/golly_compare_hensel.sh sets these against
// bgolly's QuickLife on the same field. The "field" rows run the field
// object's step under the rule, the way the program runs it.
#include "BenchFields.h"
#include "core/engine/StepHensel.h"
#include "core/formats/RuleText.h"

#include <benchmark/benchmark.h>

#include <utility>

namespace {

constexpr int Cols = 910, Rows = 515;

void StepHenselSoup(benchmark::State &state, const char *ruleText, int settle)
{
    const Life::HenselLogic logic(Life::ReadLifeRule(ruleText).Rule->Rule);
    Life::TLifeField field;
    EmptyConwayField(field, Cols, Rows);
    FillSoup(field, Cols, Rows);
    Life::Matr a = field.CurrentPlane, b(a.size());
    for (int g = 0; g < settle; ++g) {
        Life::StepHensel(a.data(), b.data(), Cols, Rows, logic);
        std::swap(a, b);
    }
    for (auto _ : state) {
        Life::StepHensel(a.data(), b.data(), Cols, Rows, logic);
        std::swap(a, b);
        benchmark::DoNotOptimize(a.data());
    }
    state.counters["nodes"] = static_cast<double>(logic.Nodes().size());
    state.counters["gen/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The field object's own step under the rule (tiles, activity marks, end
// tests, Conway mode as the program's default): what a run of the program
// costs. A fresh soup is put back every 64 generations so that it stays one.
void FieldSoup(benchmark::State &state, const char *ruleText, int settle)
{
    Life::TLifeField field;
    EmptyConwayField(field, Cols, Rows);
    field.SetRule(Life::ReadLifeRule(ruleText).Rule->Rule);
    FillSoup(field, Cols, Rows);
    field.BeginBatch();
    for (int g = 0; g < settle; ++g)
        field.BatchStep();
    field.EndBatch();
    const Life::Matr start = field.CurrentPlane;
    field.BeginBatch();
    int n = 0;
    for (auto _ : state) {
        if (settle == 0 && ++n % 64 == 0) {
            field.EndBatch();
            field.CurrentPlane = start;
            field.BeginBatch();
        }
        field.BatchStep();
    }
    field.EndBatch();
    state.counters["gen/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK_CAPTURE(FieldSoup, field B2-a/S12 fresh, "B2-a/S12", 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FieldSoup, field B2-a/S12 settled, "B2-a/S12", 2000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FieldSoup, field B3/S23 fresh, "B3/S23", 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(StepHenselSoup, B2-a/S12 fresh, "B2-a/S12", 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(StepHenselSoup, B2-a/S12 settled, "B2-a/S12", 2000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(StepHenselSoup, B2ak3nr4iy/S3-nr4ent5er fresh, "B2ak3nr4iy/S3-nr4ent5er", 0)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(StepHenselSoup, B3/S23 as a table, "B3/S23", 0)->Unit(benchmark::kMicrosecond);
