// SPDX-License-Identifier: GPL-3.0-or-later
// How much memory the program may count on, asked before a field is made so
// that a field too large for the machine is refused with a message instead
// of failing half-way.
#pragma once

#include <cstdint>

namespace Life {

// The kernel's estimate of memory available without swapping (MemAvailable
// of /proc/meminfo, else the free pages sysconf reports), and no more than
// what the process's address-space and data limits leave beside what it
// holds already. Unknown: the largest value, so that nothing is refused on
// a guess.
std::uint64_t AvailableMemory();

} // namespace Life
