// SPDX-License-Identifier: GPL-3.0-or-later
// Cells and pixels of the main window's field for window tests: put cells
// straight into the plane, read the visible ones back, and check the
// picture against the plane.
#pragma once

#include "tests/support/CellSets.h"

#include <QPoint>
#include <QRgb>
#include <QtGlobal>

namespace JorTest {

// The live cells of the program's field.
Cells LiveCells();
// Sets the cells alive in CurrentPlane (margin cells allowed) and redraws.
void PutCells(const Cells &cells);
// Sets and paints the cells as a drawing does: the commands of a field with
// live cells enabled, the population plot begun anew.
void DrawCells(const Cells &cells);
// A seeded soup over the visible field, about 35% alive.
Cells RandomSoup(quint32 seed);
// A client pixel in the middle of a cell's square.
QPoint CellCenter(int col, int row);
// The picture's pixel there, as the field image holds it.
QRgb CellPixel(int col, int row);
// How many visible cells the picture shows in a state other than the
// plane's; every pixel of each square is checked.
int CellsShownWrong();
// Whether the picture is exactly what a full redraw paints. Redraws.
bool PictureIsFresh();

} // namespace JorTest
