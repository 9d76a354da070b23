// SPDX-License-Identifier: GPL-3.0-or-later
// Identify on the field of a full-HD screen at cell pitch 2 (910 x 515): the
// queen bee shuttle, a period-30 oscillator, found on a copy of the field as
// the pattern info window finds it.
#include "BenchFields.h"
#include "core/analysis/FieldSubject.h"

#include <benchmark/benchmark.h>

namespace {

void IdentifyQueenBeeShuttle(benchmark::State &state)
{
    Life::TLifeField field;
    EmptyConwayField(field, 910, 515);
    const char *rows[] = {".........O............", ".......O.O............", "......O.O.............",
                          "OO...O..O...........OO", "OO....O.O...........OO", ".......O.O............",
                          ".........O............"};
    for (int r = 0; r < 7; ++r)
        for (int c = 0; rows[r][c]; ++c)
            if (rows[r][c] == 'O')
                field.SetCell(250 + r, 440 + c, 1);
    int period = 0;
    for (auto _ : state) {
        Life::TFieldCopy subject(field);
        const Life::TIdentifyResult r = Life::IdentifyPattern(subject);
        period = r.Period;
        benchmark::DoNotOptimize(r);
    }
    state.counters["period"] = period;
}

} // namespace

BENCHMARK(IdentifyQueenBeeShuttle)->Unit(benchmark::kMillisecond);
