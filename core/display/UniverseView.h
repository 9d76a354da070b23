// SPDX-License-Identifier: GPL-3.0-or-later
// A universe: the field made as large as the user wants, of which the window
// shows a part at a scale of its own. This is the window-free half: the
// scales, where a cell lands on the screen and which cell a pixel shows,
// zooming around a point, panning, fitting, and the picture of the visible
// part drawn from the plane. Plain C++ only.
#pragma once

#include <cstdint>

namespace Life {

class TLifeField;

// The universe as the user chose it ("Universe..."): kept in the program's
// own settings file, never in Life.Ini. Enabled false is the classic field,
// as large as the window.
struct TUniverseSetting {
    bool Enabled = false;
    std::uint32_t Cols = 0;
    std::uint32_t Rows = 0;
    bool Wrap = false;   // opposite edges are neighbours (a torus)
    // Dead cells beyond the edge and no margin (Golly's bounded plane, ":P");
    // never with Wrap. Neither: cells vanish beyond the margin, as in the
    // classic field.
    bool DeadBeyondEdge = false;
    bool operator==(const TUniverseSetting &) const = default;
};

inline constexpr std::uint32_t MaxUniverseSide = 65535;

// The scales a view steps through, smallest first: 16, 8, 4 and 2 cells per
// pixel (negative), then 1 .. 23 and 32 pixels per cell. Below 1:16 the
// scales go on by powers of two as far as a universe needs to be seen whole
// (LeastScaleFor).
inline constexpr int ViewScales[] = {-16, -8, -4, -2, 1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                     12,  13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 32};
inline constexpr int SmallestViewScale = -16;
// Cells a pixel at the most: one pixel shows the largest universe's side.
inline constexpr int MaxCellsAPixel = 65536;
inline constexpr int LargestViewScale = 32;

// The part of the universe the window shows. Scale > 0: pixels per cell;
// Scale < 0: -Scale cells per pixel. The pixel at the top-left of the
// field area shows cell (OriginRow, OriginCol), which may lie outside the
// universe: the view may be panned past its edges.
struct TUniverseView {
    int Scale = 10;
    std::int64_t OriginCol = 0;
    std::int64_t OriginRow = 0;
    int Width = 0;    // the field area in pixels
    int Height = 0;
    bool operator==(const TUniverseView &) const = default;
};

// The next scale in or out; the same scale at either end. Out goes on past
// the list's end by powers of two while not below `least`.
int ZoomedInScale(int scale);
int ZoomedOutScale(int scale, int least = SmallestViewScale);
// The nearest scale of the list, or of the powers of two below it, that is
// not larger than `scale`.
int ValidViewScale(int scale);
// The least scale a view of a universe of cols x rows cells goes out to:
// the one that shows it whole, and 1:16 at least.
int LeastScaleFor(const TUniverseView &view, std::int64_t cols, std::int64_t rows);

// The first cell a pixel shows, one coordinate: at n cells per pixel, the
// pixel shows cells first .. first + n - 1.
std::int64_t PixelToCell(const TUniverseView &view, std::int64_t origin, int pixel);
// The pixel range a cell covers, one coordinate: first .. last inclusive. At
// n cells per pixel, the one pixel that holds it.
void CellToPixels(const TUniverseView &view, std::int64_t origin, std::int64_t cell, std::int64_t &first,
                  std::int64_t &last);

// The view at `scale` keeping the cell under pixel (x, y) under it.
void ZoomAround(TUniverseView &view, int scale, int x, int y);
// The view of a drag that began at origin (fromCol, fromRow) and has moved
// the pointer (dx, dy) pixels: the picture follows the pointer, by whole
// cells.
void PanByPixels(TUniverseView &view, std::int64_t fromCol, std::int64_t fromRow, int dx, int dy);
// By whole cells (the arrow keys): a tenth of the view, at least one cell.
void PanByStep(TUniverseView &view, int dirX, int dirY);
// The largest scale at which the box of cells (left, top, width x height)
// fits the view (below 1:16 if need be), and the box centred. An empty box
// (width 0) changes nothing.
void FitBox(TUniverseView &view, std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height);
// The view's centre on cell (col, row), the scale kept.
void CentreOn(TUniverseView &view, std::int64_t col, std::int64_t row);
// Whether the box fits the view at its scale.
bool BoxFits(const TUniverseView &view, std::int64_t width, std::int64_t height);
// The view moved as little as keeps part of a universe of cols x rows cells
// in it: an eighth of the view each way, or the whole side of a smaller
// universe, so that panning and zooming never lose it off the screen.
void KeepInSight(TUniverseView &view, std::int64_t cols, std::int64_t rows);

// The universe and the part of it shown. Assigning {} gives the state at
// start: the classic field. The program keeps one (ui/program/ProgramState.h).
struct TUniverseState {
    TUniverseSetting Setting;
    TUniverseView View;
    bool Shown() const { return Setting.Enabled; }
};

// Colours of the picture as 0xAARRGGBB.
struct TViewColors {
    std::uint32_t Live = 0;
    std::uint32_t Dead = 0;
    std::uint32_t Line = 0;
    std::uint32_t Outside = 0;   // beyond the universe's edges
    bool Grid = true;            // lines between cells at 4 pixels per cell and more
};

// Draws pixels x0 .. x1 - 1, y0 .. y1 - 1 of the view (clipped to it) into
// `pixels` (the view's top-left pixel at pixels[0], `stride` pixels a line).
// At 2 pixels per cell and more a cell is drawn as the classic field draws
// it: a line on the cell's first pixel row and column (from 4 pixels on, or
// the grid is off), its square inside; the universe's edges are lines even
// without the grid. At 1 pixel per cell
// a pixel is its cell; below, a pixel is live when any cell it covers is.
void RenderView(const TLifeField &field, const TUniverseView &view, const TViewColors &colors,
                std::uint32_t *pixels, std::int64_t stride, int x0, int y0, int x1, int y1);

} // namespace Life
