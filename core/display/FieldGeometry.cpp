// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/display/FieldGeometry.h"

namespace Life {

PixelRect CellSquare(int col, int row, int cellSize)
{
    const int x = col * cellSize;
    const int y = row * cellSize;
    // Example: col 2, row 0, cellSize 10 gives x 20, y 0 and the square {21, 1, 29, 9}, so the
    // pitch's first pixel column and row (x 20, y 0) stay outside it.
    return {x + 1, y + 1, x + cellSize - 1, y + cellSize - 1};
}

int CellsFitting(int pixels, int cellSize)
{
    if (pixels <= 0 || cellSize <= 0)
        return 0;
    return pixels / cellSize;
}

bool PointerCell(int x, int y, int cellSize, int fieldPixelWidth, int fieldPixelHeight,
                 int &col, int &row)
{
    // A cellSize of 0 or less is refused here because it divides below.
    if (x < 3 || x >= fieldPixelWidth || y < 3 || y >= fieldPixelHeight || cellSize <= 0)
        return false;
    // Counted from 1: x 25 at pitch 10 is column 3.
    col = x / cellSize + 1;
    row = y / cellSize + 1;
    return true;
}

std::array<int, 4> StatusPanelWidths(int outerWidth)
{
    const int w = outerWidth;
    // Example: outerWidth 900 gives 180, 204, 216 and 253.
    return {w / 5, (w * 2) / 9 + 4, (w * 7) / 30 + 6, (w * 31) / 110};
}

std::array<int, 5> StatusPanelWidthsWithPopulation(int outerWidth, int populationWidth)
{
    const std::array<int, 4> own = StatusPanelWidths(outerWidth);
    const int ownTotal = own[0] + own[1] + own[2] + own[3];
    const int room = outerWidth - populationWidth;
    // room * 4 < ownTotal * 3 means room is below three quarters of the four panels' total, tested
    // without division.
    if (populationWidth <= 0 || ownTotal <= 0 || room * 4 < ownTotal * 3)
        return {own[0], own[1], own[2], own[3], 0};
    if (room >= ownTotal)
        return {own[0], own[1], own[2], own[3], outerWidth - ownTotal};
    std::array<int, 5> widths{};
    int given = 0;
    for (int i = 0; i < 4; ++i) {
        // Each width is scaled and rounded down, so their sum is at most room and the population
        // panel's remainder is at least populationWidth.
        widths[std::size_t(i)] = own[std::size_t(i)] * room / ownTotal;
        given += widths[std::size_t(i)];
    }
    widths[4] = outerWidth - given;
    return widths;
}

} // namespace Life
