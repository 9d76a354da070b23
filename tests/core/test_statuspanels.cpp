// SPDX-License-Identifier: GPL-3.0-or-later
// The status bar's panels with the population's beside them: it takes its
// room from the four while each keeps three quarters of its width, and gives
// way in a narrower window.
#include "core/display/FieldGeometry.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace Life;

TEST(StatusPanels, PopulationPanelTakesItsRoomOrGivesWay)
{
    struct Case {
        int outer, population;
        bool shown;
    };
    for (const Case c : {Case{1024, 130, true}, Case{534, 100, true}, Case{800, 0, false}, Case{300, 140, false},
                         Case{2000, 150, true}}) {
        SCOPED_TRACE(testing::Message() << c.outer << " wide, population " << c.population);
        const std::array<int, 4> own = StatusPanelWidths(c.outer);
        const std::array<int, 5> w = StatusPanelWidthsWithPopulation(c.outer, c.population);
        if (!c.shown) {
            EXPECT_EQ(w[4], 0);
            for (std::size_t i = 0; i < 4; ++i)
                EXPECT_EQ(w[i], own[i]);
            continue;
        }
        EXPECT_GE(w[4], c.population);
        EXPECT_LE(std::accumulate(w.begin(), w.end(), 0), c.outer);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_LE(w[i], own[i]);
            EXPECT_GE(w[i] * 4, own[i] * 3);
        }
    }
}
