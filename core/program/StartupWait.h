// SPDX-License-Identifier: GPL-3.0-or-later
// The pause that keeps the splash window on the screen: from the moment it
// starts until the millisecond tick count has passed two whole-second
// boundaries' worth of time from the second it started in, so it lasts more
// than one and at most two seconds. Counted on the difference of the 32-bit
// tick values, so a wrap of the tick count neither ends it early nor makes
// it endless.
#pragma once

#include <cstdint>
#include <functional>

namespace Life {

// True once the wait that began at startTick is over at nowTick.
bool StartupWaitOver(std::uint32_t startTick, std::uint32_t nowTick);

// Busy-waits on `tick` (default: a monotonic millisecond clock) without
// handling any events.
void StartupWaitOn(const std::function<std::uint32_t()> &tick);

std::uint32_t MillisecondTick();

} // namespace Life
