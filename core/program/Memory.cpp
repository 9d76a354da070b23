// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/program/Memory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

namespace Life {

namespace {

constexpr std::uint64_t Unknown = std::numeric_limits<std::uint64_t>::max();

// A line "Name:   1234 kB" of a /proc file, in bytes; 0 when absent.
std::uint64_t KilobyteLine(const char *path, const std::string &wanted)
{
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        std::string name, unit;
        std::uint64_t value = 0;
        if (fields >> name >> value >> unit && name == wanted && unit == "kB")
            return value * 1024;
    }
    return 0;
}

std::uint64_t MemAvailable()
{
    if (const std::uint64_t bytes = KilobyteLine("/proc/meminfo", "MemAvailable:"))
        return bytes;
    const long pages = ::sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0)
        return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
    return Unknown;
}

// What a limit still leaves: the process already holds part of what it
// counts (its libraries, its windows, the field it has now).
std::uint64_t LeftUnder(int resource, const std::string &usedBy)
{
    rlimit limit{};
    if (::getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return Unknown;
    const auto cap = static_cast<std::uint64_t>(limit.rlim_cur);
    const std::uint64_t used = KilobyteLine("/proc/self/status", usedBy);
    return cap > used ? cap - used : 0;
}

} // namespace

std::uint64_t AvailableMemory()
{
    return std::min({MemAvailable(), LeftUnder(RLIMIT_AS, "VmSize:"), LeftUnder(RLIMIT_DATA, "VmData:")});
}

} // namespace Life
