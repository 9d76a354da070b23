// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the field into the main window's picture (Life::MainForm). All
// positions are client pixels; cells are (col, row) from the top-left.
#pragma once

#include "ui/mainwindow/ShellState.h"
#include "core/display/UniverseView.h"

#include <QRect>
#include <QRgb>

#include <cstdint>

class TFieldCanvas;

namespace Life {

// The square of a cell, without its grid lines.
QRect CellRect(int col, int row);
// Pen and brush to `color` (a program colour, 0x00BBGGRR), then fill CellRect.
// The canvas keeps the colour, so a caller painting many cells of one colour
// may follow with FillCellRect.
void PaintCell(int col, int row, std::uint32_t color);
void FillCellRect(int col, int row);
void PaintLiveCell(int col, int row);
void PaintDeadCell(int col, int row);
// Paints many cells straight into the picture, each exactly as PaintLiveCell
// or PaintDeadCell would: the picture's pixels and the two colours are taken
// once, so a generation's thousands of squares cost a few instructions each.
// Lives no longer than one painting pass; the picture must keep its size.
class TCellWriter
{
public:
    TCellWriter();
    // Cells firstCol + i of `row` for each bit i set in `cells`: live where
    // bit i of `live` is set, dead elsewhere.
    void PaintWord(int row, int firstCol, std::uint64_t cells, std::uint64_t live);

private:
    TFieldCanvas &canvas;
    QRgb *pixels;
    qsizetype stride;
    int pitch;
    QRgb liveColor, deadColor;
    int colsFitting, rowsFitting;  // cells whose square lies wholly in the picture
};

// Paints the visible cells in which two planes laid out as CurrentPlane
// differ, as `next` has them. A null plane stands for an empty one.
void PaintPlaneChanges(const std::uint8_t *shown, const std::uint8_t *next);
// Paints the visible live cells of a plane laid out as CurrentPlane, as live
// cells, or as dead ones when asLive is false (clearing them off the picture).
inline void PaintLiveCellsOf(const std::uint8_t *plane, bool asLive)
{
    asLive ? PaintPlaneChanges(nullptr, plane) : PaintPlaneChanges(plane, nullptr);
}

// A line in the current pen from (x1, y1) up to but excluding (x2, y2); the
// pen position is put back afterwards.
void DrawGridLine(int x1, int y1, int x2, int y2);

// An empty field for the current client size, CellSize, PanelWidth and
// StatusBarSpace: surround, border, background, geometry, cleared planes,
// grid, size and generation panels. Generation is kept.
void SetUpField();
// The whole field again from CurrentPlane (the Refresh command).
void RedrawField();

// The universe (Universe.Shown()): the view's size from the client size
// (the field area beside the strip and above the status bar), and the
// whole view drawn from CurrentPlane. Changes to the plane are drawn by
// the main window's UniverseChanged, once per pass of the event loop.
void FitUniverseViewToClient();
void RenderUniverse();
// The colours the universe is drawn in.
TViewColors UniverseColors();

// The platform's button-face colour, also the background behind the strip.
QRgb ButtonFaceColor();
// Fills the picture under the control strip (from PanelWidth pixels left of
// the right edge, the whole height) with the button-face colour.
void ClearStripBackground();

// SetUpField for a changed geometry (cell size, window) that keeps the live
// cells still inside the new field at their (row, col) from the top-left
// corner, painted; those beyond it go. False when cells were lost.
bool SetUpFieldKeepingCells();

} // namespace Life
