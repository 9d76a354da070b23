// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/Field.h"

#include "ui/widgets/FieldCanvas.h"
#include "ui/mainwindow/StatusBar.h"
#include "core/display/ColorPack.h"
#include "core/display/DisplayState.h"
#include "core/display/FieldGeometry.h"
#include "core/display/PlaneBits.h"
#include "core/display/UniverseView.h"
#include "core/editing/FieldPatterns.h"
#include "ui/program/ProgramState.h"
#include "ui/mainwindow/Life.h"
#include "ui/mainwindow/Windows.h"

#include <QApplication>
#include <QColor>
#include <QPalette>

#include <algorithm>
#include <bit>

namespace Life {

namespace {

TFieldCanvas &Canvas() { return *MainForm->Canvas; }

// Field size in pixels for the current client size, as SetUpField will set it.
void FieldPixels(int &w, int &h, int &cols, int &rows)
{
    // For example, a client 800 pixels wide with PanelWidth 160 leaves 640 pixels for the columns.
    // The width in pixels is then cols times CellSize, so it never includes a partial cell.
    cols = CellsFitting(MainForm->ClientWidth() - Drawing.PanelWidth, Drawing.CellSize);
    rows = CellsFitting(MainForm->ClientHeight() - Drawing.StatusBarSpace, Drawing.CellSize);
    w = cols * Drawing.CellSize;
    h = rows * Drawing.CellSize;
}

void BorderAndBackground(int w, int h)
{
    TFieldCanvas &c = Canvas();
    c.SetPenColor(ProgramColorToArgb(Drawing.LineColor));
    c.SetBrushColor(ProgramColorToArgb(Drawing.FieldColor));
    // Going one pixel past w and h puts the border's right and bottom edges on x = w and y = h.
    // GridLines also draws its last lines there, at i = cols and j = rows.
    c.Rectangle(0, 0, w + 1, h + 1);
}

// The pen holds LineColor already.
void GridLines(int w, int h, int cols, int rows)
{
    if (Drawing.GridOff)
        return;
    // Lines are drawn at every multiple of CellSize, from CellSize up to w. With CellSize 10 and
    // 64 columns, they fall at x = 10, 20, ..., 640. The line at 0 is the border's.
    for (int i = 1; i <= cols; ++i)
        DrawGridLine(i * Drawing.CellSize, 0, i * Drawing.CellSize, h);
    for (int j = 1; j <= rows; ++j)
        DrawGridLine(0, j * Drawing.CellSize, w, j * Drawing.CellSize);
}

// The picture around the field area, before the field is drawn over it.
void FillSurround()
{
    TFieldCanvas &c = Canvas();
    const int cw = MainForm->ClientWidth(), ch = MainForm->ClientHeight();
    c.SetPenColor(ButtonFaceColor());
    c.SetBrushColor(ButtonFaceColor());
    // The fill reaches 10 pixels past the strip's left edge.
    c.FillRect(0, 0, cw - Drawing.PanelWidth + 10, ch);
}

} // namespace

TViewColors UniverseColors()
{
    TViewColors c;
    c.Live = ProgramColorToArgb(Drawing.CellColor);
    c.Dead = ProgramColorToArgb(Drawing.FieldColor);
    c.Line = ProgramColorToArgb(Drawing.LineColor);
    // Beyond the universe's edges: the window's own colour, a shade darker,
    // so that the edge shows against a field of any colour.
    c.Outside = QColor(ButtonFaceColor()).darker(130).rgb();
    c.Grid = !Drawing.GridOff;
    return c;
}

void FitUniverseViewToClient()
{
    TUniverseView &v = Universe.View;
    // Each size is clamped at 0 when the client is smaller than the strip or the status bar.
    v.Width = std::max(0, MainForm->ClientWidth() - Drawing.PanelWidth);
    v.Height = std::max(0, MainForm->ClientHeight() - Drawing.StatusBarSpace);
    // The stored field size is 16-bit, so anything larger is capped at 65535.
    Drawing.FieldPixelWidth = std::uint16_t(std::min(v.Width, 65535));
    Drawing.FieldPixelHeight = std::uint16_t(std::min(v.Height, 65535));
}

void RenderUniverse()
{
    TFieldCanvas &c = Canvas();
    const TUniverseView &v = Universe.View;
    // The render is bounded by both the view and the picture. Nothing is drawn when either size is
    // zero.
    const int w = std::min(v.Width, MainForm->FieldImage.width());
    const int h = std::min(v.Height, MainForm->FieldImage.height());
    if (w <= 0 || h <= 0)
        return;
    // Cells are written straight into the canvas's pixels, and the drawn rectangle is then
    // reported to the canvas.
    RenderView(Engine, v, UniverseColors(), c.Pixels(), c.Stride(), 0, 0, w, h);
    c.Changed(QRect(0, 0, w, h));
}

QRgb ButtonFaceColor() { return QApplication::palette().color(QPalette::Window).rgb(); }

void ClearStripBackground()
{
    TFieldCanvas &c = Canvas();
    const int cw = MainForm->ClientWidth(), ch = MainForm->ClientHeight();
    c.SetPenColor(ButtonFaceColor());
    c.SetBrushColor(ButtonFaceColor());
    c.FillRect(std::max(0, cw - Drawing.PanelWidth), 0, cw, ch);
}

QRect CellRect(int col, int row)
{
    // In the universe, cell edges come from the view's scale and origin. They are clamped to -1 ..
    // 2^20 so that a cell far off the view still converts to int.
    if (Universe.Shown()) {
        const TUniverseView &v = Universe.View;
        std::int64_t left, right, top, bottom;
        CellToPixels(v, v.OriginCol, col, left, right);
        CellToPixels(v, v.OriginRow, row, top, bottom);
        // The square without its grid line, as in the classic field.
        const int inset = v.Scale >= 2 ? 1 : 0;
        const auto pixel = [](std::int64_t p) { return int(std::clamp<std::int64_t>(p, -1, 1 << 20)); };
        return QRect(QPoint(pixel(left + inset), pixel(top + inset)), QPoint(pixel(right), pixel(bottom)));
    }
    const PixelRect r = CellSquare(col, row, Drawing.CellSize);
    return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
}

void FillCellRect(int col, int row)
{
    const QRect r = CellRect(col, row);
    // QRect's right() and bottom() are the last pixels inside the square, so FillRect is passed
    // one past them.
    Canvas().FillRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
}

void PaintCell(int col, int row, std::uint32_t color)
{
    // The universe's picture is always drawn from the plane, once the cell
    // has its new value.
    if (Universe.Shown()) {
        MainForm->UniverseChanged();
        return;
    }
    // Program colours are 0x00BBGGRR and are converted before use. The pen and brush keep the
    // colour afterwards.
    const QRgb c = ProgramColorToArgb(color);
    Canvas().SetPenColor(c);
    Canvas().SetBrushColor(c);
    FillCellRect(col, row);
}

void PaintLiveCell(int col, int row) { PaintCell(col, row, Drawing.CellColor); }
void PaintDeadCell(int col, int row) { PaintCell(col, row, Drawing.FieldColor); }

TCellWriter::TCellWriter()
    : canvas(Canvas()), pixels(canvas.Pixels()), stride(canvas.Stride()), pitch(Drawing.CellSize),
      liveColor(ProgramColorToArgb(Drawing.CellColor)), deadColor(ProgramColorToArgb(Drawing.FieldColor))
{
    // A square spans pixels pitch * n + 1 .. pitch * n + pitch - 1.
    const QImage &image = MainForm->FieldImage;
    // For example, pitch 10 and a picture 645 wide give (645 - 10) / 10 + 1 = 64. Column 63 spans
    // pixels 631..639, and column 64 would reach 649. A pitch of 1 leaves no room inside a square,
    // so 0 cells fit and every cell goes through PaintCell.
    colsFitting = pitch > 1 && image.width() >= pitch ? (image.width() - pitch) / pitch + 1 : 0;
    rowsFitting = pitch > 1 && image.height() >= pitch ? (image.height() - pitch) / pitch + 1 : 0;
}

void TCellWriter::PaintWord(int row, int firstCol, std::uint64_t cells, std::uint64_t live)
{
    // Squares cut by the picture's edge go the clipping way.
    std::uint64_t clipped = row < rowsFitting ? cells & ~LowBits(colsFitting - firstCol) : cells;
    cells &= ~clipped;
    while (clipped) {
        const int i = std::countr_zero(clipped);
        clipped &= clipped - 1;
        // Each clipped cell takes the slow path, which sets the pen and brush and fills the
        // clipped rectangle.
        PaintCell(firstCol + i, row, (live >> i) & 1u ? Drawing.CellColor : Drawing.FieldColor);
    }
    if (!cells)
        return;

    // Locals, so that the stores into the picture cannot be taken to alias them.
    const int step = pitch, side = step - 1;
    const QRgb on = liveColor, off = deadColor;
    const qsizetype lineStep = stride;
    const int left = firstCol * step + 1, top = row * step + 1;
    // This is the first pixel inside the square of bit 0, past its grid line. For example,
    // firstCol 64, row 3 and step 10 give left 641 and top 31.
    QRgb *const origin = pixels + top * lineStep + left;
    const int lowest = std::countr_zero(cells), highest = 63 - std::countl_zero(cells);
    // With pitch 2 each square is a single pixel, and squares lie two pixels apart.
    if (side == 1) {
        do {
            const int i = std::countr_zero(cells);
            cells &= cells - 1;
            origin[i * 2] = (live >> i) & 1u ? on : off;
        } while (cells);
    } else {
        do {
            const int i = std::countr_zero(cells);
            cells &= cells - 1;
            const QRgb c = (live >> i) & 1u ? on : off;
            QRgb *p = origin + i * step;
            // This fills side rows of side pixels each, moving down one stride per row.
            for (int y = 0; y < side; ++y, p += lineStep)
                std::fill_n(p, side, c);
        } while (cells);
    }
    // Only the span from the lowest to the highest painted square is reported. For example, bits
    // 0..5 with left 1 and step 10 give x from 1 to 59.
    canvas.ChangedInside(left + lowest * step, top, left + highest * step + side - 1, top + side - 1);
}

void PaintPlaneChanges(const std::uint8_t *shown, const std::uint8_t *next)
{
    // The universe is redrawn from the plane as a whole instead of cell by cell.
    if (Universe.Shown()) {
        MainForm->UniverseChanged();
        return;
    }
    TCellWriter painter;
    // Each pass reads one 64-bit word of the row, for columns col .. col + 63, counted from the
    // row's first cell bit.
    for (int row = 0; row < Engine.FieldRows; ++row) {
        const std::int64_t first = Engine.CellBit(row, 0);
        for (int col = 0; col < Engine.FieldCols; col += 64) {
            const std::uint64_t live = next ? PlaneBits(next, first + col) : 0;
            const std::uint64_t was = shown ? PlaneBits(shown, first + col) : 0;
            // Bits past the last column are masked off. For example, with FieldCols 100 the word
            // at col 64 keeps 36 bits.
            const std::uint64_t changed = (was ^ live) & LowBits(Engine.FieldCols - col);
            if (changed)
                painter.PaintWord(row, col, changed, live);
        }
    }
}

void DrawGridLine(int x1, int y1, int x2, int y2)
{
    TFieldCanvas &c = Canvas();
    // The pen position is saved here so that the line leaves it where it was.
    const QPoint saved = c.PenPos();
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
    c.MoveTo(saved.x(), saved.y());
}

void SetUpField()
{
    MainForm->ForgetPendingGeneration();
    if (Universe.Shown()) {
        // The universe keeps its cells while only the window changes; a
        // universe of another size starts empty.
        FillSurround();
        FitUniverseViewToClient();
        const TUniverseSetting &u = Universe.Setting;
        // Only a size mismatch sets up the field anew. Otherwise the engine's cells stay as they
        // were.
        if (Engine.FieldCols != u.Cols || Engine.FieldRows != u.Rows)
            Engine.SetUpFieldSize(std::uint16_t(u.Cols), std::uint16_t(u.Rows));
        RenderUniverse();
        ShowFieldSize();
        ShowGeneration();
        MainForm->FieldRepainted();
        return;
    }
    FillSurround();
    int w, h, cols, rows;
    FieldPixels(w, h, cols, rows);
    BorderAndBackground(w, h);
    // The grid is drawn after the geometry is set, from the engine's new column and row counts.
    SetUpFieldGeometry(Drawing, Engine, MainForm->ClientWidth(), MainForm->ClientHeight());
    GridLines(w, h, Engine.FieldCols, Engine.FieldRows);
    // SetUpFieldGeometry has cleared both planes.
    ShowFieldSize();
    ShowGeneration();
    MainForm->FieldRepainted();
}

void RedrawField()
{
    MainForm->ForgetPendingGeneration();
    if (Universe.Shown()) {
        FillSurround();
        FitUniverseViewToClient();
        RenderUniverse();
        ShowFieldSize();
        ShowGeneration();
        MainForm->FieldRepainted();
        return;
    }
    int w, h, cols, rows;
    FieldPixels(w, h, cols, rows);
    BorderAndBackground(w, h);
    // Here the grid comes from the counts FieldPixels computes, since the geometry is unchanged.
    GridLines(w, h, cols, rows);
    ShowFieldSize();
    ShowGeneration();

    // The background has covered every square, so the live cells are painted again from the plane.
    PaintLiveCellsOf(Engine.CurrentPlane.data(), true);
    MainForm->FieldRepainted();
}

bool SetUpFieldKeepingCells()
{
    // The plane and its size are copied before SetUpField clears them.
    const Matr plane = Engine.CurrentPlane;
    const std::int32_t cols = Engine.FieldCols, rows = Engine.FieldRows;
    SetUpField();
    // A result of 0 is taken to mean every live cell was kept.
    const bool kept = KeepCellsFrom(Engine, plane, cols, rows) == 0;
    // SetUpField drew an empty field, so the kept cells are painted after they are restored.
    PaintLiveCellsOf(Engine.CurrentPlane.data(), true);
    return kept;
}

} // namespace Life
