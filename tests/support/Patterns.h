// SPDX-License-Identifier: GPL-3.0-or-later
// The patterns the tests of every layer put on a field, written once: rows
// from the top, 'O' alive. Qt-free.
#pragma once

#include "tests/support/CellSets.h"

#include <string>
#include <vector>

namespace JorTest {

using PatternRows = std::vector<std::string>;

inline const PatternRows GliderRows{".O.", "..O", "OOO"};   // heads down and right
inline const PatternRows LwssRows{".O..O", "O....", "O...O", "OOOO."};  // heads left
inline const PatternRows GosperGunRows{
    "........................O...........",
    "......................O.O...........",
    "............OO......OO............OO",
    "...........O...O....OO............OO",
    "OO........O.....O...OO..............",
    "OO........O...O.OO....O.O...........",
    "..........O.....O.......O...........",
    "...........O...O....................",
    "............OO......................",
};

// The live cells of the rows with their top-left at (row, col).
inline Cells PatternCells(const PatternRows &rows, int row = 0, int col = 0)
{
    Cells cells;
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            if (rows[r][c] == 'O')
                cells.insert({row + int(r), col + int(c)});
    return cells;
}

} // namespace JorTest
