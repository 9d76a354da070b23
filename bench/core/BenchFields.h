// SPDX-License-Identifier: GPL-3.0-or-later
// The starting fields the engine benchmarks share.
#pragma once

#include "core/engine/LifeField.h"

#include <random>

// An empty field of cols x rows cells under Conway's rule.
inline void EmptyConwayField(Life::TLifeField &field, int cols, int rows)
{
    field = {};
    field.SetUpFieldSize(static_cast<std::uint16_t>(cols), static_cast<std::uint16_t>(rows));
}

// Every visible cell alive with even odds; the same soup on every call.
inline void FillSoup(Life::TLifeField &field, int cols, int rows)
{
    std::mt19937 rng(42);
    std::uniform_int_distribution<int> coin(0, 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            field.SetCell(r, c, static_cast<std::uint8_t>(coin(rng)));
}
