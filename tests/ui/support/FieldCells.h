// Cells and pixels of the main window's field for window tests: put cells
// straight into the plane, read the visible ones back, and check the
// picture against the plane.
#pragma once

#include <QPoint>

#include <set>
#include <utility>

namespace JorTest {

using Cells = std::set<std::pair<int, int>>; // (row, col), as GetCell takes them

// Sets the cells alive in CurrentPlane (margin cells allowed) and redraws.
void PutCells(const Cells &cells);
// The live cells of the visible field.
Cells LiveCells();
Cells Moved(const Cells &cells, int dRow, int dCol);
// A client pixel in the middle of a cell's square.
QPoint CellCenter(int col, int row);
// How many visible cells the picture shows in a state other than the
// plane's; every pixel of each square is checked.
int CellsShownWrong();
// Whether the picture is exactly what a full redraw paints. Redraws.
bool PictureIsFresh();

} // namespace JorTest
