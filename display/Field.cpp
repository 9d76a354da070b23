/*
 * Draws the Life field on the main window's canvas: a bordered background, optional grid lines,
 * and cells as filled squares in program colours converted to ARGB. SetUpField first paints the
 * area left of the panel in the window colour, then draws border and background, recomputes the
 * field geometry, draws the grid and refreshes the status text. RedrawField repaints the same
 * frame and then every live cell of the current plane. Both end by telling the main form the field
 * was repainted. Pen and brush are shared canvas state, so each step sets the colours it needs
 * before filling.
 */
#include "display/Field.h"

#include "display/FieldCanvas.h"
#include "display/StatusBar.h"
#include "display/core/ColorPack.h"
#include "display/core/DisplayState.h"
#include "display/core/FieldGeometry.h"
#include "engine/core/Planes.h"
#include "shell/Life.h"
#include "shell/Windows.h"

#include <QApplication>
#include <QPalette>

namespace Life {

bool SkipNextPaint = false;

namespace {

TFieldCanvas &Canvas() { return *MainForm->Canvas; }

// Field size in pixels for the current client size, as SetUpField will set it.
void FieldPixels(int &w, int &h, int &cols, int &rows)
{
    // Width and height become whole multiples of CellSize, so the drawn field covers only complete
    // cells.
    cols = CellsFitting(MainForm->ClientWidth() - PanelWidth, CellSize);
    rows = CellsFitting(MainForm->ClientHeight() - StatusBarSpace, CellSize);
    w = cols * CellSize;
    h = rows * CellSize;
}

void BorderAndBackground(int w, int h)
{
    TFieldCanvas &c = Canvas();
    c.SetPenColor(ProgramColorToArgb(LineColor));
    c.SetBrushColor(ProgramColorToArgb(FieldColor));
    // Rectangle leaves out its right and bottom edges, so the extra pixel puts the outline on x =
    // w and y = h. For example, with w = 100 the border lines sit at x = 0 and x = 100 and the
    // background fills 1..99.
    c.Rectangle(0, 0, w + 1, h + 1);
}

// The pen holds LineColor already.
void GridLines(int w, int h, int cols, int rows)
{
    if (GridOff)
        return;
    // Lines fall at every multiple of CellSize; the last one (i = cols) lands on the border at w.
    // The pen colour is left over from BorderAndBackground, so that call must come first.
    for (int i = 1; i <= cols; ++i)
        DrawGridLine(i * CellSize, 0, i * CellSize, h);
    for (int j = 1; j <= rows; ++j)
        DrawGridLine(0, j * CellSize, w, j * CellSize);
}

} // namespace

QRgb ButtonFaceColor() { return QApplication::palette().color(QPalette::Window).rgb(); }

QRect CellRect(int col, int row)
{
    const PixelRect r = CellSquare(col, row, CellSize);
    return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
}

void FillCellRect(int col, int row)
{
    const QRect r = CellRect(col, row);
    // CellRect's right and bottom are inclusive while FillRect excludes x2 and y2, so the +1 fills
    // the whole square.
    Canvas().FillRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
}

void PaintCell(int col, int row, std::uint32_t color)
{
    const QRgb c = ProgramColorToArgb(color);
    Canvas().SetPenColor(c);
    Canvas().SetBrushColor(c);
    FillCellRect(col, row);
}

void PaintLiveCell(int col, int row) { PaintCell(col, row, CellColor); }
void PaintDeadCell(int col, int row) { PaintCell(col, row, FieldColor); }

void DrawGridLine(int x1, int y1, int x2, int y2)
{
    TFieldCanvas &c = Canvas();
    const QPoint saved = c.PenPos();
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
    // Restores the pen position so callers keep their current point.
    c.MoveTo(saved.x(), saved.y());
}

void SetUpField()
{
    TFieldCanvas &c = Canvas();
    const int cw = MainForm->ClientWidth(), ch = MainForm->ClientHeight();
    c.SetPenColor(ButtonFaceColor());
    c.SetBrushColor(ButtonFaceColor());
    c.FillRect(0, 0, cw - PanelWidth + 10, ch);

    int w, h, cols, rows;
    FieldPixels(w, h, cols, rows);
    BorderAndBackground(w, h);
    SetUpFieldGeometry(cw, ch);
    // The grid uses the counts SetUpFieldGeometry has just set, not the locally computed cols and
    // rows.
    GridLines(w, h, FieldCols, FieldRows);
    // SetUpFieldGeometry has cleared both planes.
    ShowFieldSize();
    ShowGeneration();
    MainForm->FieldRepainted();
}

void RedrawField()
{
    int w, h, cols, rows;
    FieldPixels(w, h, cols, rows);
    BorderAndBackground(w, h);
    GridLines(w, h, cols, rows);
    ShowFieldSize();
    ShowGeneration();

    TFieldCanvas &c = Canvas();
    const QRgb live = ProgramColorToArgb(CellColor);
    c.SetPenColor(live);
    c.SetBrushColor(live);
    // GetCell takes row first, while FillCellRect takes column first.
    for (int row = 0; row < FieldRows; ++row)
        for (int col = 0; col < FieldCols; ++col)
            if (GetCell(row, col) == 1)
                FillCellRect(col, row);
    MainForm->FieldRepainted();
}

} // namespace Life
