// SPDX-License-Identifier: GPL-3.0-or-later
// The splash pause lasts more than one and at most two seconds, wherever in
// the 32-bit millisecond count it starts, a wrap of the count included.
#include "core/program/StartupWait.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// How long the wait lasts when it starts at `start`, stepping the clock 1 ms.
std::uint32_t WaitLength(std::uint32_t start)
{
    std::uint32_t now = start;
    std::uint32_t elapsed = 0;
    while (!Life::StartupWaitOver(start, now)) {
        ++now;  // wraps at 2^32
        if (++elapsed > 5000)
            break;
    }
    return elapsed;
}

} // namespace

TEST(StartupWait, LastsPastTheSecondAfterNext)
{
    struct Case {
        std::uint32_t start, length;
    } cases[] = {
        {0, 2000},               // on a second boundary: the full two seconds
        {1, 1999},
        {999, 1001},             // just before a boundary: a little over one
        {123456, 1544},
        {0xFFFFFFFFu - 100, 2000 - (0xFFFFFFFFu - 100) % 1000},  // wraps during the wait
        {0xFFFFFFFFu, 2000 - 0xFFFFFFFFu % 1000},                // starts on the last tick
    };
    for (const Case &c : cases) {
        const std::uint32_t length = WaitLength(c.start);
        EXPECT_EQ(length, c.length) << "start " << c.start;
        EXPECT_GT(length, 1000u) << "start " << c.start;
        EXPECT_LE(length, 2000u) << "start " << c.start;
    }
}

TEST(StartupWait, RunsOnTheGivenClock)
{
    std::uint32_t tick = 0xFFFFFFFFu - 500;
    int reads = 0;
    Life::StartupWaitOn([&] {
        ++reads;
        return tick += 10;
    });
    EXPECT_GT(reads, 100);
    EXPECT_LE(reads, 202);
}
