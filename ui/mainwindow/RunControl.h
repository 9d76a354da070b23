// SPDX-License-Identifier: GPL-3.0-or-later
// Run state shared beyond the run commands: how many generations one timer
// event computes, and the five speed levels.
#pragma once

#include "ui/mainwindow/ShellState.h"

#include <cstdint>

namespace Life {

// Speed levels, fastest first: 0 Fastest, 1 Fast, 2 Medium, 3 Slow, 4 Slowest.
inline constexpr int SpeedLevelCount = 5;
inline constexpr int MediumSpeed = 2;
// The timer interval of a level in milliseconds: 0, 100, 300, 500, 1000.
unsigned SpeedInterval(int level);

} // namespace Life
