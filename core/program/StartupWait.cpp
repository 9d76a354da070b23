// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/program/StartupWait.h"

#include <chrono>

namespace Life {

bool StartupWaitOver(std::uint32_t startTick, std::uint32_t nowTick)
{
    // The wait ends at the start of the second after next: 2000 ms less the
    // part of the current second already gone.
    const std::uint32_t length = 2000u - startTick % 1000u;
    return static_cast<std::uint32_t>(nowTick - startTick) >= length;
}

void StartupWaitOn(const std::function<std::uint32_t()> &tick)
{
    const std::uint32_t start = tick();
    while (!StartupWaitOver(start, tick())) {
    }
}

std::uint32_t MillisecondTick()
{
    using namespace std::chrono;
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace Life
