// SPDX-License-Identifier: GPL-3.0-or-later
// Sets of live cells and the plane's visible live cells. Qt-free, so the
// window tests and the windowless editing tests read the field the same way.
#pragma once

#include "core/engine/LifeField.h"

#include <set>
#include <utility>

namespace JorTest {

using Cells = std::set<std::pair<int, int>>; // (row, col), as GetCell takes them

// The live cells of the field's visible part.
inline Cells LiveCells(const Life::TLifeField &field)
{
    Cells live;
    for (int row = 0; row < field.FieldRows; ++row)
        for (int col = 0; col < field.FieldCols; ++col)
            if (field.GetCell(row, col))
                live.insert({row, col});
    return live;
}

inline Cells Moved(const Cells &cells, int dRow, int dCol)
{
    Cells out;
    for (auto [row, col] : cells)
        out.insert({row + dRow, col + dCol});
    return out;
}

} // namespace JorTest
