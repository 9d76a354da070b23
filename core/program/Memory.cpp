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

std::uint64_t MemAvailable()
{
    std::ifstream meminfo("/proc/meminfo");
    std::string line;
    while (std::getline(meminfo, line)) {
        std::istringstream fields(line);
        std::string name, unit;
        std::uint64_t value = 0;
        if (fields >> name >> value >> unit && name == "MemAvailable:" && unit == "kB")
            return value * 1024;
    }
    const long pages = ::sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0)
        return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
    return Unknown;
}

std::uint64_t Limit(int resource)
{
    rlimit limit{};
    if (::getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return Unknown;
    return static_cast<std::uint64_t>(limit.rlim_cur);
}

} // namespace

std::uint64_t AvailableMemory()
{
    return std::min({MemAvailable(), Limit(RLIMIT_AS), Limit(RLIMIT_DATA)});
}

} // namespace Life
