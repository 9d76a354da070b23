// SPDX-License-Identifier: GPL-3.0-or-later
// Pixel arithmetic of the field and the main window's status bar, free of
// any window so that it can be checked on its own.
#pragma once

#include <array>
#include <cstdint>

namespace Life {

// Inclusive pixel bounds.
struct PixelRect {
    int left, top, right, bottom;
};

// The square of cell (col, row): CellSize - 1 pixels each way, the remaining
// pixel of the pitch being the grid line on its right and bottom.
PixelRect CellSquare(int col, int row, int cellSize);

// Whole cells that fit into `pixels` at pitch cellSize (0 for a non-positive size).
int CellsFitting(int pixels, int cellSize);

// The cell the coordinate panel names for client pixel (x, y), counted from
// 1, or false when the pointer is not over the field (the 3-pixel band at
// the top and left counts as outside).
bool PointerCell(int x, int y, int cellSize, int fieldPixelWidth, int fieldPixelHeight,
                 int &col, int &row);

// Widths of the size, coordinate, generation and speed panels for a main
// window `outerWidth` pixels wide.
std::array<int, 4> StatusPanelWidths(int outerWidth);

// The four panels and, after them, a population panel of `populationWidth`
// pixels, shown while the control strip (which shows the population) is
// hidden: the four give up room for it as long as each keeps at least three
// quarters of its own width; in a narrower window the population panel gives
// way (width 0) and the four keep theirs.
std::array<int, 5> StatusPanelWidthsWithPopulation(int outerWidth, int populationWidth);

} // namespace Life
