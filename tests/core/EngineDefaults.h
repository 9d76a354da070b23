// The engine state the tests start from: Conway's rule with its skip of cells
// without a live neighbour, 10-pixel cells.
#pragma once

#include "core/engine/Planes.h"

inline void ResetEngineDefaults()
{
    Life::CellSize = 10;
    Life::SurviveSet = 12;
    Life::BirthSet = 8;
    Life::SetOwnRules(false);
}
