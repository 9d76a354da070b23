// Sets of live cells and the plane's visible live cells. Qt-free, so the
// window tests and the windowless editing tests read the field the same way.
#pragma once

#include "core/engine/LifeField.h"

#include <set>
#include <utility>

namespace JorTest {

using Cells = std::set<std::pair<int, int>>; // (row, col), as GetCell takes them

// The live cells of the visible field.
inline Cells LiveCells()
{
    Cells live;
    for (int row = 0; row < Life::Engine.FieldRows; ++row)
        for (int col = 0; col < Life::Engine.FieldCols; ++col)
            if (Life::Engine.GetCell(row, col))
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
